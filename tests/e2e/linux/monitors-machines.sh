#!/usr/bin/env bash
# External monitors on machines of other kinds, on a real tray host: a desktop PC with monitors
# only works with no error at all (its tooltip, its bands, the wheel over the icon moving every
# monitor; one reporting a maximum of 0 left out and never written, one of maximum 5 showing
# each step asked for after it is read back, its Brighten never stuck); a laptop without the i2c-dev module, and one whose user may not open the buses,
# keep today's panel of the built-in display alone, say why once on stderr and show no error.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

readonly DEV=acpi_video0 MAX=937
readonly DEFAULT_SETUP=("${H_NAMESPACE_SETUP[@]}")
h_desktop
h_start_logind
h_park_pointer

panel_labels() { h_probe_state '\|Lumeno Tray\|label=' | sed 's/^state|QWidget|Lumeno Tray|//'; }
panel_labels_are() { [ "$(panel_labels)" = "$1" ]; }
program_log() { cat "$H_TMP/program-$H_RUN_COUNT.log"; }
# What the program itself said (Qt adds warnings of its own).
program_lines() { grep '^lumeno-tray: ' "$H_TMP/program-$H_RUN_COUNT.log" || true; }
program_said() { grep -q "$1" "$H_TMP/program-$H_RUN_COUNT.log"; }
end_instance() {
    h_error_box_gone || h_fail "an error box is shown"
    h_alive "$H_PID" || h_fail "the program ended: $(program_log)"
    h_park_pointer
    h_stop_pid "$H_PID"
}

# ---- a desktop PC: no backlight, three monitors and one that reports a maximum of 0.
h_monitors_world
h_connector 5 DP-1
h_connector 6 DP-2
h_connector 7 HDMI-A-1
h_connector 8 HDMI-A-2
h_plug 5 U2720Q SN1001 100 50
h_plug 6 VG27A AS0006 0 40
h_plug 7 P2419H CN0042 255 128  # 50 %
h_plug 8 E2011H TN0008 5 2      # 40 %
h_empty_tree
h_start_and_dock --user
# Hovered at once, before the monitors are found: no error box either.
h_expect_tooltip "a desktop PC" 'U2720Q: 50%\nP2419H: 50%\nE2011H: 40%'
h_error_box_gone || h_fail "a desktop PC with monitors showed an error"
h_click_icon
h_poll 10 "the panel" h_panel_shown
h_poll 20 "the desktop PC's bands" panel_labels_are \
    'label=Screen Brightness|label=U2720Q|label=(50%)|label=P2419H|label=(50%)|label=E2011H|label=(40%)|label=Screen Saver'
h_key Right
h_poll 5 "DP-1 at 60 %" h_monitor_value_is 5 60
h_key Tab Left
h_poll 5 "HDMI-A-1 at 40 %" h_monitor_value_is 7 102
# Maximum 5: 50 % writes 2, which alone reads as 40 %; read back while the panel is shown, it
# stays 50 %, and the next step goes on to 60 %.
reads_of_8() { h_monitor_call_count 8 'get-vcp 0x10'; }
read_since() { (($(reads_of_8) >= $1 + 2)); }
written_2() { (($(h_monitor_call_count 8 'set-vcp 0x10 2$') > 0)); }
h_key Tab Right
h_poll 5 "HDMI-A-2 written 2 for 50 %" written_2
reads=$(reads_of_8)
h_poll 15 "HDMI-A-2 read back twice" read_since "$reads"
h_expect_eq "HDMI-A-2's band after the read" 'label=E2011H|label=(50%)' \
    "$(panel_labels | grep -o 'label=E2011H|label=([0-9]*%)')"
h_key Right
h_poll 5 "HDMI-A-2 at 60 %" h_monitor_value_is 8 3
h_click_icon
h_poll 10 "the panel to hide" h_panel_hidden
# The wheel over the icon: one step a notch on every monitor, away from the user brighter.
h_click_icon 4
h_poll 5 "DP-1 at 70 % after a notch" h_monitor_value_is 5 70
h_poll 5 "HDMI-A-1 at 50 % after a notch" h_monitor_value_is 7 128
h_poll 5 "HDMI-A-2 at 70 % after a notch" h_monitor_value_is 8 4
h_click_icon 5
h_click_icon 5
h_poll 5 "DP-1 at 50 % after two notches back" h_monitor_value_is 5 50
h_poll 5 "HDMI-A-1 at 30 % after two notches back" h_monitor_value_is 7 76
h_poll 5 "HDMI-A-2 at 50 % after two notches back" h_monitor_value_is 8 2
h_expect_eq "writes to the monitor of maximum 0" 0 "$(h_monitor_call_count 6 'set-vcp')"
h_expect_eq "the monitor of maximum 0 untouched" 40 "$(h_monitor_get 6 value)"
end_instance

# ---- a laptop without the i2c-dev module: today's panel, one line on stderr.
H_NAMESPACE_SETUP=("${DEFAULT_SETUP[@]}")
H_PROGRAM_ENV=()
h_fake_device $DEV $MAX 469
readonly NO_BUSES="lumeno-tray: external monitors are not reachable: no i2c buses (/dev/i2c-*); load the i2c-dev module to set them"
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"
h_poll 10 "the program to say why there are no monitors" program_said "no i2c buses"
h_expect_tooltip "no i2c buses" "Brightness: 50%"
h_click_icon
h_poll 10 "the panel" h_panel_shown
h_expect_eq "no i2c buses: today's panel" \
    "label=Screen Brightness|label=(50%)|label=Screen Saver" "$(panel_labels)"
h_key Right
h_poll 5 "the built-in panel at 60 %" h_raw_is $DEV 562
h_expect_eq "no i2c buses: stderr" "$NO_BUSES" "$(program_lines)"
end_instance

# ---- monitors whose buses the user may not open: the same, with its own line.
h_monitors_world "$H_TMP/ddc-locked"
h_connector 5 DP-1
h_plug 5 U2720Q SN1001 100 50
chmod 600 "$H_DDC"/dev/i2c-*
readonly LOCKED="lumeno-tray: external monitors are not reachable: no permission to open /dev/i2c-*; install ddcutil, whose access rule lets the user at the seat open them"
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"
h_poll 10 "the program to say why there are no monitors" program_said "no permission"
h_expect_tooltip "no permission" "Brightness: 60%"
h_expect_eq "no permission: stderr" "$LOCKED" "$(program_lines)"
h_expect_eq "no permission: nothing reached the monitor" "" "$(cat "$H_DDC_LOG")"
end_instance

h_log "PASS"
