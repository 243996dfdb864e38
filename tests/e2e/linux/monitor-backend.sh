#!/usr/bin/env bash
# The program's DDC/CI backend over the real libddcutil, against the fake monitors: what a
# search finds (model from the EDID, connector from the DRM class, brightness and its maximum,
# the same id for the same monitor, a silent monitor noticed, a laptop's own panel left out),
# reading and writing raw values, the reasons it gives for each fault, monitors plugged in and
# out between searches; and with no i2c buses, no permission or no library: nothing found and
# one line said, once.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/ddc/monitors.sh"
: "${LUMENO_DDC_BACKEND:?path of lumeno-e2e-ddc-backend}"

# The driver (see ddc/BackendDriver.cpp) as a coprocess in the current world; ask sends one
# command and prints its answer.
start_backend() {  # [COMMAND PREFIX...]
    cp "$LUMENO_DDC_BACKEND" "$H_DDC/backend"
    chmod 755 "$H_DDC/backend"
    coproc BACKEND { h_run_in_world "$@" "$H_DDC/backend" 2>>"$H_TMP/backend-stderr.log"; }
    # Copies: a coprocess's own descriptors do not reach command substitutions.
    exec {TO_BACKEND}>&"${BACKEND[1]}" {FROM_BACKEND}<&"${BACKEND[0]}"
}
ask() {
    local line="" answer=""
    echo "$*" >&"$TO_BACKEND"
    while IFS= read -r -t 60 line <&"$FROM_BACKEND"; do
        [ "$line" = done ] && break
        answer+=$line$'\n'
    done
    [ "$line" = done ] || h_fail "the backend did not answer '$*' (got: $answer)"
    printf '%s' "${answer%$'\n'}"
}
stop_backend() {
    local pid=$BACKEND_PID
    exec {TO_BACKEND}>&- {FROM_BACKEND}<&-
    exec {BACKEND[1]}>&-
    h_wait_exit "$pid" 20 || h_fail "the backend did not end"
}
# The search's lines without the ids.
found() { ask find | sed 's/^\(monitor [^ ]* [^ ]* [^ ]*\) .*/\1/'; }
id_of() { ask find | awk -v c="$1" '$1 == "monitor" && $2 == c {$1 = $2 = $3 = $4 = ""; print substr($0, 5)}'; }

h_monitors_world
h_laptop_at_a_desk
start_backend

# ---- a search.
h_expect_eq "first search" "$(printf '%s\n' 'monitor DP-1 U2720Q 50/100' 'monitor DP-2 U2720Q 30/100' \
    'monitor HDMI-A-1 P2419H 128/255' 'silent 1')" "$(found)"
dp1=$(id_of DP-1)
dp2=$(id_of DP-2)
[ -n "$dp1" ] && [ "$dp1" != "$dp2" ] || h_fail "two monitors of one model share an id: '$dp1'"
h_ok "two monitors of one model have their own ids: '$dp1', '$dp2'"

# ---- reading and writing.
h_expect_eq "read DP-1" 50/100 "$(ask read DP-1)"
h_expect_eq "write DP-1" ok "$(ask write DP-1 70)"
h_expect_eq "DP-1 holds it" 70 "$(h_monitor_get 5 value)"
h_expect_eq "write HDMI-A-1 at its maximum" ok "$(ask write HDMI-A-1 255)"
h_expect_eq "HDMI-A-1 holds it" 255 "$(h_monitor_get 7 value)"
h_expect_eq "DP-2 untouched" 0 "$(h_monitor_call_count 6 'set-vcp')"
h_monitor_set 6 value 85  # with its own buttons
h_expect_eq "read DP-2 after its buttons" 85/100 "$(ask read DP-2)"

# ---- faults: the reason each gives; the monitor answers again once it is well.
# The library tries a write several times before it gives up, a read not always.
while IFS='|' read -r mode read write; do
    h_monitor_set 6 mode "$mode"
    h_expect_eq "read DP-2, $mode" "error: $read" "$(ask read DP-2)"
    h_expect_eq "write DP-2, $mode" "error: $write" "$(ask write DP-2 10)"
    h_monitor_set 6 mode awake
done <<'CASES'
asleep|no answer on its i2c bus (asleep, switched off or unplugged)|no valid reply after several tries
nak|no valid reply after several tries|no valid reply after several tries
null|it answered with empty replies|it answered with empty replies
checksum|no valid reply after several tries|no valid reply after several tries
CASES
# A Set VCP has no reply: the monitor with garbled replies took the value, only its reading
# back for verification failed.
h_expect_eq "DP-2 answers again" 10/100 "$(ask read DP-2)"
ask write DP-2 85 >/dev/null

# ---- the asleep monitor wakes; the laptop's panel is no silent monitor.
h_monitor_set 8 mode awake
h_expect_eq "search after DP-3 woke" "$(printf '%s\n' 'monitor DP-1 U2720Q 70/100' \
    'monitor DP-2 U2720Q 85/100' 'monitor DP-3 S2721D 60/100' 'monitor HDMI-A-1 P2419H 255/255' \
    'silent 0')" "$(found)"
h_expect_eq "DP-1 keeps its id" "$dp1" "$(id_of DP-1)"
h_expect_eq "nothing was ever asked of the laptop's panel over DDC/CI" 0 \
    "$(h_monitor_call_count 4 'write 0x37 51 ')"

# ---- a monitor that leaves between searches says it has gone, no fault: unplugged (its
# connector says so), or its bus gone along with it (a dock's) before the connector is updated.
# One asleep is a fault (above): its connector still says connected.
backend_pid() { pgrep -f "^$H_DDC/backend\$"; }
in_backend() { nsenter --mount="/proc/$(backend_pid)/ns/mnt" "$@"; }
leave() {
    case $1 in
    unplugged) h_unplug 6 ;;
    bus-gone) h_monitor_set 6 mode unplugged && in_backend rm /dev/i2c-6 ;;
    esac
}
come_back() {
    case $1 in
    unplugged) h_plug 6 U2720Q SN1002 100 85 ;;
    bus-gone) in_backend mknod -m 666 /dev/i2c-6 c 89 6 && h_monitor_set 6 mode awake ;;
    esac
}
for how in unplugged bus-gone; do
    leave $how
    h_expect_eq "read DP-2, $how" "gone: it is no longer connected" "$(ask read DP-2)"
    h_expect_eq "write DP-2, $how" "gone: it is no longer connected" "$(ask write DP-2 10)"
    come_back $how
    h_expect_eq "DP-2 back after $how" 85/100 "$(ask read DP-2)"
done

# ---- plugged in, unplugged.
h_unplug 6
h_plug 9 U2720Q SN1009 100 20
h_expect_eq "search after DP-2 left and DP-4 came" "$(printf '%s\n' 'monitor DP-1 U2720Q 70/100' \
    'monitor DP-3 S2721D 60/100' 'monitor DP-4 U2720Q 20/100' 'monitor HDMI-A-1 P2419H 255/255' \
    'silent 0')" "$(found)"
h_expect_eq "the monitor gone cannot be read" "gone: it is no longer connected" "$(ask read DP-2)"
h_expect_eq "DP-4 written" ok "$(ask write DP-4 45)"
h_expect_eq "DP-4 holds it" 45 "$(h_monitor_get 9 value)"
h_expect_eq "nothing said with monitors in reach" "" "$(grep '^said' <<<"$(found)" || true)"
h_expect_eq "libddcutil with monitors in reach" loaded "$(ask library)"
stop_backend

# ---- monitors out of reach: nothing found, one line said once, no error.
unreachable() {  # WHAT EXPECTED-LINE loaded|"not loaded" [COMMAND PREFIX...]
    local what=$1 line=$2 library=$3
    shift 3
    start_backend "$@"
    # The loader names the library by the path it tried.
    h_expect_eq "$what: first search" "$(printf '%s\n' "said: $line" 'silent 0')" \
        "$(ask find | sed 's|: /[^:]*/libddcutil[^:]*: |: LIBRARY: |')"
    h_expect_eq "$what: said once" "silent 0" "$(ask find)"
    h_expect_eq "$what: a read" "gone: it is no longer connected" "$(ask read DP-1)"
    h_expect_eq "$what: libddcutil" "$library" "$(ask library)"
    stop_backend
}
chmod 600 "$H_DDC"/dev/i2c-*
mark=$(wc -l <"$H_DDC_LOG")
unreachable "no permission" "external monitors are not reachable: no permission to open /dev/i2c-*; install ddcutil, whose access rule lets the user at the seat open them" \
    "not loaded" setpriv --reuid="$H_USER_ID" --regid="$H_USER_ID" --clear-groups --
h_expect_eq "no permission: nothing reached a monitor" "" "$(tail -n +$((mark + 1)) "$H_DDC_LOG")"
chmod 666 "$H_DDC"/dev/i2c-*

library=$(readlink -f "$(ldconfig -p | awk '/libddcutil.so.4 / {print $NF; exit}')")
: >"$H_TMP/empty"
unreachable "no library" "external monitors are not reachable: LIBRARY: file too short (install libddcutil4)" \
    "not loaded" sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$H_TMP/empty" "$library"

h_monitors_world "$H_TMP/ddc-none"  # a machine without the i2c-dev module
unreachable "no i2c buses" "external monitors are not reachable: no i2c buses (/dev/i2c-*); load the i2c-dev module to set them" \
    "not loaded"

h_log "PASS"
