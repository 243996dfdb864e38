#!/usr/bin/env bash
# The icon in a real GNOME Shell session with the AppIndicator extension, on X11 (gnome.sh x11)
# or headless on Wayland, the program through Xwayland (gnome.sh wayland). The shell's own
# pointer and keyboard are virtual devices of its seat (gnome/shell.py). On X11 the program
# first starts before the shell; then it starts with the session. Each time the extension shows
# the sun in the top bar and keeps it. The wheel over it steps the level one notch at a time,
# up brightening, and a touchpad's stream of small movements steps once, not once an event; a
# click opens the menu the extension draws, a double click the panel, below the top bar under
# the icon also with a deeper band reserved at the left (X11); "Lumeno" in that menu opens the
# panel at the top bar's right end before the shell ever gave a point; the panel takes its keys
# and clicks and hides on a press on the desktop, the shell's bar or our icon (which then opens
# no menu), and on Escape; the item is back after
# the host restarts (the shell replaced on X11, the extension switched off and on, as at a
# screen lock, on Wayland); Exit in the extension's menu ends the program.
if [ "${1:-}" = wayland ] && [ -z "${H_IN_NAMESPACES:-}" ]; then
    exec env H_IN_NAMESPACES=1 unshare -m -n bash "$0" "$@"
fi
readonly KIND=${1:?x11 or wayland}
H_TEST=gnome-$KIND
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/desktops.sh"

readonly DEV=acpi_video0 MAX=937
h_fake_device $DEV $MAX 469  # 50 %

# The top bar shows our sun: white on the dark bar, where the extension put the icon.
check_icon_shown() {  # when
    h_poll 20 "the extension to show our icon $1" h_gnome_icon_shown
    h_poll 10 "our item in the extension's watcher $1" h_has_our_item
    # Just after a host (re)starts, the extension may build the icon's actor again while it
    # reads the item: the place and the picture are taken together until they agree.
    local x y w h bright=0
    sun_drawn() {
        read -r x y w h <<<"$(h_gnome_icon)"
        [ -n "$h" ] || return 1
        h_shell screenshot "$H_TMP/icon.png" "$x" "$y" "$w" "$h" || return 1
        bright=$(convert "$H_TMP/icon.png" -colorspace gray -threshold 90% \
            -format '%[fx:mean*w*h]' info:)
        ((bright >= 10))
    }
    local deadline=$((SECONDS + 10))
    until sun_drawn 2>/dev/null; do
        ((SECONDS < deadline)) || h_fail "no sun drawn at $x,$y ${w}x$h $1 ($bright bright pixels)"
        sleep 0.2
    done
    # Still there a moment later: the extension did not drop it.
    sleep 2
    h_gnome_icon_shown || h_fail "the extension dropped our icon $1"
    h_absent 'Lumeno Tray icon' || h_fail "an XEmbed icon besides the item $1"
    h_ok "the top bar shows our sun $1 at $x,$y"
}

point_at_icon() {
    read -r cx cy <<<"$(h_gnome_icon_centre)"
    h_shell move "$cx" "$cy"
}

h_gnome_prepare "$KIND"
if [ "$KIND" = x11 ]; then
    # Started before the shell, as an autostart entry may be.
    h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
    h_poll 15 "the program on the bus, before the shell" h_pid_on_bus "$H_PID"
    h_gnome_start_shell
    check_icon_shown "with the program started before the shell"
    point_at_icon
    h_shell click 1
    h_poll 10 "the extension's menu to open" h_gnome_menu_open
    h_gnome_menu_click Exit
    h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit in the extension's menu"
    h_poll 10 "the icon to leave the top bar" eval '! h_gnome_icon_shown'
else
    h_gnome_start_shell
fi

# With the session: the shell (watcher and host) first, then the program.
h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
check_icon_shown "with the program started after the shell"

# The wheel: the shell sends floor() of each smooth delta, -1 a notch up.
point_at_icon
h_shell wheel up
h_poll 5 "a notch up to brighten to 60 %" h_raw_is $DEV 562
h_shell wheel down 2
sleep 0.5
h_shell wheel down
h_poll 5 "notches down to dim to 40 %" h_raw_is $DEV 375
# A touchpad: many small movements up within a notch's time step once.
h_shell smooth -0.3 6
h_poll 5 "a touchpad's stream up to brighten one step, to 50 %" h_raw_is $DEV 469
sleep 1
h_expect_eq "raw value after the stream (one step, not six)" 469 "$(h_raw $DEV)"
h_ok "the wheel and a touchpad over the extension's icon"

# A click opens the menu the extension draws; Escape closes it.
h_shell click 1
h_poll 10 "a click to open the extension's menu" h_gnome_menu_open
h_panel_hidden || h_fail "a single click showed the panel"
h_shell key Escape
h_poll 10 "Escape to close the menu" h_gnome_menu_closed
# "Lumeno" chosen in the extension's menu with the keys, the pointer resting far from the icon:
# the shell has given no point for the icon yet, and the pointer tells nothing (under Xwayland
# X does not see it on the shell's menu). The panel opens at the top bar's status area end.
sleep 1  # not a double click with the click before
point_at_icon
h_shell click 1
h_poll 10 "the extension's menu to open" h_gnome_menu_open
h_shell move 100 600
h_shell key Down
h_shell key Return
h_poll 10 "the panel after choosing Lumeno" h_panel_shown
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
read -r wx wy ww wh <<<"$(h_workarea)"
h_expect_eq "panel's top after Lumeno (5 px below the top bar)" $((wy + 5)) "$py"
h_expect_eq "panel's right edge after Lumeno (the status area's end of the bar)" $((wx + ww)) \
    $((px + pw))
h_expect_eq "panel texts, whole, beside each other" \
    "state|QWidget|Lumeno Tray|label=Screen Brightness|label=(50%)|label=Screen Saver" \
    "$(h_probe_state '\|Lumeno Tray\|label=')"

# The shown panel takes the arrow keys (once the window manager has given it the keyboard)
# and its own clicks.
panel_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(h_panel)" ]; }
h_poll 10 "the panel to have the keyboard" panel_focused
h_shell key Right
h_poll 5 "the Right key to write 60 %" h_raw_is $DEV 562
read -r bx by <<<"$(h_panel_point 188 72)"
h_shell move "$bx" "$by"
h_shell click 1
h_poll 5 "the brighten button to write 70 %" h_raw_is $DEV 656
h_panel_shown || h_fail "a click on the panel's own button hid it"
h_ok "the panel takes the arrow keys and its own clicks"

# A press outside the panel hides it, though GNOME moves no focus on the bare desktop or its
# bar; so does Escape. None writes anything. A press on our icon hides it too and goes no
# further: the extension opens no menu.
show_by_double_click() {
    point_at_icon
    h_shell click 1 2
    h_poll 10 "the panel after a double click on the icon" h_panel_shown
}
check_hides() {  # what X Y | what key KEY
    if [ "$2" = key ]; then
        h_poll 10 "the panel to have the keyboard" panel_focused
        h_shell key "$3"
    else
        h_shell move "$2" "$3"
        h_shell click 1
    fi
    h_poll 10 "the panel to hide on $1" h_panel_hidden
    h_expect_eq "raw value after $1" 656 "$(h_raw $DEV)"
}
check_hides "a press on the bare desktop" 600 400
show_by_double_click
check_hides "a press on the shell's bar" $((H_SCREEN_W / 4)) 12
show_by_double_click
check_hides "Escape" key Escape
show_by_double_click
read -r cx cy <<<"$(h_gnome_icon_centre)"
check_hides "a press on our icon" "$cx" "$cy"
sleep 1  # the extension opens its menu at the click's release
h_gnome_menu_closed || h_fail "the press on the icon that hid the panel also opened the menu"
h_panel_hidden || h_fail "the panel came back after the press on the icon"
h_ok "presses outside the panel and Escape hide it"

# A double click is Activate: the panel.
point_at_icon
h_shell click 1 2
h_poll 10 "the panel after a double click" h_panel_shown
h_ok "click: the menu; double click: the panel"
h_shell click 1 2
h_poll 10 "a second double click to hide the panel" h_panel_hidden
# Both of its presses stop there: the second one opens no menu.
sleep 1
h_gnome_menu_closed || h_fail "the double click that hid the panel also opened the menu"
h_panel_hidden || h_fail "the panel came back after the double click that hid it"

# Placement beside the top bar, which is no X window, while a deeper band at the left is
# reserved by another program's window (as a dock does), and again once that window is an X
# dock window: the panel opens below the bar under the icon, not beside the band at the left.
check_panel_below_bar() {  # what
    local px py pw ph wx wy ww wh
    # Past the double-click time of the presses that hid the panel last: a press on the same
    # spot sooner would be taken as the second of theirs.
    sleep 0.5
    point_at_icon
    h_shell click 1 2
    h_poll 10 "the panel after a double click ($1)" h_panel_shown
    read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
    read -r wx wy ww wh <<<"$(h_workarea)"
    h_log "$1: icon at $cx,$cy, work area $wx $wy $ww $wh, panel at $px,$py ${pw}x$ph"
    h_expect_eq "$1: the panel's top edge, 5 px below the top bar" $((wy + 5)) "$py"
    ((px <= cx && cx < px + pw)) || h_fail "$1: panel $px+$pw not under the icon at $cx"
    h_shell click 1 2
    h_poll 10 "the panel to hide ($1)" h_panel_hidden
}
if [ "$KIND" = x11 ]; then
    readonly BAND=64
    xmessage -name left-band -geometry "${BAND}x400+0+100" "band" >"$H_TMP/left-band.log" 2>&1 &
    band_pid=$!
    H_PIDS+=($band_pid)
    h_poll 10 "the window reserving the left band" h_visible left-band
    band_window=$(h_find_one left-band)
    xprop -id "$band_window" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
        "$BAND,0,0,0,0,$((H_SCREEN_H - 1)),0,0,0,0,0,0"
    left_band_reserved() { [ "$(h_workarea | cut -d' ' -f1)" = $BAND ]; }
    h_poll 10 "the shell to leave the left band out of the work area" left_band_reserved
    check_panel_below_bar "the top bar and a deeper band at the left"
    xprop -id "$band_window" -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE \
        _NET_WM_WINDOW_TYPE_DOCK
    check_panel_below_bar "the top bar and a dock window at the left"
    h_stop_pid "$band_pid"
    h_ok "the panel opens below the top bar, under the icon, whatever reserves the left"
fi

# The host restarts: the item is back.
if [ "$KIND" = x11 ]; then
    h_gnome_start_shell
else
    h_gnome_extensions "'lumeno-e2e-eval@lumeno-tray'"
    h_poll 10 "the extension's watcher to go" eval '! h_bus_has org.kde.StatusNotifierWatcher'
    h_gnome_extensions "'ubuntu-appindicators@ubuntu.com', 'lumeno-e2e-eval@lumeno-tray'"
fi
check_icon_shown "after the host restarted"

# Exit in the extension's menu.
point_at_icon
h_shell click 1
h_poll 10 "the extension's menu to open" h_gnome_menu_open
h_gnome_menu_click Exit
h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit in the extension's menu"
h_expect_eq "exit code after Exit" 0 "$H_RC"
h_poll 10 "the icon to leave the top bar" eval '! h_gnome_icon_shown'
