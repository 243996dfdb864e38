#!/usr/bin/env bash
# Prepares the Wine prefix the end-to-end tests copy: booted once under a display, with the
# WMI stand-in registered for "WbemScripting.SWbemLocator" and "WbemScripting.SWbemSink", and
# the look of Windows where Wine's differs (windows-look.reg). Reused while neither file nor
# this script has changed.
set -euo pipefail
source "$(dirname "$0")/harness.sh"

base=$(e2e_base_prefix)
stamp="$base/.lumeno-prepared"
look_reg="$(dirname "$0")/windows-look.reg"
if [ -f "$stamp" ] && [ "$stamp" -nt "$LUMENO_STANDIN_REG" ] && [ "$stamp" -nt "$look_reg" ] &&
    [ "$stamp" -nt "$0" ]; then
    echo "prefix ready: $base"
    exit 0
fi

# Segoe UI's stand-in (see windows-look.reg).
fc-list : family | grep -qx Lato || {
    echo "the Lato font is missing (Debian's fonts-lato, scripts/install-deps)" >&2
    exit 1
}
rm -rf "$base"
mkdir -p "$base"
work=$(mktemp -d "$LUMENO_E2E_WORK/prepare.XXXXXX")
cleanup() {
    WINEPREFIX="$base" wineserver -k >/dev/null 2>&1 || true
    e2e_stop_display
    rm -rf "$work" || true
}
trap cleanup EXIT

e2e_start_display "$work"
export WINEPREFIX="$base" WINEDEBUG=-all
SECONDS=0
# Every Wine command gets its own standard streams: Wine's background processes inherit them,
# and an inherited test output pipe stalls the test runner. Without a persistent server, the
# server ends by itself when boot and import are done and writes the registry files then.
timeout 120 wineboot -i </dev/null >/dev/null 2>&1
cp "$LUMENO_STANDIN_REG" "$base/drive_c/standin.reg"
timeout 60 wine reg import 'C:\standin.reg' </dev/null >"$work/reg.out" 2>&1
cp "$look_reg" "$base/drive_c/windows-look.reg"
timeout 60 wine reg import 'C:\windows-look.reg' </dev/null >>"$work/reg.out" 2>&1
timeout 60 wineserver -w </dev/null >/dev/null 2>&1 || true
grep -q 6C0D2A41-5E3B-4F7C-9A1D-2B8E4C7F0A53 "$base/system.reg" &&
    grep -q 6C0D2A42-5E3B-4F7C-9A1D-2B8E4C7F0A53 "$base/system.reg" || {
    echo "stand-in registration missing from the prefix" >&2
    cat "$work/reg.out" >&2
    exit 1
}
grep -q '^"HotTrackingColor"="0 102 204"' "$base/user.reg" || {
    echo "the look of Windows missing from the prefix" >&2
    cat "$work/reg.out" >&2
    exit 1
}
touch "$stamp"
echo "prefix prepared in ${SECONDS} s: $base"
