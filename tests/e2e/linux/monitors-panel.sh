#!/usr/bin/env bash
# A laptop at a desk, on a real tray host: its built-in panel and external monitors in one
# panel and one tooltip, the monitors reached over DDC/CI by the real libddcutil through fake
# monitors at the system-call level. Two monitors of one model told apart by connector, one
# with a maximum of 255, one asleep from the start that wakes, one plugged in and one unplugged
# while the program runs, one that stops answering and comes back, one found after the system
# woke; each band writes only its own display; the monitors are read while the panel is shown,
# not while it is hidden and nobody acts, and only ever on one thread that is not the GUI thread.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

readonly DEV=acpi_video0 MAX=937
h_desktop
h_start_logind
h_monitors_world
h_laptop_at_a_desk
h_fake_device $DEV $MAX 469  # 50 %, written through the stand-in logind
h_park_pointer
H_PRIVATE_NETWORK=1
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"

open_panel() {
    h_click_icon
    h_poll 10 "the panel" h_panel_shown
}
program_calls() { grep -E "^[0-9.]+ $H_PID " "$H_DDC_LOG" || true; }
sets() { h_monitor_call_count "$1" 'set-vcp 0x10'; }

# ---- at the start: the built-in panel first, then each monitor that answers by connector;
# two of one model carry their connector; the one asleep is left out for now. The tooltip,
# shown before the monitors are found, stays and gains their lines.
h_expect_tooltip "at the start" 'Built-in display: 50%\nU2720Q (DP-1): 50%\nU2720Q (DP-2): 30%\nP2419H: 50%'
threads=$(program_calls | awk '{print $3}' | sort -u)
[ "$(wc -l <<<"$threads")" = 1 ] && [ "$threads" != "$H_PID" ] ||
    h_fail "the monitors were reached from threads '$threads' of process $H_PID"
h_ok "every call on the monitors' buses came from one thread other than the GUI thread ($threads)"
h_expect_eq "nothing asked of the laptop's panel over DDC/CI" 0 "$(h_monitor_call_count 4 'write 0x37 51 ')"

# ---- the monitor asleep from the start wakes: opening the panel looks for it again.
h_monitor_set 8 mode awake
open_panel
h_expect_bands "the panel opened after DP-3 woke" \
    'Built-in display (50%)|U2720Q (DP-1) (50%)|U2720Q (DP-2) (30%)|S2721D (60%)|P2419H (50%)'

# ---- keys act on the focused slider and Tab moves on: each band writes only its display.
h_key Right
h_poll 5 "the built-in panel at 60 %" h_raw_is $DEV 562
for step in "5 60" "6 40" "8 70"; do
    read -r bus value <<<"$step"
    h_key Tab Right
    h_poll 5 "i2c-$bus to hold $value" h_monitor_value_is "$bus" "$value"
done
h_key Tab End
h_poll 5 "the monitor of maximum 255 at 100 %" h_monitor_value_is 7 255
h_key Prior  # Page Up: five steps down, 50 %
h_poll 5 "the monitor of maximum 255 at 50 %" h_monitor_value_is 7 128
h_expect_eq "writes per monitor (DP-1 DP-2 DP-3 HDMI-A-1)" "1 1 1 2" "$(for b in 5 6 8 7; do sets $b; done | xargs)"
h_expect_eq "the built-in panel untouched by the monitors' keys" 562 "$(h_raw $DEV)"
h_expect_bands "after the keys" \
    'Built-in display (60%)|U2720Q (DP-1) (60%)|U2720Q (DP-2) (40%)|S2721D (70%)|P2419H (50%)'

# ---- a monitor's own buttons: the shown panel follows within a few seconds.
h_monitor_set 5 value 20
h_expect_bands "after DP-1's own buttons" \
    'Built-in display (60%)|U2720Q (DP-1) (20%)|U2720Q (DP-2) (40%)|S2721D (70%)|P2419H (50%)'
h_expect_eq "following it wrote nothing" 1 "$(sets 5)"

# ---- a monitor that stops answering: said once, its band says so, the others keep working,
# and it comes back by itself.
mark=$(h_probe_mark)
h_monitor_set 6 mode asleep
h_expect_error_report "$mark" "U2720Q (DP-2) is not answering: no answer on its i2c bus (asleep, switched off or unplugged)"
h_expect_bands "DP-2 asleep" \
    'Built-in display (60%)|U2720Q (DP-1) (20%)|U2720Q (DP-2): not answering|S2721D (70%)|P2419H (50%)'
unanswered() { h_monitor_call_count 6 '(read|write) 0x37: no ack'; }
asked_again() { (($(unanswered) > $1)); }
h_poll 15 "DP-2 to be asked again" asked_again "$(unanswered)"
h_error_box_gone || h_fail "a second report for the same monitor"
h_ok "the monitor still silent is not reported again"
h_monitor_set 6 mode awake
h_expect_bands "DP-2 awake again" \
    'Built-in display (60%)|U2720Q (DP-1) (20%)|U2720Q (DP-2) (40%)|S2721D (70%)|P2419H (50%)'

# ---- unplugged while the panel is open: its band leaves, and DP-1 alone of its model loses
# the connector from its name.
h_unplug 6
h_hotplug_uevent
h_expect_bands "DP-2 unplugged" 'Built-in display (60%)|U2720Q (20%)|S2721D (70%)|P2419H (50%)'

# ---- hidden, nobody acting: no monitor is read.
h_click_icon  # a second click on the icon hides the panel
h_poll 10 "the panel to hide" h_panel_hidden
h_park_pointer
# Reads begun as the panel hid (the press on the icon reads, as a hover does) may still end.
h_poll 20 "the reads begun as the panel hid to end" h_monitors_quiet_for 1
before=$(program_calls | wc -l)
sleep 7  # more than two read intervals of the shown panel
h_expect_eq "calls on the monitors' buses in 7 s with the panel hidden" 0 \
    "$(($(program_calls | wc -l) - before))"

# ---- plugged in while the program runs.
h_plug 9 VG27A AS0009 100 90
h_hotplug_uevent
h_expect_tooltip "DP-4 plugged in" 'Built-in display: 60%\nU2720Q: 20%\nS2721D: 70%\nVG27A: 90%\nP2419H: 50%'

# ---- woken from sleep: a monitor plugged in meanwhile is found with no hotplug event.
h_plug 6 U2720Q SN1002 100 70
h_prepare_for_sleep true
h_prepare_for_sleep false
h_expect_tooltip "after waking" \
    'Built-in display: 60%\nU2720Q (DP-1): 20%\nU2720Q (DP-2): 70%\nS2721D: 70%\nVG27A: 90%\nP2419H: 50%'

h_log "PASS"
