#!/usr/bin/env bash
# Start-up and the single instance: nothing shown and nothing read at start, a second start
# ends at once, simultaneous starts leave one owner, a killed owner frees the lock, another
# user runs an instance of their own, and so does another login session of the same user.
source "$(dirname "$0")/harness.sh"

h_desktop
# A read of this value would end in an error report, so its absence shows nothing was read.
h_fake_device acpi_video0 937 garbage
h_park_pointer
H_PROGRAM_ARGS=(--help --version "an argument")  # arguments are ignored
h_start_and_dock
H_PROGRAM_ARGS=()
first=$H_PID
icon=$(h_icon_window)

# Negative checks need a settling time: give a wrong read or window the chance to appear.
sleep 1.5
h_absent 'Lumeno Tray|About|Lumeno Tray menu' || h_fail "a window is visible after start"
grep -q 'QMessageBox' "$H_PROBE" && h_fail "an error report at start: $(cat "$H_PROBE")"
# The window manager manages no window of the program: no taskbar entry, nothing to switch to.
for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    pid=$(xprop -id "$id" _NET_WM_PID | grep -o '[0-9]*$' || true)
    [ "$pid" = "$first" ] && h_fail "window $id of the program is a managed client"
done
h_ok "no window, no managed client and no read after start"
# The icon does not wait for connections it does not use: Qt's and the icon's own are open; the
# program's own for the desktop's geometry opens when the panel is first placed.
h_expect_eq "the program's connections to the X server after start" 2 "$(h_x_connections "$first")"

# Positive control: the first refresh does read, and reports the garbage.
mark=$(h_probe_mark)
h_hover_icon
h_expect_error_report "$mark" "'garbage' is not a valid integer value."
h_park_pointer
h_set_raw acpi_video0 656
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
h_expect_eq "the program's connections to the X server with the panel placed" 3 \
    "$(h_x_connections "$first")"
h_click 1  # a second click on the icon hides it
h_poll 10 "the panel to hide" h_panel_hidden
h_park_pointer

# A second start ends at once with 0, shows nothing and leaves the first one alone.
mark=$(h_probe_mark)
H_PROGRAM_ARGS=(--help)
h_start_program
H_PROGRAM_ARGS=()
h_wait_exit "$H_PID" 10 || h_fail "a second instance is still running after 10 s"
h_expect_eq "exit code of a second instance" 0 "$H_RC"
h_alive "$first" || h_fail "the first instance ended when a second one started"
[ "$(h_icon_window)" = "$icon" ] || h_fail "the first instance's icon changed"
h_probe_seen "$mark" '^show\|(QMessageBox|QDialog|QMenu)' && h_fail "a second instance showed a window"
h_ok "second instance ended at once, first one unchanged"

# SIGKILL leaves no chance to unlock: the lock must go with the process.
kill -KILL "$first"
wait "$first" 2>/dev/null || true

# Twelve at once: exactly one keeps running, the others end with 0.
pids=()
for ((i = 0; i < 12; i++)); do
    h_start_program
    pids+=("$H_PID")
done
alive_count() {
    local n=0 pid
    for pid in "${pids[@]}"; do h_alive "$pid" && n=$((n + 1)); done
    echo "$n"
}
surplus_gone() { (($(alive_count) <= 1)); }
h_poll 20 "eleven of twelve instances to end" surplus_gone
sleep 1  # a second owner would not end at all; give a slow one the chance to show it
running=()
for pid in "${pids[@]}"; do
    if h_wait_exit "$pid" 0; then
        h_expect_eq "exit code of a surplus instance" 0 "$H_RC"
    else
        running+=("$pid")
    fi
done
h_expect_eq "instances left running of twelve started after a kill" 1 "${#running[@]}"
h_poll 20 "the survivor's icon to dock" h_icon_docked
sleep 1  # icons of ended instances must be gone, not just late
h_expect_eq "docked icons" 1 "$(h_find 'Lumeno Tray icon' | wc -l)"

# Another user is another session: a first instance of its own beside root's.
h_start_program --user
other=$H_PID
sleep 2
h_alive "$other" || h_fail "another user's instance ended: $(cat "$H_TMP/program-$H_RUN_COUNT.log")"
h_alive "${running[0]}" || h_fail "root's instance ended when another user started one"
h_ok "another user runs an instance of their own"

# Another login session of the same user (a second seat, a remote desktop) has a display and a
# tray of its own: it gets an icon of its own, with the same home and runtime folder.
first_display=$DISPLAY
h_desktop
h_start_and_dock
second_session=$H_PID
sleep 1.5  # a refused instance would end at once; give it the time
h_alive "$second_session" || h_fail "the second session's instance ended: $(cat "$H_TMP/program-$H_RUN_COUNT.log")"
h_expect_eq "docked icons in the second session" 1 "$(h_find 'Lumeno Tray icon' | wc -l)"
# Its second start, the display written otherwise, is the same session's: it ends at once.
DISPLAY=$DISPLAY.0 h_start_program
h_wait_exit "$H_PID" 10 || h_fail "a second start in the second session is still running after 10 s"
h_expect_eq "exit code of a second start in the second session" 0 "$H_RC"
DISPLAY=$first_display
h_alive "${running[0]}" || h_fail "the first session's instance ended when a second session started one"
h_expect_eq "docked icons in the first session (root's and the other user's)" 2 \
    "$(h_find 'Lumeno Tray icon' | wc -l)"
h_ok "a second login session of the same user runs an instance of its own"
