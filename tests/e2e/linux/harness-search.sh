#!/usr/bin/env bash
# The harness's own window search while other windows come and go (a host's tooltip closing
# under the pointer): a shown window is never reported absent, nor the panel hidden. xdotool's
# search ends with an X error and no ids when a window it looks at is destroyed meanwhile.
source "$(dirname "$0")/harness.sh"

h_start_display
# A window titled as the panel is, shown for the whole test.
xmessage -name 'Lumeno Tray' "a window titled as the panel" >"$H_TMP/xmessage.log" 2>&1 &
H_PIDS+=($!)
h_poll 20 "the window titled as the panel" h_panel_shown
/usr/bin/python3 "$(dirname "$0")/window-churn.py" >"$H_TMP/churn.log" 2>&1 &
churn=$!
H_PIDS+=($churn)
h_poll 20 "windows to come and go" eval '[ "$(h_x_connections '"$churn"')" = 1 ]'
for ((i = 0; i < 30; i++)); do
    h_panel_hidden && h_fail "the shown panel reported hidden (search $i)"
    h_absent 'Lumeno Tray' && h_fail "the shown window reported absent (search $i)"
done
h_ok "30 searches while windows come and go: the shown window always found"
