#!/usr/bin/env bash
# A band belongs to its display, not to its place in the panel. Three monitors on one display,
# the first (A) asleep at start: the panel shows the built-in panel, B and C. The last band's
# slider is focused (keys), or its thumb held (a drag), when A wakes and a search finds it
# before the others: C's band moves down a place, and what the slider sets next is still
# written to C.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup bands

# searched_since MARK: a search has ended since the mark. While A is not listed only a search
# asks it, and C after it.
searched_since() {
    e2e_ddc_calls "$1" | sed -n '/^GetVCPFeatureAndVCPFeatureReply A#/,$p' |
        grep -q '^GetVCPFeatureAndVCPFeatureReply C#'
}

e2e_monitors "monitor A 30 100 asleep DELL P2422H" "monitor B 204 255 on LG ULTRAFINE" \
    "monitor C 60 100 on ASUS VG27A"
e2e_start_with_monitors
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"
e2e_poll 20 searched_since 0 || e2e_fail "no search for monitors at start: $(e2e_ddc_calls)"

labels_are() { [ "$(e2e_panel_labels)" == "$1" ]; }
# The panel's labels with C at $1 %, with A's band when $2 is "A". A stands on the display's
# first monitor device, which Wine lists as the generic one (Default_Monitor): it is named by
# its place, whatever its description says.
labels() {
    printf 'Screen Brightness\nBuilt-in display\n(50%%)\n'
    [ "${2:-}" == A ] && printf 'Display 1-1\n(30%%)\n'
    printf 'LG ULTRAFINE\n(80%%)\nASUS VG27A\n(%s%%)\nScreen Saver\n' "$1"
}

# open_panel LABELS: a click on the icon shows the panel; the search its opening makes (a
# monitor was silent) has ended.
open_panel() {
    local mark
    mark=$(e2e_ddc_mark)
    e2e_click_icon 1
    e2e_poll 15 e2e_visible_one "Lumeno Tray" || e2e_fail "no panel after a click on the icon"
    e2e_poll 15 searched_since "$mark" || e2e_fail "no search as the panel opened"
    e2e_poll 15 labels_are "$1" || e2e_fail "the panel: [$(e2e_panel_labels | tr '\n' '|')]"
    panel=$(e2e_visible "Lumeno Tray")
}

# A wakes; the search after a display change finds it, first of the monitors (C at $1 %).
a_wakes() {
    e2e_set_answer A on
    e2e_expect "WM_DISPLAYCHANGE" sent "$(e2e_display_change)"
    e2e_poll 15 labels_are "$(labels "$1" A)" ||
        e2e_fail "after A woke: [$(e2e_panel_labels | tr '\n' '|')]"
}

# expect_writes DESCRIPTION "A B C": the levels each monitor was written since the mark
# (comma-separated, "-" none).
expect_writes() {
    local a b c
    read -r a b c <<<"$2"
    written() { [ "$(e2e_ddc_calls "$mark" |
        sed -n "s/^SetVCPFeature $1#[0-9a-fA-Fx]* 0x10 \([0-9]*\) -> ok$/\1/p" | paste -sd, -)" \
        == "${2/-/}" ]; }
    settled() { written A "$a" && written B "$b" && written C "$c"; }
    e2e_poll 10 settled
    sleep 1 # nothing more comes
    if settled; then
        echo "ok: $1"
    else
        e2e_fail "$1: expected A [$a] B [$b] C [$c], got [$(e2e_ddc_calls "$mark" |
            grep '^SetVCPFeature' | paste -sd' ' -)]"
    fi
}

# Keys: the panel's activation focuses the first band's slider; Tab, Tab to C's.
open_panel "$(labels 60)"
xdotool windowfocus --sync "$panel" 2>/dev/null || true
mark=$(e2e_ddc_mark)
xdotool key Tab Tab Right
expect_writes "Right on C's band" "- - 70"
a_wakes 70
mark=$(e2e_ddc_mark)
xdotool key Right
expect_writes "Right on C's band once A came before it" "- - 80"
e2e_expect "C holds" 80 "$(e2e_monitor_current C)"

# A falls asleep with the panel hidden and leaves the list at the next search (no read while
# hidden, so no report); the panel opened again shows three bands, C at 80 %.
e2e_focus_elsewhere "$panel"
e2e_poll 10 e2e_visible_none "Lumeno Tray" || e2e_fail "the panel stayed"
e2e_monitors "monitor A 30 100 asleep DELL P2422H" "monitor B 204 255 on LG ULTRAFINE" \
    "monitor C 80 100 on ASUS VG27A"
mark=$(e2e_ddc_mark)
e2e_expect "WM_DISPLAYCHANGE" sent "$(e2e_display_change)"
e2e_poll 15 searched_since "$mark" || e2e_fail "no search after A fell asleep"
open_panel "$(labels 80)"

# A drag: C's thumb (at 80 %) pressed, A wakes meanwhile, the pointer moves on and lets go.
# The sliders' places in client coordinates, the lowest last; the client's place on screen.
read -r cw ch < <(e2e_panel_controls | awk '$1 == "client" {print $2, $3; exit}')
read -r sl st sw sh < <(e2e_panel_controls | awk '$1 == "TElTrackBar" && $2 == 1' |
    sort -k4,4n | tail -n1 | cut -d' ' -f3-6)
read -r px py pw ph < <(e2e_window_geometry "$panel")
frame=$(((pw - cw) / 2))
cx=$((px + frame)) cy=$((py + ph - ch - frame))
# The thumb at 8 of 10: 8 pixels from the track's end, a 16-pixel thumb, the rest in tenths.
tx=$((cx + sl + 8 + (8 * (sw - 32) + 5) / 10 + 8)) ty=$((cy + st + sh / 2))
mark=$(e2e_ddc_mark)
e2e_move_to "$tx" "$ty"
xdotool mousedown 1
a_wakes 80
xdotool mousemove --sync $((tx - 40)) "$ty"
xdotool mouseup 1
c_moved() { [ "$(e2e_monitor_current C)" -lt 80 ]; }
e2e_poll 10 c_moved || e2e_fail "the drag wrote nothing to C: $(e2e_monitor_line C)"
expect_writes "a drag of C's thumb let go once A came before it" "- - $(e2e_monitor_current C)"
e2e_expect "A holds" 30 "$(e2e_monitor_current A)"
e2e_expect "B holds" 204 "$(e2e_monitor_current B)"
e2e_alive "$E2E_PID" || e2e_fail "the program ended"

e2e_hide_and_exit "$panel"
e2e_finish
