#!/usr/bin/env bash
# Where the panel opens on the layouts people have. Two monitors on one Xvfb screen (RandR 1.5
# monitors): the primary right of a taller second one, so that it does not start at the origin.
# On each layout the panel opens 5 desktop pixels off the panel that holds the tray, centred on
# the click, wholly inside the work area of the monitor the tray is on:
#   the tray on the primary monitor; a second, deeper panel at the top (the tray's panel still
#   counts); the tray's panel reserving no space (auto-hide); the tray on the other monitor;
#   scale 2 (Xft.dpi 192 as the desktops set it, not QT_SCALE_FACTOR which only Qt reads),
#   by a click and by the menu's default item.
H_SCREEN_W=3286 H_SCREEN_H=1200
source "$(dirname "$0")/harness.sh"

readonly MARGIN=5 TRAY_H=32
# Monitors as "left top right bottom" in X pixels.
readonly PRIMARY="1920 0 3286 768" OTHER="0 0 1920 1200"

h_start_display
xrandr --setmonitor other 1920/508x1200/317+0+0 none >/dev/null
xrandr --setmonitor '*primary' 1366/361x768/203+1920+0 screen >/dev/null
h_expect_eq "monitors" "0: *primary 1366/361x768/203+1920+0  screen|1: other 1920/508x1200/317+0+0" \
    "$(xrandr --listmonitors | tail -n +2 | sed 's/^ *//; s/ *$//' | paste -sd '|')"
h_start_wm
h_fake_device intel_backlight 937 469
h_park_pointer

TRAYERS=()
start_trayer() {  # trayer options
    trayer --SetDockType true --widthtype request --transparent false --tint 0x404040 "$@" \
        >>"$H_TMP/trayer.log" 2>&1 &
    TRAYERS+=($!)
    H_PIDS+=($!)
}
stop_trayers() {
    local pid
    for pid in "${TRAYERS[@]}"; do h_stop_pid "$pid"; done
    TRAYERS=()
}

# The icon is docked when its window is viewable in the bottom band of the monitor.
icon_docked_on() {  # "left top right bottom"
    local id x y w h l t r b
    read -r l t r b <<<"$1"
    id=$(h_icon_window)
    [ -n "$id" ] || return 1
    read -r x y w h <<<"$(h_geometry "$id")"
    ((w > 0 && h > 0 && x >= l && x + w <= r && y >= b - TRAY_H && y + h <= b))
}

# Clicks the icon and checks the panel: its bottom edge at bottom, centred on the click within
# tolerance pixels (the panel shifted inside the monitor when it would stick out), wholly on
# the monitor.
check_panel() {  # what monitor bottom tolerance
    local what=$1 monitor=$2 bottom=$3 tolerance=$4 cx cy px py pw ph l t r b centre
    read -r l t r b <<<"$monitor"
    read -r cx cy <<<"$(h_icon_centre)"
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel ($what)" h_panel_shown
    read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
    h_log "$what: icon at $cx,$cy, panel at $px,$py ${pw}x$ph"
    h_expect_eq "$what: the panel's bottom edge" "$bottom" $((py + ph))
    centre=$((cx - pw / 2))
    ((centre < l)) && centre=$l
    ((centre + pw > r)) && centre=$((r - pw))
    ((px >= centre - tolerance && px <= centre + tolerance)) ||
        h_fail "$what: panel's left edge $px, expected $centre ± $tolerance"
    ((px >= l && py >= t && px + pw <= r && py + ph <= b)) ||
        h_fail "$what: panel $px,$py ${pw}x$ph not wholly on the monitor $monitor"
    h_ok "$what: panel beside the tray's panel, centred on the icon, on its monitor"
    h_screenshot "placement-${what// /-}" "${pw}x$((ph + 50))+$px+$py"
    h_click 1  # a second click hides it
    h_poll 10 "the panel to hide ($what)" h_panel_hidden
}

read -r _ _ _ primary_bottom <<<"$PRIMARY"
read -r _ _ _ other_bottom <<<"$OTHER"

# ---- the tray on the primary monitor, with a strut.
start_trayer --monitor primary --edge bottom --align center --height $TRAY_H --SetPartialStrut true
h_start_program
h_poll 20 "the icon docked on the primary monitor" icon_docked_on "$PRIMARY"
check_panel "tray on the primary monitor" "$PRIMARY" $((primary_bottom - TRAY_H - MARGIN)) 0

# ---- a deeper panel at the top of the same monitor: the tray's panel is the taskbar.
start_trayer --monitor primary --edge top --widthtype percent --width 100 --height 64 \
    --SetPartialStrut true
h_poll 20 "the second panel" sh -c 'xprop -root _NET_CLIENT_LIST | grep -o 0x | wc -l | grep -qx 2'
check_panel "tray in the shallower of two panels" "$PRIMARY" \
    $((primary_bottom - TRAY_H - MARGIN)) 0
stop_trayers

# ---- the tray's panel reserves no space (auto-hide).
start_trayer --monitor primary --edge bottom --align right --height $TRAY_H --SetPartialStrut false
h_poll 20 "the icon docked again" icon_docked_on "$PRIMARY"
check_panel "tray panel without strut" "$PRIMARY" $((primary_bottom - TRAY_H - MARGIN)) 0
stop_trayers

# ---- the tray on the other monitor.
start_trayer --monitor 0 --edge bottom --align left --height $TRAY_H --SetPartialStrut true
h_poll 20 "the icon docked on the other monitor" icon_docked_on "$OTHER"
check_panel "tray on the other monitor" "$OTHER" $((other_bottom - TRAY_H - MARGIN)) 0
stop_trayers
h_stop_pid "$H_PID"

# ---- scale 2: every length in desktop pixels is two X pixels; the primary keeps its corner.
echo "Xft.dpi: 192" | xrdb -merge
start_trayer --monitor primary --edge bottom --align center --height $TRAY_H --SetPartialStrut true
h_start_program
h_poll 20 "the icon docked at scale 2" icon_docked_on "$PRIMARY"
# A desktop pixel of offset from the monitor's corner may round either way.
check_panel "scale 2" "$PRIMARY" $((primary_bottom - TRAY_H - 2 * MARGIN)) 2
# The menu's default item opens the panel at the icon's centre the same way.
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 3
h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
h_key l
h_poll 10 "the panel from the default item at scale 2" h_panel_shown
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
h_expect_eq "scale 2, default item: the panel's bottom edge" \
    $((primary_bottom - TRAY_H - 2 * MARGIN)) $((py + ph))
((px >= cx - pw / 2 - 2 && px <= cx - pw / 2 + 2)) ||
    h_fail "scale 2, default item: panel's left edge $px, expected $((cx - pw / 2)) ± 2"
((pw >= 2 * 209)) || h_fail "scale 2: the panel is $pw X pixels wide, not scaled"
h_ok "scale 2: the default item places the panel at the icon's centre"
