#!/usr/bin/env bash
# The wheel over the icon while the panel is hidden, on a real XEmbed tray, the monitors reached
# over DDC/CI by the real libddcutil through fake monitors at the system-call level. The pointer
# coming over the icon reads the monitors in the background: the tooltip shows the levels their
# own buttons set, and a notch steps each monitor from the level it holds; a monitor asleep at
# the last search that has woken joins the tooltip and the wheel. A pointer resting on the icon
# reads them at most once every few seconds, and nothing is read while nobody acts.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

readonly DEV=acpi_video0 MAX=937
h_desktop
h_start_logind
h_monitors_world
h_laptop_at_a_desk  # DP-3 (i2c-8) asleep from the start
h_fake_device $DEV $MAX 469  # 50 %
h_park_pointer
H_PRIVATE_NETWORK=1
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"

program_calls() { grep -E "^[0-9.]+ $H_PID " "$H_DDC_LOG" || true; }
reads() { h_monitor_call_count "$1" 'get-vcp 0x10'; }
# The tooltip reads TEXT, or the pointer moves on inside the icon, as a hand resting on it does.
hover_shows() {
    h_tooltip_is "$1" && return 0
    h_hover_icon
    return 1
}
expect_hover_tooltip() {  # WHAT TEXT
    h_hover_icon
    h_poll 10 "a tooltip" h_tooltip_shown
    h_poll 20 "the tooltip to read '$2' while the pointer rests on the icon" hover_shows "$2"
    h_ok "$1: tooltip '$2'"
    h_park_pointer
}

h_expect_tooltip "at the start" \
    'Built-in display: 50%\nU2720Q (DP-1): 50%\nU2720Q (DP-2): 30%\nP2419H: 50%'

# ---- DP-3, asleep at start and at every search since, wakes: a hover looks for it again, and
# it joins the tooltip and the wheel.
h_monitor_set 8 mode awake
expect_hover_tooltip "DP-3 woken" \
    'Built-in display: 50%\nU2720Q (DP-1): 50%\nU2720Q (DP-2): 30%\nS2721D: 60%\nP2419H: 50%'
h_click_icon 4
h_poll 5 "DP-3 at 70 % after a notch" h_monitor_value_is 8 70
h_poll 5 "DP-1 at 60 % after a notch" h_monitor_value_is 5 60
h_poll 5 "DP-2 at 40 % after a notch" h_monitor_value_is 6 40
h_poll 5 "HDMI-A-1 at 60 % after a notch" h_monitor_value_is 7 153
h_poll 5 "the built-in panel at 60 % after a notch" h_raw_is $DEV "$(h_raw_for_level 60 $MAX)"
h_ok "the monitor woken moved with the others"

# ---- set with their own buttons behind the program's back: DP-1 to 80 %, HDMI-A-1 to 20 %.
# A hover reads them; one notch up steps each display from the level it holds.
h_monitor_set 5 value 80
h_monitor_set 7 value 51
expect_hover_tooltip "after the monitors' own buttons" \
    'Built-in display: 60%\nU2720Q (DP-1): 80%\nU2720Q (DP-2): 40%\nS2721D: 70%\nP2419H: 20%'
h_click_icon 4
h_poll 5 "DP-1 at 90 % after a notch" h_monitor_value_is 5 90
h_poll 5 "HDMI-A-1 at 30 % after a notch" h_monitor_value_is 7 76  # 76.5, to even
h_poll 5 "DP-2 at 50 % after a notch" h_monitor_value_is 6 50
h_poll 5 "DP-3 at 80 % after a notch" h_monitor_value_is 8 80
h_poll 5 "the built-in panel at 70 % after a notch" h_raw_is $DEV "$(h_raw_for_level 70 $MAX)"
h_ok "a notch stepped each display from the level it holds"

# ---- a pointer resting on the icon: at most one read every few seconds.
h_poll 20 "the reads begun by the hovers to end" h_monitors_quiet_for 1
before=$(reads 5)
started=$SECONDS
while ((SECONDS - started < 2)); do
    h_hover_icon
    sleep 0.1
done
h_poll 20 "the reads begun by the hovers to end" h_monitors_quiet_for 1
readonly rested=$(($(reads 5) - before))
((rested <= 1)) || h_fail "DP-1 was read $rested times while the pointer rested 2 s on the icon"
h_ok "DP-1 read $rested time(s) while the pointer rested 2 s on the icon"

# ---- nobody acts: nothing is read.
h_park_pointer
h_poll 20 "the reads begun by the hovers to end" h_monitors_quiet_for 1
before=$(program_calls | wc -l)
sleep 7  # more than two read intervals
h_expect_eq "calls on the monitors' buses in 7 s while nobody acts" 0 \
    "$(($(program_calls | wc -l) - before))"
h_error_box_gone || h_fail "an error box is shown"
h_alive "$H_PID" || h_fail "the program ended"

h_log "PASS"
