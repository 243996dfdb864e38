#!/usr/bin/env bash
# The wheel over the icon while the panel is hidden, with the built-in panel (WMI at 50 %) and
# monitors played by the dxva2 stand-in. The pointer coming over the icon reads the monitors in
# the background: a monitor asleep at the last search that has woken joins the tooltip and the
# wheel; a level set with a monitor's own buttons shows in the tooltip, and a notch steps each
# display from the level it holds. Once the pointer is away, the program holds no timer.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup monitors-hover

e2e_monitor_edid U2720Q
e2e_monitors "monitor A 30 100 on Generic PnP Monitor" "monitor B 204 255 on LG ULTRAFINE" \
    "monitor C 60 100 asleep DELL P2419H"
e2e_install_monitors
WINEDLLOVERRIDES="dxva2=n,b" e2e_start_traced
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"
searched() { e2e_ddc_calls | grep -q "^GetVCPFeatureAndVCPFeatureReply C#.* -> error"; }
e2e_poll 20 searched || e2e_fail "no search for monitors at start: $(e2e_ddc_calls)"

tip_shows() { [ "$(e2e_wintext tips)" == "tip $1" ]; }
# The pointer moves over the icon, as a hand resting on it does, and the tip is looked at.
hover_shows() {
    e2e_hover_icon
    e2e_poll 3 tip_shows "$1"
}
expect_tip() { # DESCRIPTION TIP
    if e2e_poll 30 hover_shows "$2"; then
        echo "ok: $1"
    else
        e2e_fail "$1: expected tip [$2], got [$(e2e_wintext tips)]"
    fi
}
# expect_notch DESCRIPTION "WMI A B C": one notch up over the icon writes these levels.
expect_notch() {
    local wmi a b c
    read -r wmi a b c <<<"$2"
    notched() {
        [ "$(e2e_writes | tail -n1)" == "$wmi" ] && [ "$(e2e_monitor_current A)" == "$a" ] &&
            [ "$(e2e_monitor_current B)" == "$b" ] && [ "$(e2e_monitor_current C)" == "$c" ]
    }
    xdotool click 4
    if e2e_poll 15 notched; then
        echo "ok: $1"
    else
        e2e_fail "$1: expected WMI A B C [$2], got [$(e2e_writes | tail -n1) \
$(e2e_monitor_current A) $(e2e_monitor_current B) $(e2e_monitor_current C)]"
    fi
}
# set_current KEY RAW: the monitor's own buttons set it, behind the program's back.
set_current() { sed -i "s/^\(monitor $1\) [0-9]*/\1 $2/" "$E2E_STANDIN/monitors.txt"; }

expect_tip "at the start, the monitor asleep left out" 'Built-in display: 50%
U2720Q: 30%
LG ULTRAFINE: 80%'

# The monitor asleep at start wakes: a hover looks for it again; a notch moves it too.
e2e_set_answer C on
expect_tip "the monitor woken" 'Built-in display: 50%
U2720Q: 30%
LG ULTRAFINE: 80%
DELL P2419H: 60%'
expect_notch "a notch with the monitor woken" "60 40 230 70"

# Set with their own buttons: A to 80 %, B to 20 %. A hover reads them; a notch steps each from
# the level it holds.
set_current A 80
set_current B 51
expect_tip "after the monitors' own buttons" 'Built-in display: 60%
U2720Q: 80%
LG ULTRAFINE: 20%
DELL P2419H: 70%'
expect_notch "a notch after the monitors' own buttons" "70 90 76 80"

# The pointer away and nobody acting: the pause after the hovers' reads ends by itself, as the
# wheel's hook does; nothing is held.
e2e_move_to 5 5
if e2e_poll 20 e2e_held_is "hooks 0 timers 0"; then
    echo "ok: nothing held with the pointer away"
else
    e2e_fail "held with the pointer away: $(e2e_held)"
fi
e2e_alive "$E2E_PID" || e2e_fail "the program ended"
e2e_finish
