#!/usr/bin/env bash
# A monitor that was answering is unplugged while the panel reads it: once with the panel open
# (it reads every 3 s), once while its own slider is being dragged. No hotplug uevent comes, so
# the failing read or write alone must tell: no error report, and its band leaves.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

readonly DEV=acpi_video0
h_desktop
h_monitors_world
h_connector 5 DP-1
h_connector 6 DP-2
h_connector 7 HDMI-A-1
h_plug 5 U2720Q SN1001 100 50
h_plug 6 P2419H CN0042 100 30
h_plug 7 S2721D ZZ0007 100 70
h_fake_device $DEV 100 50
h_park_pointer
H_PRIVATE_NETWORK=1  # no uevent of the machine's reaches the program
h_start_and_dock

all='Built-in display (50%)|U2720Q (50%)|P2419H (30%)|S2721D (70%)'
h_expect_tooltip "at the start" 'Built-in display: 50%\nU2720Q: 50%\nP2419H: 30%\nS2721D: 70%'
h_click_icon
h_poll 10 "the panel" h_panel_shown
h_expect_bands "the panel opened" "$all"
h_park_pointer

failed_on() { (($(h_monitor_call_count "$1" '(read|write) 0x37: no ack') > 0)); }
no_report_since() {  # WHAT MARK
    h_probe_seen "$2" '^show\|QMessageBox\|' &&
        h_fail "$1: an error report: $(h_probe_after "$2" '^show\|QMessageBox\|')"
    h_error_box_gone || h_fail "$1: an error box is shown"
    h_ok "$1: no error report"
}

# ---- unplugged with the panel open.
mark=$(h_probe_mark)
h_unplug 6
h_poll 20 "a call on DP-2's bus to fail" failed_on 6
h_expect_bands "DP-2 unplugged" 'Built-in display (50%)|U2720Q (50%)|S2721D (70%)'
no_report_since "DP-2 unplugged with the panel open" "$mark"

# ---- plugged in again: its band comes back.
h_plug 6 P2419H CN0042 100 30
h_hotplug_uevent
h_expect_bands "DP-2 plugged in again" "$all"

# ---- unplugged while its slider is dragged. Four displays: band N's slider stands at
# 40..209 of the 249-wide client, centred 36 below the band's top at 50 + 56 N; the thumb, 16
# wide, is centred 8 + 8 inside the slider's ends.
band_point() {  # BAND PERCENT -> screen point of the thumb
    local x y w h
    read -r x y w h <<<"$(h_geometry "$(h_panel)")"
    echo $((x + (w - 249) / 2 + 56 + (137 * $2 + 50) / 100)) $((y + (h - 316) / 2 + 50 + 56 * $1 + 36))
}
drag() {  # FROM TO: presses DP-1's thumb at FROM percent and moves it to TO, held
    read -r tx ty <<<"$(band_point 1 "$1")"
    h_move "$tx" "$ty"
    xdotool mousedown 1
    read -r tx ty <<<"$(band_point 1 "$2")"
    h_move "$tx" "$ty"
}
# A whole drag first: the thumb is where the test presses it, and the release writes.
drag 50 70
xdotool mouseup 1
h_poll 10 "the drag to write 70 to DP-1" h_monitor_value_is 5 70
h_ok "a drag on DP-1's band writes DP-1"
mark=$(h_probe_mark)
drag 70 40
h_unplug 5
h_poll 20 "a call on DP-1's bus to fail" failed_on 5
h_expect_bands "DP-1 unplugged during the drag" 'Built-in display (50%)|P2419H (30%)|S2721D (70%)'
no_report_since "DP-1 unplugged during a drag" "$mark"
xdotool mouseup 1
# The held band left with DP-1: its release sets no other display.
h_expect_bands "the bands after the release" 'Built-in display (50%)|P2419H (30%)|S2721D (70%)'
sleep 1  # time for a write the release would have started
h_expect_eq "writes to P2419H after the release" 0 "$(h_monitor_call_count 6 'set-vcp 0x10')"
no_report_since "the release after DP-1 left" "$mark"

h_log "PASS"
