#!/usr/bin/env bash
# Failures reported by WMI reach the central error report (a stop box captioned "Lumeno Tray"
# with exactly the error's text and one OK button) and the program keeps running; the wheel
# over the icon reports a failing write once; a killed instance does not block the next start.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup errors

report_shown() { e2e_visible_one "Lumeno Tray"; }
# Until the start's search for monitors has ended (half a second after the icon), a hover only
# says the level is unknown: no display may not yet mean none. The user's next hover reports.
hover_brings_report() {
    e2e_hover_icon
    e2e_poll 1 report_shown
}

e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"

# Columns: stand-in config lines separated by ';', the text of the report.
while IFS='|' read -r config text; do
    IFS=';' read -ra lines <<<"$config"
    e2e_config "${lines[@]}"
    if ! e2e_poll 15 hover_brings_report; then
        e2e_fail "[$config] no error report"
        continue
    fi
    e2e_expect "[$config] error report" "$(printf '%s\n' 'caption Lumeno Tray' Icon 'Button OK' \
        "Static $text")" "$(e2e_dialog_text "Lumeno Tray")"
    if [ "$text" == "No display reports its brightness level." ]; then
        e2e_screenshot error-report "$(e2e_visible "Lumeno Tray")"
    fi
    xdotool windowfocus --sync "$(e2e_visible "Lumeno Tray")" key Return
    e2e_poll 15 e2e_visible_none "Lumeno Tray" || e2e_fail "[$config] the report did not close"
    e2e_alive "$E2E_PID" || e2e_fail "[$config] the program ended after the report"
done <<CASES
# no panel|No display reports its brightness level.
panel abc $E2E_PANEL|'abc' is not a valid integer value.
panel 50 $E2E_PANEL;fail CurrentBrightness Boom.|Boom.
panel 50 $E2E_PANEL;fail ExecQuery Access denied...  |Access denied.
CASES

# The wheel over the icon with an open panel and a display that refuses every write. The same
# failure is reported once, not on every notch. A handler that raised while a report was
# already on screen (its own error then goes unshown) still leaves the panel redrawn: the thumb
# stands where the slider is.
report_text() { e2e_dialog_text "Lumeno Tray" | sed -n 's/^Static //p'; }
no_report() { ! e2e_dialog_text "Lumeno Tray" >/dev/null; }
close_report() {
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Lumeno Tray$' | while read -r w; do
        [ "$w" != "$panel" ] && echo "$w"
    done | head -n1)" key Return
    e2e_poll 15 no_report || e2e_fail "the report did not close"
}
# A notch away from the user over the icon, once the hover's read of 50 has been drawn.
notch_over_icon() {
    e2e_clear_calls
    e2e_hover_icon
    e2e_poll 15 grep -q 'CurrentBrightness method|get -> 50' "$E2E_STANDIN/calls.log" ||
        e2e_fail "no read over the icon"
    sleep 0.5 # the read's redraw is painted before the notch comes
    xdotool click 4
    e2e_poll 15 grep -q '^WmiSetBrightness ' "$E2E_STANDIN/calls.log" || e2e_fail "no write tried"
}
# The slider's part of the panel: 129 x 33 at (40, 56) of the 209 x 134 client inside the frame.
slider_picture() {
    local w h border
    e2e_move_to 5 5
    sleep 0.5
    read -r _ _ w h < <(e2e_window_geometry "$panel")
    border=$(((w - 209) / 2))
    e2e_picture "$1" "$panel" "129x33+$((border + 40))+$((h - 134 - border + 56))"
}
e2e_config "panel 50 $E2E_PANEL" 'fail WmiSetBrightness Refused.'
e2e_click_icon 1
if e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
    panel=$(e2e_visible "Lumeno Tray")
    notch_over_icon
    e2e_poll 15 test -n "$(report_text)" || e2e_fail "no report of the refused write"
    e2e_expect "report of the refused write" "Refused." "$(report_text)"
    close_report
    notch_over_icon
    sleep 2
    e2e_expect "report of the same failure on the next notch" "" "$(report_text)"
    e2e_config "panel 50 $E2E_PANEL" 'fail WmiSetBrightness Gone.'
    notch_over_icon
    e2e_poll 15 test -n "$(report_text)" || e2e_fail "no report of a new failure"
    slider_picture thumb-after-notch
    # While that report is open: the hover's read brings the thumb back to 5, the next notch
    # moves it to 6 again and fails anew, its report dropped since one is on screen.
    e2e_config "panel 50 $E2E_PANEL" 'fail WmiSetBrightness Refused.'
    e2e_clear_calls
    e2e_hover_icon
    e2e_poll 15 grep -q 'CurrentBrightness method|get -> 50' "$E2E_STANDIN/calls.log" ||
        e2e_fail "no read over the icon with the report open"
    slider_picture thumb-after-read
    [ "$(e2e_difference thumb-after-notch thumb-after-read)" != 0 ] ||
        e2e_fail "the thumb stayed at 5 after the notch whose write failed (as after a read of 50)"
    notch_over_icon
    slider_picture thumb-after-failed-notch
    e2e_expect "pixels between the thumb after a reported and after an unshown failure" 0 \
        "$(e2e_difference thumb-after-notch thumb-after-failed-notch)"
    e2e_expect "reports on screen" "Gone." "$(report_text)"
    close_report
else
    e2e_fail "no panel for the wheel's failures"
fi

# After the reports the program still works: a read goes through.
e2e_config "panel 30 $E2E_PANEL"
e2e_clear_calls
e2e_hover_icon
e2e_poll 15 grep -q 'CurrentBrightness method|get -> 30' "$E2E_STANDIN/calls.log" ||
    e2e_fail "no read after the reports"

# A killed instance frees the name: the next start becomes the running instance and reads.
pkill -KILL -P "$E2E_PID" # the program itself, the child of its timeout
e2e_poll 15 e2e_ended "$E2E_PID" || e2e_fail "the program did not die"
e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "icons after the restart: $(e2e_tray_icon_count)"
e2e_clear_calls
e2e_hover_icon
e2e_poll 15 grep -q 'CurrentBrightness method|get -> 30' "$E2E_STANDIN/calls.log" ||
    e2e_fail "no read from the new instance"
e2e_alive "$E2E_PID" || e2e_fail "a start after a killed instance ended"

e2e_finish
