#!/usr/bin/env bash
# Start-up and the single instance: two simultaneous starts leave exactly one program; it shows
# no window, docks its icon and makes no WMI call; a later start ends at once with code 0 and
# leaves the first one running.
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

e2e_finish
