#!/usr/bin/env bash
# A German system's monitors through the dxva2 stand-in: one whose EDID names no model, which the
# system's generic driver describes as "Generischer PnP-Monitor" (its device's DeviceDesc from
# the system's own monitor.inf), is named by its display; one described by a driver of its own
# keeps that description.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup generic-names

# The device Wine shows for the first monitor, as written after a look at the displays.
interface=$(e2e_wintext monitors | awk '$1 == "monitor" {print $3; exit}')
instance=$(echo "$interface" | sed 's/^\\\\?\\//; s/#{.*//; s/#/\\/g')
[ -n "$instance" ] || e2e_fail "no monitor device under Wine"
timeout 60 wine reg add "HKLM\\System\\CurrentControlSet\\Enum\\$instance" /v DeviceDesc /t REG_SZ \
    /d '@monitor.inf,%pnpmonitor.devicedesc%;Generischer PnP-Monitor' /f </dev/null >/dev/null 2>&1
e2e_monitors "monitor A 30 100 on Generischer PnP-Monitor" "monitor B 204 255 on LG ULTRAFINE"
e2e_start_with_monitors
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"

tip_shows() { [ "$(e2e_wintext tips)" == "tip $1" ]; }
tip_is() {
    e2e_hover_icon
    e2e_poll 6 tip_shows "$1"
}
tip='Built-in display: 50%
Display 1-1: 30%
LG ULTRAFINE: 80%'
e2e_poll 30 tip_is "$tip" || e2e_fail "tooltip: expected [$tip], got [$(e2e_wintext tips)]"
e2e_move_to 5 5
e2e_finish
