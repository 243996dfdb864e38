#!/usr/bin/env bash
# The WMI stand-in on its own, driven by a probe client that makes the program's late-bound
# calls: what it reports, what it logs, how a level change persists, and its failure switches.
# The program's tests rely on all of this.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
: "${LUMENO_PROBE:?}"

e2e_setup standin
cp "$LUMENO_PROBE" "$WINEPREFIX/drive_c/probe.exe"

probe() { timeout 60 wine 'C:\probe.exe' "$@" </dev/null 2>/dev/null | tr -d '\r'; }

connect_lines() {
    echo 'create'
    echo 'ConnectServer method BSTR:"localhost" BSTR:"root\WMI" BSTR:null BSTR:null -> ok'
}
enumeration_lines() { # PROPERTY VALUE...: one enumeration showing these values
    local property=$1
    shift
    connect_lines
    echo 'ExecQuery method BSTR:"SELECT * FROM WmiMonitorBrightness" BSTR:"WQL" I4:32 -> ok'
    echo '_NewEnum method|get -> ok'
    local value
    for value in "$@"; do
        echo 'Next 1 -> S_OK'
        echo "$property method|get -> $value"
    done
    echo 'Next 1 -> S_FALSE'
}

name='DISPLAY\BOE0747\4&1a2b3c4d&0&UID265988_0'
escaped='DISPLAY\\BOE0747\\4&1a2b3c4d&0&UID265988_0'

# A read: 7 calls over one connection.
e2e_config "panel 50 $name"
e2e_clear_calls
e2e_expect "read of one panel" 50 "$(probe read)"
e2e_expect "calls of a read" "$(enumeration_lines CurrentBrightness 50)" "$(e2e_calls)"

# A change: 11 calls over two connections; the path carries the escaped name; the level sticks.
e2e_clear_calls
e2e_expect "change of level" ok "$(probe set 70)"
e2e_expect "calls of a change" "$(
    enumeration_lines InstanceName "$name"
    connect_lines
    echo "Get method BSTR:\"WmiMonitorBrightnessMethods.InstanceName=\"$escaped\"\" -> ok"
    echo 'WmiSetBrightness method I4:0 I4REF:70 -> ok'
)" "$(e2e_calls)"
e2e_expect "level after the change" 70 "$(probe read)"

# Several panels: the last one enumerated is read and set, the others stay as they are.
e2e_config 'panel 40 first panel' 'panel 80 second panel'
e2e_expect "read of two panels" 80 "$(probe read)"
e2e_expect "change of two panels" ok "$(probe set 20)"
e2e_expect "config after the change" "$(printf '%s\n' 'panel 40 first panel' 'panel 20 second panel')" \
    "$(cat "$E2E_STANDIN/config.txt")"

# Failure switches. Columns: config lines separated by ';', probe command, expected answer.
while IFS='|' read -r config command expected; do
    IFS=';' read -ra lines <<<"$config"
    e2e_config "${lines[@]}"
    # shellcheck disable=SC2086
    e2e_expect "[$config] $command" "$expected" "$(probe $command)"
done <<'CASES'
# no panel|read|none
# no panel|set 30|error 80041002 
panel abc X|read|abc
panel 256 X|read|256
panel 50 X|set -5|ok
panel 50 X;fail CurrentBrightness Boom.|read|error 80041001 Boom.
panel 50 X;fail ConnectServer The RPC server is unavailable.|read|error 80041001 The RPC server is unavailable.
panel 50 X;fail WmiSetBrightness Boom.|set 60|error 80041001 Boom.
panel 50 X|set 110|ok
CASES
e2e_expect "a level is stored unchanged" 'panel 110 X' "$(cat "$E2E_STANDIN/config.txt")"

# A failing call is logged with its report, and nothing after it is called.
e2e_config 'panel 50 X' 'fail ExecQuery Boom.'
e2e_clear_calls
probe read >/dev/null
e2e_expect "calls up to a failure" "$(
    connect_lines
    echo 'ExecQuery method BSTR:"SELECT * FROM WmiMonitorBrightness" BSTR:"WQL" I4:32 -> DISP_E_EXCEPTION "Boom."'
)" "$(e2e_calls)"

e2e_finish
