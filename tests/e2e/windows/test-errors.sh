#!/usr/bin/env bash
# Failures reported by WMI reach the central error report (a stop box captioned "Lumeno Tray"
# with exactly the error's text and one OK button) and the program keeps running; a killed
# instance does not block the next start.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup errors

report_shown() { e2e_visible_one "Lumeno Tray"; }

e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"

# Columns: stand-in config lines separated by ';', the text of the report.
while IFS='|' read -r config text; do
    IFS=';' read -ra lines <<<"$config"
    e2e_config "${lines[@]}"
    e2e_hover_icon
    if ! e2e_poll 15 report_shown; then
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
