#!/usr/bin/env bash
# The fake monitors hold up under the real libddcutil, driven by the real `ddcutil` command:
# it finds each monitor on its connector with its EDID's model and serial, reads and sets
# brightness (VCP 0x10) with the checksums right, sees a value changed with the monitor's own
# buttons, and fails as it would on real hardware for a monitor that is asleep, unplugged,
# refusing (NAK), answering Null Messages or bad checksums, or out of reach of the user's
# permissions; a slow monitor is waited for. The program's own tests stand on this fake.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"

h_monitors_world
h_connector 5 DP-1
h_connector 6 DP-2
h_connector 7 HDMI-A-1
h_connector 8 DP-3
h_plug 5 U2720Q SN1001 100 50
h_plug 6 U2720Q SN1002 100 30
h_plug 7 P2419H CN0042 255 128
# DP-3: nothing plugged in.

ddcutil_in_world() { h_run_in_world ddcutil "$@" 2>&1 || true; }
# The "Display N" paragraphs of detect as "BUS CONNECTOR MODEL SERIAL", one line each; a bus
# listed as "Invalid display" gives "BUS invalid".
detected() {
    awk '/^Display [0-9]/ {valid = 1} /^Invalid display/ {valid = 0}
         /I2C bus:/ {bus = $NF; sub("/dev/i2c-", "", bus); if (!valid) print bus, "invalid"}
         valid && /DRM connector:/ {connector = $NF; sub("card0-", "", connector)}
         valid && /Model:/ {model = $NF}
         valid && /Serial number:/ {print bus, connector, model, $NF}'
}
brightness() {  # BUS: "current/max" as ddcutil reads it, or its error
    ddcutil_in_world getvcp 10 --bus "$1" |
        sed -n 's/.*current value = *\([0-9]*\), max value = *\([0-9]*\).*/\1\/\2/p;/failed\|Invalid\|No monitor/p'
}

# ---- detection: each monitor on its connector, read from its EDID.
expected=$'5 DP-1 U2720Q SN1001\n6 DP-2 U2720Q SN1002\n7 HDMI-A-1 P2419H CN0042'
h_expect_eq "monitors detected" "$expected" "$(ddcutil_in_world detect | detected)"
h_expect_eq "EDID read from each connected bus, nothing from DP-3" "1 1 1 0" \
    "$(for bus in 5 6 7 8; do h_monitor_call_count $bus 'read 0x50 128'; done | xargs)"

# ---- reading and setting brightness.
h_expect_eq "DP-1 read" "50/100" "$(brightness 5)"
h_expect_eq "HDMI-A-1 read, maximum 255" "128/255" "$(brightness 7)"
ddcutil_in_world setvcp 10 70 --bus 5 >/dev/null
h_expect_eq "DP-1 holds the value set" 70 "$(h_monitor_get 5 value)"
h_expect_eq "the set reached DP-1 once" 1 "$(h_monitor_call_count 5 'set-vcp 0x10 70$')"
h_expect_eq "nothing set on the other monitor of the same model" 0 "$(h_monitor_call_count 6 'set-vcp')"
ddcutil_in_world setvcp 10 200 --bus 7 >/dev/null
h_expect_eq "HDMI-A-1 holds 200 of 255" "200/255" "$(brightness 7)"
h_monitor_set 6 value 85  # with the monitor's own buttons
h_expect_eq "DP-2 read after its buttons" "85/100" "$(brightness 6)"
h_expect_eq "every request to DP-2 had a right checksum" 0 \
    "$(h_monitor_call_count 6 'request with a bad checksum')"

# ---- faults, as libddcutil reports them.
fault() {  # BUS MODE EXPECTED-PATTERN
    h_monitor_set "$1" mode "$2"
    local got
    got=$(ddcutil_in_world getvcp 10 --bus "$1")
    echo "$got" | grep -Eq "$3" || h_fail "monitor $2: expected /$3/, ddcutil said: $got"
    h_ok "monitor $2: $(echo "$got" | grep -E "$3" | head -n1)"
    h_monitor_set "$1" mode awake
}
fault 5 asleep 'DDC communication failed'
fault 5 nak 'DDC communication failed'
fault 5 null 'DDCRC_ALL_RESPONSES_NULL'
mark=$(wc -l <"$H_DDC_LOG")
fault 5 checksum 'DDC communication failed'
requests=$(tail -n +$((mark + 1)) "$H_DDC_LOG" | grep -c ' i2c-5 write 0x37 51 ' || true)
((requests > 1)) || h_fail "a reply with a bad checksum was not asked for again ($requests requests)"
h_ok "a reply with a bad checksum is asked for again: $requests requests"
h_expect_eq "awake again" "70/100" "$(brightness 5)"

# Asleep, a monitor still shows its EDID but not DDC/CI.
h_monitor_set 6 mode asleep
h_expect_eq "detect with DP-2 asleep" $'5 DP-1 U2720Q SN1001\n6 invalid\n7 HDMI-A-1 P2419H CN0042' \
    "$(ddcutil_in_world detect | detected)"
h_monitor_set 6 mode awake

# Slow: each transfer at 0x37 takes 300 ms, and the read waits for it.
h_monitor_set 7 delay_ms 300
started=$(date +%s%N)
h_expect_eq "HDMI-A-1 read while slow" "200/255" "$(brightness 7)"
elapsed=$((($(date +%s%N) - started) / 1000000))
((elapsed >= 600)) || h_fail "a read of a slow monitor took only ${elapsed} ms"
h_ok "a read of the slow monitor took ${elapsed} ms"
h_monitor_set 7 delay_ms 0

# Unplugged: the connector says disconnected and nothing answers on its bus.
h_unplug 6
h_expect_eq "detect with DP-2 unplugged" $'5 DP-1 U2720Q SN1001\n7 HDMI-A-1 P2419H CN0042' \
    "$(ddcutil_in_world detect | detected)"
h_plug 6 U2720Q SN1002 100 40
h_expect_eq "DP-2 plugged in again" "40/100" "$(brightness 6)"

# ---- permissions: a node the user may not open is refused by the kernel, as on a machine
# without the access rule.
chmod 600 "$H_DDC/dev/i2c-5"
mark=$(wc -l <"$H_DDC_LOG")
got=$(h_run_in_world setpriv --reuid="$H_USER_ID" --regid="$H_USER_ID" --clear-groups -- \
    env HOME="$H_TMP" ddcutil getvcp 10 --bus 5 2>&1 || true)
echo "$got" | grep -qi 'permission\|not readable\|EACCES' ||
    h_fail "ddcutil as a user without access to /dev/i2c-5: $got"
h_ok "no access to /dev/i2c-5: $(echo "$got" | head -n1)"
h_expect_eq "no transfer reached the monitor" "" \
    "$(tail -n +$((mark + 1)) "$H_DDC_LOG" | grep ' i2c-5 ' | grep -v 'open: Permission denied')"
chmod 666 "$H_DDC/dev/i2c-5"

h_log "PASS"
