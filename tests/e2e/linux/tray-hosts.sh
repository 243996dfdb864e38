#!/usr/bin/env bash
# The icon on real tray hosts from Debian, driven with the real pointer: lxqt-panel's status
# notifier (StatusNotifierItem) and xfce4-panel's notification area (StatusNotifierItem, and
# XEmbed for a program that cannot reach the session bus). On each: the host draws the tray's
# sun once, a click opens the panel beside it and fully on screen, the host's menu runs Exit,
# the icon comes back after the host restarts; on lxqt-panel the tooltip is true before any
# click and follows a change made elsewhere, also one that came with no uevent once the menu
# opens or the icon is clicked, and the wheel steps the level; scaled 2x, where it gives its
# logical coordinates, a click still opens the panel beside the icon; on
# xfce4-panel the program also starts before the host; the XEmbed icon gets the tray's 32-bit
# visual and takes the wheel.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"

readonly DEV=acpi_video0 MAX=937
readonly HOSTS=$(cd "$(dirname "$0")/hosts" && pwd)
readonly ICONS=$(cd "$(dirname "$0")/../../../resources/generated/hicolor" && pwd)
# xfconfd, which the bus starts for xfce4-panel, reads the panel's settings from here.
export XDG_CONFIG_HOME=$H_TMP/host-config
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml" "$XDG_CONFIG_HOME/lxqt"
cp "$HOSTS/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
cp "$HOSTS/lxqt-panel.conf" "$XDG_CONFIG_HOME/lxqt/panel.conf"
# The hosts see the icon theme as it is once the package is installed, whether or not this
# machine has it installed right now: a host that looks the application icon up finds it.
mkdir -p "$H_TMP/share/icons"
cp -r "$ICONS" "$H_TMP/share/icons/hicolor"
export XDG_DATA_DIRS=$H_TMP/share:/usr/local/share:/usr/share
h_start_display
h_start_wm
h_start_session_bus
h_fake_device $DEV $MAX 469  # 50 %
H_HOST_PID=""

h_start_host() {  # command...
    "$@" >>"$H_TMP/host.log" 2>&1 &
    H_HOST_PID=$!
    H_PIDS+=($H_HOST_PID)
    h_poll 30 "$1 to own the watcher" h_bus_has org.kde.StatusNotifierWatcher
    h_poll 30 "$1 to reserve its band" h_strut_applied
}

h_stop_host() {
    h_stop_pid "$H_HOST_PID"
    h_poll 10 "the watcher to go" eval '! h_bus_has org.kde.StatusNotifierWatcher'
}

h_host_has_item() { [ -n "$(h_our_item)" ] && [ "$(h_watcher_items | wc -l)" = 1 ]; }

# What the host draws in its band other than its background, our icon being the only one:
# "W H X Y" within the band, nothing while the band is plain.
h_host_icon_box() {
    local x y w h
    read -r x y w h <<<"$(h_workarea)"
    local band_top=$((y + h)) band_h=$((H_SCREEN_H - y - h))
    ((band_h > 0)) || return 0
    import -display "$DISPLAY" -window root -crop "${H_SCREEN_W}x${band_h}+0+${band_top}" +repage \
        "$H_TMP/band.png" 2>/dev/null || return 0
    read -r w h x y <<<"$(convert "$H_TMP/band.png" -fuzz 12% -trim -format '%w %h %X %Y' info: 2>/dev/null)"
    ((w > 1 && w < H_SCREEN_W / 2)) && echo "$w $h $x $((band_top + y))"
}
h_host_icon_drawn() { [ -n "$(h_host_icon_box)" ]; }

# Centre of the icon the host drew; after check_host_draws_sun.
h_host_icon_centre() {
    local w h x y
    read -r w h x y <<<"$(h_host_icon_box)"
    echo $((x + w / 2)) $((y + h / 2))
}

# The host draws one icon, and it is the tray's sun: white on its halo, no colour (the
# application icon, a blue monitor, is not the tray icon).
check_host_draws_sun() {  # host
    local w h x y grey
    h_poll 15 "$1 to draw the icon" h_host_icon_drawn
    read -r w h x y <<<"$(h_host_icon_box)"
    ((w <= 32 && h <= 32)) || h_fail "$1 draws ${w}x$h at $x,$y: more than one icon"
    grey=$(import -display "$DISPLAY" -window root -crop "${w}x$h+$x+$y" +repage png:- |
        convert png:- -colorspace HCL -format '%[fx:maxima.g < 0.1 && maxima.b > 0.9]' info:)
    h_expect_eq "$1: the icon drawn is the white sun, without colour" 1 "$grey"
}

# A click on the icon opens the panel beside it, fully on screen; a second click hides it.
check_panel_beside_icon() {  # host [scale]
    local cx cy px py pw ph wx wy ww wh scale=${2:-1}
    read -r cx cy <<<"$(h_host_icon_centre)"
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel after a click on the icon in $1" h_panel_shown
    read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
    read -r wx wy ww wh <<<"$(h_workarea)"
    h_log "$1: icon at $cx,$cy, panel at $px,$py ${pw}x$ph"
    h_expect_eq "$1: panel bottom edge (5 desktop pixels above the band)" \
        $((wy + wh - 5 * scale)) $((py + ph))
    ((px <= cx && cx <= px + pw)) || h_fail "$1: panel $px+$pw not beside the icon at $cx"
    ((px >= wx && px + pw <= wx + ww && py >= wy)) || h_fail "$1: panel off the work area"
    h_expect_eq "$1: tooltip after the click" "Brightness: 50%" \
        "$(h_item "$(h_our_item)" tooltip)"
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel to hide on a second click in $1" h_panel_hidden
}

# The host's own menu for our icon; its access key E chooses Exit, pressed once the menu holds
# the keyboard (a loaded machine's host may take seconds to read the layout and map it).
exit_through_host_menu() {  # host
    local cx cy
    read -r cx cy <<<"$(h_host_icon_centre)"
    h_move "$cx" "$cy"
    h_click 3
    h_poll 15 "$1: the host's menu to take the keyboard" h_grabbed keyboard
    h_key e
    h_wait_exit "$H_PID" 10 || h_fail "$1: the program still runs after Exit in the host's menu"
    h_expect_eq "$1: exit code after Exit" 0 "$H_RC"
}

# ---- lxqt-panel, StatusNotifierItem; the program in a network namespace of its own, where
# the test's uevents reach it (h_send_uevent).
h_start_host lxqt-panel
h_park_pointer
H_PRIVATE_NETWORK=1
h_start_program "$(h_session_env)"
H_PRIVATE_NETWORK=0
h_poll 15 "lxqt-panel to hold our item" h_host_has_item
h_absent 'Lumeno Tray icon' || h_fail "an XEmbed icon besides the item"
check_host_draws_sun lxqt-panel
h_expect_eq "lxqt-panel: tooltip before any click or hover" "Brightness: 50%" \
    "$(h_item "$(h_our_item)" tooltip)"
# The wheel first, before anything read the level, which changed elsewhere meanwhile.
h_set_raw $DEV "$(h_raw_for_level 70 $MAX)"
read -r cx cy <<<"$(h_host_icon_centre)"
h_move "$cx" "$cy"
h_click 4
h_poll 5 "a wheel notch up to brighten from 70 to 80 %" h_raw_is $DEV "$(h_raw_for_level 80 $MAX)"
h_click 5
h_click 5
h_poll 5 "two notches down to dim to 60 %" h_raw_is $DEV 562
h_ok "lxqt-panel: the wheel steps one notch at a time from the level there is"
tooltip_is() { [ "$(h_item "$(h_our_item)" tooltip)" = "Brightness: $1%" ]; }
h_poll 5 "lxqt-panel: the tooltip at 60 % after the wheel" tooltip_is 60
h_set_raw $DEV 469  # 50 %, as the brightness keys would set it
h_send_uevent change /devices/pci0000:00/0000:00:02.0/backlight/$DEV backlight SOURCE=hotkey
h_poll 5 "lxqt-panel: the tooltip to follow a change made elsewhere" tooltip_is 50
h_expect_eq "raw value after the tooltip followed (nothing written back)" 469 "$(h_raw $DEV)"
# Changes with no uevent (some firmware paths): the host's menu opening and each click read the
# level afresh, the click that hides the panel too.
h_set_raw $DEV "$(h_raw_for_level 30 $MAX)"
h_click 3
h_poll 5 "lxqt-panel: the menu opening to read a change that came with no uevent" tooltip_is 30
h_key Escape
h_click 1
h_poll 10 "the panel after a click on the icon in lxqt-panel" h_panel_shown
h_set_raw $DEV "$(h_raw_for_level 40 $MAX)"
h_click 1
h_poll 10 "the panel to hide on a second click in lxqt-panel" h_panel_hidden
h_poll 5 "lxqt-panel: the click that hid the panel to read a change with no uevent" tooltip_is 40
h_set_raw $DEV 469
# Past the double-click time: a press on the same spot sooner would be the second of a double
# click, which the panel just hidden takes for itself.
sleep 0.5
check_panel_beside_icon lxqt-panel
h_stop_host
h_start_host lxqt-panel
h_poll 15 "the item back in the restarted lxqt-panel" h_host_has_item
check_host_draws_sun "the restarted lxqt-panel"
exit_through_host_menu lxqt-panel
h_stop_host

# ---- lxqt-panel scaled 2x, as LXQt's own screen scaling does it (QT_SCALE_FACTOR for the panel
# and the program alike): it gives Activate's point in its logical coordinates, half the X
# pixels. A click on the icon still opens the panel beside it.
export QT_SCALE_FACTOR=2
h_start_host lxqt-panel
unset QT_SCALE_FACTOR
h_start_program "$(h_session_env)" QT_SCALE_FACTOR=2
h_poll 15 "the scaled lxqt-panel to hold our item" h_host_has_item
h_poll 15 "the scaled lxqt-panel to draw the icon" h_host_icon_drawn
check_panel_beside_icon "the scaled lxqt-panel" 2
exit_through_host_menu "the scaled lxqt-panel"
h_stop_host

# ---- xfce4-panel, StatusNotifierItem: the program starts first, as at log-in. The host
# brings the XEmbed tray and the watcher one after the other; the item ends up alone.
h_start_program "$(h_session_env)"
h_poll 15 "the program on the bus, with no tray yet" h_pid_on_bus "$H_PID"
h_start_host xfce4-panel
h_poll 15 "xfce4-panel to hold our item" h_host_has_item
h_absent 'Lumeno Tray icon' || h_fail "an XEmbed icon besides the item"
check_host_draws_sun "xfce4-panel started after the program"
h_expect_eq "xfce4-panel: tooltip before any click" "Brightness: 50%" \
    "$(h_item "$(h_our_item)" tooltip)"
check_panel_beside_icon xfce4-panel
h_stop_host
h_start_host xfce4-panel
h_poll 15 "the item back in the restarted xfce4-panel" h_host_has_item
h_absent 'Lumeno Tray icon' || h_fail "an XEmbed icon besides the item after the restart"
check_host_draws_sun "the restarted xfce4-panel"
exit_through_host_menu xfce4-panel

# ---- xfce4-panel, XEmbed: the program sees no session bus.
h_start_program
h_poll 15 "the XEmbed icon in xfce4-panel" h_visible 'Lumeno Tray icon'
icon=$(h_icon_window)
h_expect_eq "depth of the icon window (the tray's ARGB visual)" 32 \
    "$(xwininfo -id "$icon" | awk '/Depth:/ {print $2}')"
read -r ix iy iw ih <<<"$(h_geometry "$icon")"
h_move $((ix + iw / 2)) $((iy + ih / 2))
h_click 4
h_poll 5 "a wheel notch over the XEmbed icon to brighten" h_raw_is $DEV 562
h_click 7
h_click 6
sleep 0.5
h_expect_eq "raw value after horizontal notches" 562 "$(h_raw $DEV)"
h_click 5
h_poll 5 "a notch down to dim" h_raw_is $DEV 469
h_ok "xfce4-panel XEmbed: 32-bit icon, one step per vertical notch"
