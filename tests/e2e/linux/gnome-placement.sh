#!/usr/bin/env bash
# Where the panel opens on GNOME, whose top bar and dock are no X windows: the root window's
# properties are all an X client sees of them. They are set here as GNOME Shell 43 publishes
# them for a top bar (32 px) and a dock on the left (64 px): _NET_WORKAREA and the per-monitor
# _GTK_WORKAREAS_D0. The item's Activate comes from the test's host at the icon's point: in the
# top bar at the top right, the panel opens below the bar under the icon (not beside the deeper
# dock), also with a dock window (an X window) at the left; at a point in the dock, beside the
# dock.
H_SCREEN_W=1920 H_SCREEN_H=1080
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"

readonly MARGIN=5 BAR=32 DOCK=64
h_start_display
h_start_wm
h_start_session_bus
h_fake_device acpi_video0 937 469
h_park_pointer
mark=$(h_watcher_mark)
h_start_watcher --host
h_start_program "$(h_session_env)"
h_poll 15 "our item to register" h_watcher_seen "$mark" '^item-registered '
item=$(h_item_after "$mark")

readonly AREA="$DOCK,$BAR,$((H_SCREEN_W - DOCK)),$((H_SCREEN_H - BAR))"
publish_work_area() {
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$AREA"
    xprop -root -f _GTK_WORKAREAS_D0 32c -set _GTK_WORKAREAS_D0 "$AREA"
    h_expect_eq "the work area as GNOME publishes it" \
        "$DOCK $BAR $((H_SCREEN_W - DOCK)) $((H_SCREEN_H - BAR))" "$(h_workarea)"
}
publish_work_area

# Activate at the point, where the click puts the pointer; the panel's rectangle "X Y W H" once
# shown.
activate_panel() {  # x y
    h_move "$1" "$2"
    h_item "$item" call Activate "$1" "$2"
    h_poll 10 "the panel after Activate at $1,$2" h_panel_shown
    h_geometry "$(h_panel)"
}
hide_panel() {
    h_item "$item" call Activate "$1" "$2"
    h_poll 10 "the panel to hide" h_panel_hidden
}

# ---- the icon in the top bar, at the top right.
readonly IX=1800 IY=16
check_below_top_bar() {  # what
    read -r px py pw ph <<<"$(activate_panel $IX $IY)"
    h_log "$1, icon in the top bar at $IX,$IY: panel at $px,$py ${pw}x$ph"
    h_expect_eq "$1: the panel's top edge, below the top bar" $((BAR + MARGIN)) "$py"
    centre=$((IX - pw / 2))
    ((centre + pw > H_SCREEN_W)) && centre=$((H_SCREEN_W - pw))
    ((px >= centre - 1 && px <= centre + 1)) ||
        h_fail "$1: panel's left edge $px, expected $centre under the icon"
    h_ok "$1, icon in the top bar: the panel opens below the bar, under the icon"
    hide_panel $IX $IY
}
check_below_top_bar "top bar and the shell's dock"

# ---- a point in the dock on the left.
readonly DX=$((DOCK / 2)) DY=600
read -r px py pw ph <<<"$(activate_panel $DX $DY)"
h_log "icon in the dock at $DX,$DY: panel at $px,$py ${pw}x$ph"
h_expect_eq "the panel's left edge, beside the dock" $((DOCK + MARGIN)) "$px"
((py >= DY - ph / 2 - 1 && py <= DY - ph / 2 + 1)) || h_fail "panel's top edge $py, not centred on $DY"
h_ok "icon in the dock: the panel opens beside the dock"
hide_panel $DX $DY

# ---- a dock that is an X window (of type dock, reserving no space), at the left edge: it does
# not hold the icon in the top bar.
trayer --SetDockType true --SetPartialStrut false --edge left --align center --widthtype request \
    --height $DOCK --transparent false --tint 0x404040 >>"$H_TMP/trayer.log" 2>&1 &
H_PIDS+=($!)
h_poll 20 "the dock window at the left" sh -c 'xprop -root _NET_CLIENT_LIST | grep -q 0x'
publish_work_area
check_below_top_bar "an X dock window at the left"
