#!/usr/bin/env bash
# A user who may not write the backlight: the program asks logind on the system bus to set it,
# for the caller's own session, with the raw value, and the value lands.
source "$(dirname "$0")/harness.sh"

readonly DEV=intel_backlight MAX=937
h_desktop
h_start_logind
h_fake_device $DEV $MAX 281  # root's file, mode 644: the test user can read it, not write it
h_park_pointer
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"

read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
h_expect_eq "raw value after showing the panel" 281 "$(h_raw $DEV)"

h_click_panel 188 72  # brighten: 30 % -> 40 %
h_poll 10 "logind to set 40 %" h_raw_is $DEV 375
h_key End
h_poll 10 "logind to set 100 %" h_raw_is $DEV 937
h_expect_eq "panel texts after setting 100 %" \
    "state|QWidget|Lumeno Tray|label=Screen Brightness|label=(100%)|label=Screen Saver" \
    "$(h_probe_state '\|Lumeno Tray\|label=')"

grep -q '^show|QMessageBox' "$H_PROBE" && h_fail "an error report: $(grep QMessageBox "$H_PROBE")"
sessions=$(grep -c '^GetSessionByPID ' "$H_LOGIND_LOG" || true)
((sessions >= 1)) || h_fail "the program did not ask for its session: $(cat "$H_LOGIND_LOG")"
h_expect_eq "session asked for" "GetSessionByPID $H_PID sig=u uid=$H_USER_ID" \
    "$(grep '^GetSessionByPID ' "$H_LOGIND_LOG" | sort -u)"
h_expect_eq "SetBrightness calls" \
    "SetBrightness backlight $DEV 375 sig=ssu uid=$H_USER_ID path=/org/freedesktop/login1/session/_31
SetBrightness backlight $DEV 937 sig=ssu uid=$H_USER_ID path=/org/freedesktop/login1/session/_31" \
    "$(grep '^SetBrightness ' "$H_LOGIND_LOG")"
grep -q '^Unhandled\|->' "$H_LOGIND_LOG" && h_fail "logind refused calls: $(cat "$H_LOGIND_LOG")"
h_ok "SetBrightness(\"backlight\", \"$DEV\", raw) through the caller's session"
