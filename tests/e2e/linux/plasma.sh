#!/usr/bin/env bash
# The icon in a real KDE Plasma 5 session on X11, driven with the real pointer. In the order of
# a log-in (kded5's watcher, then the program, then plasmashell, whose tray never says it
# registered as the host) the item is what Plasma's tray shows: the sun, no XEmbed icon beside
# it. Plasma's own tooltip shows the level; the wheel steps it; a click opens the panel beside
# the tray and a second hides it; a double click leaves it open; the panel takes its keys and
# clicks and hides on a press on the desktop or on Plasma's panel and on Escape; the item is
# back after plasmashell restarts; Exit in Plasma's menu ends the program. Then the program
# starts before the whole session and its icon ends up in the tray all the same.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/desktops.sh"

readonly DEV=acpi_video0 MAX=937
h_fake_device $DEV $MAX 469  # 50 %
h_plasma_session
h_plasma_start_watcher
h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
h_poll 15 "the program on the bus, before plasmashell" h_pid_on_bus "$H_PID"
h_park_pointer
h_plasma_start_host

# The tray shows our item, drawn as the sun; no XEmbed icon, so no proxy's item either.
check_item_shown() {  # when
    h_poll 20 "Plasma's tray to show our item $1" h_has_our_item
    h_poll 20 "Plasma's tray to draw the sun $1" h_plasma_icon_shown
    h_poll 10 "no XEmbed icon besides the item $1" h_absent 'Lumeno Tray icon'
    h_poll 10 "our item alone in the watcher's list $1 (no proxy's item)" our_item_alone
    h_ok "Plasma's tray shows the item $1, the sun at $(h_plasma_icon)"
}
our_item_alone() { [ "$(h_watcher_items)" = "$(h_our_item)" ]; }
check_item_shown "after the log-in order"

# Plasma's tooltip shows our text.
read -r cx cy <<<"$(h_plasma_icon)"
tooltip_read() {
    local band_top x
    band_top=$(h_workarea | awk '{print $2 + $4}')
    x=$((cx - 250 < 0 ? 0 : cx - 250))
    # tesseract reads the text (the sign after it now and then as something else).
    [[ "$(h_read_text "300x60+$x+$((band_top - 60))")" == *"Brightness: $1"* ]]
}
h_move $((cx - 2)) "$cy"
h_move "$cx" "$cy"
h_poll 15 "Plasma's tooltip to read 'Brightness: 50%'" tooltip_read 50
h_ok "Plasma's tooltip shows the level"

# The wheel, one step a notch, up brightening.
h_click 4
h_poll 5 "a notch up to brighten to 60 %" h_raw_is $DEV 562
h_click 5
h_click 5
h_poll 5 "two notches down to dim to 40 %" h_raw_is $DEV 375
h_click 4
h_poll 5 "a notch up to 50 %" h_raw_is $DEV 469
h_ok "the wheel over Plasma's icon steps the level"

# A click opens the panel beside the tray, fully on the work area; a second hides it.
h_click 1
h_poll 10 "the panel after a click on the icon" h_panel_shown
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
read -r wx wy ww wh <<<"$(h_workarea)"
h_expect_eq "panel bottom edge (5 px above Plasma's panel)" $((wy + wh - 5)) $((py + ph))
((px <= cx && cx <= px + pw)) || h_fail "panel $px+$pw not over the icon at $cx"
((px >= wx && px + pw <= wx + ww && py >= wy)) || h_fail "panel off the work area"
h_expect_eq "panel texts, whole, beside each other" \
    "state|QWidget|Lumeno Tray|label=Screen Brightness|label=(50%)|label=Screen Saver" \
    "$(h_probe_state '\|Lumeno Tray\|label=')"
sleep 1  # longer than a double click
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel to hide on a second click" h_panel_hidden
# A double click (Plasma sends Activate twice) leaves the panel open.
sleep 1  # not a double click with the click before
xdotool click --repeat 2 --delay 80 1
h_poll 10 "the panel after a double click" h_panel_shown
sleep 1
h_panel_shown || h_fail "the panel closed again after a double click"
sleep 1
h_move "$cx" "$cy"
h_click 1
h_poll 10 "a click on the icon to hide the panel" h_panel_hidden
h_ok "click, second click and double click on Plasma's icon"

# The shown panel takes the arrow keys and its own clicks. A press outside it hides it: on the
# bare desktop, and on Plasma's panel, which takes no focus when clicked; so does Escape. None
# of them writes anything.
show_panel() {
    sleep 1  # not a double click with the click before
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel after a click on the icon" h_panel_shown
}
panel_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(h_panel)" ]; }
show_panel
h_poll 10 "the panel to have the keyboard" panel_focused
h_key Right
h_poll 5 "the Right key to write 60 %" h_raw_is $DEV 562
h_click_panel 188 72
h_poll 5 "the brighten button to write 70 %" h_raw_is $DEV 656
h_panel_shown || h_fail "a click on the panel's own button hid it"
read -r wx wy ww wh <<<"$(h_workarea)"
for press in "the bare desktop:600 300" "Plasma's panel:$((H_SCREEN_W / 2)) $(((wy + wh + H_SCREEN_H) / 2))" \
    "Escape:"; do
    h_panel_shown || show_panel
    if [ "${press#*:}" = "" ]; then
        h_poll 10 "the panel to have the keyboard" panel_focused
        h_key Escape
    else
        h_move ${press#*:}
        h_click 1
    fi
    h_poll 10 "the panel to hide on ${press%%:*}" h_panel_hidden
    h_expect_eq "raw value after ${press%%:*}" 656 "$(h_raw $DEV)"
done
h_ok "presses outside the panel and Escape hide it"
# A double click on the icon hides the shown panel, and its second press does not bring it
# back (Plasma would send Activate again).
show_panel
sleep 1
xdotool click --repeat 2 --delay 80 1
h_poll 10 "a double click on the icon to hide the panel" h_panel_hidden
sleep 1.5  # beyond the double-click time, when a click would show it again
h_panel_hidden || h_fail "the panel came back after the double click that hid it"
h_ok "a double click on the icon hides the shown panel"

# plasmashell restarts (a crash, an update): the item is back in its tray.
h_plasma_stop_host
h_plasma_start_host
check_item_shown "after plasmashell restarted"

# Exit in the menu Plasma draws (its access key E).
read -r cx cy <<<"$(h_plasma_icon)"
h_move "$cx" "$cy"
h_click 3
sleep 1  # Plasma reads the layout and maps its menu
h_key e
h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit in Plasma's menu"
h_expect_eq "exit code after Exit" 0 "$H_RC"
h_poll 10 "the icon to leave Plasma's tray" eval '! h_plasma_icon_shown'

# The program first, before the watcher and the host.
h_plasma_stop_host
h_stop_pid "$H_KDED_PID"
h_poll 10 "kded5's watcher to go" eval '! h_bus_has org.kde.StatusNotifierWatcher'
h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
h_poll 15 "the program on the bus, before the session" h_pid_on_bus "$H_PID"
h_plasma_start_watcher
h_plasma_start_host
check_item_shown "with the program started first"
