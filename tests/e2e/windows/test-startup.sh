#!/usr/bin/env bash
# Start-up and the single instance: two simultaneous starts leave exactly one program; it shows
# no window, docks its icon and makes no WMI call; a later start ends at once with code 0 and
# leaves the first one running. A start that fails shows the "Application Error" box and ends
# with code 1, also from a folder whose name the system's code page cannot express.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup startup

one_ended() { e2e_ended "$1" || e2e_ended "$2"; }

e2e_start
first=$E2E_PID
e2e_start
second=$E2E_PID
if ! e2e_poll 60 one_ended "$first" "$second"; then
    e2e_fail "of two simultaneous starts, neither ended"
    e2e_finish
fi
if e2e_alive "$first"; then
    survivor=$first ended=$second
else
    survivor=$second ended=$first
fi
e2e_expect "exit code of the start that lost" 0 "$(e2e_exit_code "$ended")"
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "icons docked: $(e2e_tray_icon_count), expected 1"
e2e_alive "$survivor" || e2e_fail "the start that won has ended"

# Settled: the survivor shows nothing but its icon and has not touched WMI.
e2e_expect "visible windows of the program" "" "$(program_windows)"
e2e_expect "WMI calls made by start-up" "" "$(e2e_calls)"

# A later start ends by itself at once, quietly, and the first goes on.
started=$SECONDS
e2e_start
later=$E2E_PID
if e2e_poll 30 e2e_ended "$later"; then
    e2e_expect "exit code of a second start" 0 "$(e2e_exit_code "$later")"
    echo "second start ended after $((SECONDS - started)) s"
else
    e2e_fail "a second start is still running after 30 s"
fi
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "icons after the second start: $(e2e_tray_icon_count)"
e2e_alive "$survivor" || e2e_fail "the first instance ended with the second start"
e2e_expect "visible windows after the second start" "" "$(program_windows)"
e2e_expect "WMI calls after the second start" "" "$(e2e_calls)"

# The instance name taken by an object of another kind: the guard cannot make its block. The
# program runs from a folder whose name has no form in the code page, a path Auto Start
# refuses; the report names the module all the same.
pkill -KILL -P "$survivor" # the program itself, the child of its timeout
e2e_poll 15 e2e_ended "$survivor" || e2e_fail "the first instance did not end"
e2e_hold_name "Lumeno Tray" || e2e_fail "the name could not be taken: $(cat "$E2E_WORK/nameholder.log")"
folder="$WINEPREFIX/drive_c/Люмено Ω"
mkdir -p "$folder"
cp "$LUMENO_EXE" "$folder/LumenoTray.exe"
e2e_start "$folder/LumenoTray.exe"
if e2e_poll 30 e2e_visible_one "Application Error"; then
    report=$(e2e_dialog_text "Application Error")
    echo "$report"
    echo "$report" | grep -qx 'Static Exception EOneInstanceError in module LumenoTray.exe at [0-9A-F]\{8,\}\.' ||
        e2e_fail "the report's first line: $report"
    echo "$report" | grep -qx 'Failed to initialize ElOneInstance object\.' ||
        e2e_fail "the report's message: $report"
    xdotool windowfocus --sync "$(e2e_visible "Application Error")" key Return
    if e2e_poll 30 e2e_ended "$E2E_PID"; then
        e2e_expect "exit code of the failed start" 1 "$(e2e_exit_code "$E2E_PID")"
    else
        e2e_fail "the failed start still runs after its report was closed"
    fi
elif e2e_ended "$E2E_PID"; then
    e2e_fail "the failed start ended without a report, exit code $(e2e_exit_code "$E2E_PID")"
else
    e2e_fail "no report of the failed start"
fi
e2e_expect "icons after the failed start" 0 "$(e2e_tray_icon_count)"

e2e_finish
