#!/usr/bin/env bash
# Exit while a monitor keeps the program's search waiting (3 s for every answer): the program
# lets go of its instance lock at once, so that a start right after it is a new instance that
# shows its icon; the program itself ends soon after, with exit code 0 and no message.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

h_desktop
h_monitors_world
h_connector 5 DP-1
h_plug 5 U2720Q SN1001 100 50
h_monitor_set 5 delay_ms 3000
h_fake_device acpi_video0 100 50
h_park_pointer
h_start_and_dock
first=$H_PID

# The search is in progress once the program has spoken to the monitor's DDC/CI address.
asking() { grep -qE "^[0-9.]+ $first [0-9]+ i2c-5 write 0x37 " "$H_DDC_LOG"; }
h_poll 30 "the search to reach the slow monitor" asking
h_ok "the search waits on the slow monitor"

read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 3
h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
h_key e
exited_at=$(date +%s%N)
h_poll 10 "the first instance's icon to leave" h_absent 'Lumeno Tray icon'
h_alive "$first" && h_ok "the first instance still ends while the second starts"
mark=$(h_probe_mark)
h_start_program
second=$H_PID
h_poll 20 "the second instance's icon" h_icon_docked
h_alive "$second" || h_fail "the second instance quit (the first still held the lock)"
h_ok "a start right after Exit shows its icon"

h_wait_exit "$first" 10 || h_fail "the first instance still runs 10 s after Exit"
h_ok "the first instance had ended within $((($(date +%s%N) - exited_at) / 1000000)) ms after Exit was chosen"
h_expect_eq "exit code after Exit during the search" 0 "$H_RC"
# Qt's own xcb warnings aside: nothing from the program or the library, no abort.
h_expect_eq "what the first instance said" "" "$(grep -v '^qt\.' "$H_TMP/program-1.log" || true)"
h_alive "$second" || h_fail "the second instance ended"
h_probe_seen "$mark" '^show\|QMessageBox\|' && h_fail "an error report"
h_ok "the first instance ended with 0 and said nothing; the second runs"

h_log "PASS"
