#!/usr/bin/env bash
# Where the Monitor Configuration API is not implemented, the program is the one it was without
# external monitors, silently: with Wine's own dxva2 (which answers every call with
# ERROR_CALL_NOT_IMPLEMENTED) and with the stand-in answering so, the tooltip and the panel are
# those of one display, nothing is reported, and the API is asked once, never again (not after a
# display change nor a wake). A dxva2.dll beside the program is not taken for the system's, nor a
# copy of a library the system's dxva2 imports.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup nomonitors

tip_shows() { [ "$(e2e_wintext tips)" == "tip $1" ]; }
tip_is() {
    e2e_hover_icon
    e2e_poll 6 tip_shows "$1"
}
one_display='client 211 136
Screen Brightness
(50%)
Screen Saver'
panel_of_one_display() {
    [ "$(e2e_panel_controls | head -n1; e2e_panel_labels)" == "$one_display" ]
}
no_report() { ! e2e_dialog_text "Lumeno Tray" >/dev/null; }

# check_today WHO: the tooltip, the panel and its brighten button as without monitors; no report
# after a display change and a wake.
check_today() {
    e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "$1: no icon"
    e2e_poll 30 tip_is "Brightness: 50%" || e2e_fail "$1: tooltip [$(e2e_wintext tips)]"
    e2e_move_to 5 5
    e2e_click_icon 1
    e2e_poll 15 e2e_visible_one "Lumeno Tray" || e2e_fail "$1: no panel"
    e2e_poll 10 panel_of_one_display ||
        e2e_fail "$1: the panel [$(e2e_panel_controls | head -n1; e2e_panel_labels | tr '\n' '|')]"
    local panel px py pw ph border
    panel=$(e2e_visible "Lumeno Tray")
    # The X window is the client area inside a 1-pixel border (as in test-panel.sh).
    read -r px py pw ph < <(e2e_window_geometry "$panel")
    border=$(((pw - 209) / 2))
    e2e_clear_calls
    e2e_click_at $((px + border + 188)) $((py + ph - 134 - border + 72)) 1
    e2e_poll 15 e2e_write_count_is 1 || e2e_fail "$1: brighten wrote $(e2e_writes | grep -c .)"
    e2e_expect "$1: brighten" 60 "$(e2e_writes | tail -n1)"
    e2e_config "panel 50 $E2E_PANEL"
    e2e_expect "$1: WM_DISPLAYCHANGE" sent "$(e2e_display_change)"
    e2e_expect "$1: resume" sent "$(e2e_resume 18)"
    # A search would come 2 s after either.
    sleep 4
    e2e_poll 1 no_report || e2e_fail "$1: a report [$(e2e_dialog_text "Lumeno Tray" | tr '\n' '|')]"
    e2e_poll 5 panel_of_one_display || e2e_fail "$1: the panel changed after a display change"
    e2e_hide_and_exit "$panel" "$1"
}

# Wine's own dxva2: the program as built, no stand-in in the prefix.
e2e_start
check_today "Wine's dxva2"

# A dxva2.dll beside the program (or in the folder it starts in) is never taken for the
# system's: the stand-in there, with a monitor and Wine told to prefer it, is not loaded.
e2e_monitors "monitor A 30 100 on Generic PnP Monitor"
mkdir -p "$WINEPREFIX/drive_c/lumeno"
cp "$LUMENO_EXE" "$WINEPREFIX/drive_c/lumeno/LumenoTray.exe"
cp "$LUMENO_DXVA2_STANDIN" "$WINEPREFIX/drive_c/lumeno/dxva2.dll"
pushd "$WINEPREFIX/drive_c/lumeno" >/dev/null || e2e_fail "no folder for the program"
WINEDLLOVERRIDES="dxva2=n,b" e2e_start 'C:\lumeno\LumenoTray.exe'
popd >/dev/null || true
check_today "a dxva2.dll beside the program"
e2e_expect "the calls to a dxva2.dll beside the program" "" "$(e2e_ddc_calls)"

# The stand-in, in the system's folder, answering as Wine's own does, with a monitor it would
# otherwise give.
e2e_monitors "unavailable" "monitor A 30 100 on Generic PnP Monitor"
e2e_start_with_monitors
check_today "not implemented"
e2e_expect "the calls to dxva2" \
    "GetNumberOfPhysicalMonitorsFromHMONITOR 0x1 -> error 0x78" "$(e2e_ddc_calls)"

# The libraries the system's dxva2 imports come from the system's folder too: a stand-in that
# imports a helper library, the helper beside it and a copy planted beside the program (each
# copy of the helper records where it was loaded from).
: "${LUMENO_DXVA2_IMPORTING_STANDIN:?}" "${LUMENO_DDC_HELPER:?}"
system32="$WINEPREFIX/drive_c/windows/system32"
cp "$LUMENO_DXVA2_IMPORTING_STANDIN" "$system32/dxva2.dll"
cp "$LUMENO_DDC_HELPER" "$system32/ddchelper.dll"
rm -f "$WINEPREFIX/drive_c/lumeno/dxva2.dll"
cp "$LUMENO_DDC_HELPER" "$WINEPREFIX/drive_c/lumeno/ddchelper.dll"
e2e_monitors "monitor A 30 100 on Generic PnP Monitor"
mark=$(e2e_ddc_mark)
pushd "$WINEPREFIX/drive_c/lumeno" >/dev/null || e2e_fail "no folder for the program"
WINEDLLOVERRIDES="dxva2=n,b" e2e_start 'C:\lumeno\LumenoTray.exe'
popd >/dev/null || true
read_monitor() { e2e_ddc_calls "$mark" | grep -q '^GetVCPFeatureAndVCPFeatureReply A#.* -> 30/100$'; }
e2e_poll 30 read_monitor || e2e_fail "the system's dxva2 found no monitor: $(e2e_ddc_calls "$mark")"
e2e_expect "the helper library the system's dxva2 got" 'C:\windows\system32\ddchelper.dll' \
    "$(tr -d '\r' <"$E2E_STANDIN/helpers.log" 2>/dev/null)"
if e2e_open_menu && e2e_poll 10 e2e_menu_drawn Exit; then
    e2e_choose Exit
    e2e_poll 30 e2e_ended "$E2E_PID" || e2e_fail "with the helper: the program did not end"
else
    e2e_fail "with the helper: no menu to exit with"
fi

e2e_finish
