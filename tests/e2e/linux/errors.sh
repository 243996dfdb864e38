#!/usr/bin/env bash
# The central error report: no backlight device, garbage in the brightness file, and a device
# the user may not write with no logind to ask. Each gives one message box with the exact text,
# and the program keeps running and recovers once the cause is gone.
source "$(dirname "$0")/harness.sh"

readonly DEV=acpi_video0
h_desktop
h_park_pointer

end_instance() {
    h_park_pointer
    h_alive "$H_PID" || h_fail "the program ended after the error report"
    h_stop_pid "$H_PID"
}

# ---- no device at all.
h_empty_tree
h_start_and_dock
mark=$(h_probe_mark)
# Until the start's search for monitors has ended (half a second after the icon), a hover only
# says the level is unknown: no display may not yet mean none. The user's next hover reports.
hover_brings_report() {
    h_hover_icon
    sleep 0.5
    h_probe_seen "$mark" '^show\|QMessageBox\|'
}
h_poll 10 "a hover that brings the error report" hover_brings_report
h_expect_error_report "$mark" "No display reports its brightness level."
h_park_pointer
# The tree is bound live into the program's view: a device that appears now is found.
h_fake_device $DEV 937 656
h_expect_eq "tooltip once a device exists" "Brightness: 70%" "$(h_hover_tooltip)"
end_instance
rm -rf "$H_TMP/backlight/$DEV"

# ---- garbage in the brightness file.
h_fake_device $DEV 937 garbage
h_start_and_dock
mark=$(h_probe_mark)
h_hover_icon
h_expect_error_report "$mark" "'garbage' is not a valid integer value."
h_park_pointer
h_set_raw $DEV 187
h_expect_eq "tooltip once the value is valid" "Brightness: 20%" "$(h_hover_tooltip)"
end_instance

# ---- a device only root may write, as another user, with no system bus to reach logind.
h_set_raw $DEV 656
h_start_and_dock --user
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
mark=$(h_probe_mark)
h_click_panel 188 72  # brighten: 70 % -> 80 %
h_expect_error_report "$mark" "Permission denied writing the brightness of backlight device '$DEV', and systemd-logind did not set it: no system bus: Failed to connect to socket $H_TMP/no-system-bus: No such file or directory."
h_expect_eq "raw value after the refused write" 656 "$(h_raw $DEV)"
# The level text is set after the write, so a refused write leaves the old level shown.
h_expect_eq "panel texts after the refused write" \
    "state|QWidget|Lumeno Tray|label=Screen Brightness|label=(70%)|label=Screen Saver" \
    "$(h_probe_state '\|Lumeno Tray\|label=')"
h_alive "$H_PID" || h_fail "the program ended after the refused write"
h_ok "a refused write is reported and changes nothing"
end_instance
