#!/usr/bin/env bash
# External monitors over DDC/CI beside the built-in panel (WMI at 50 %), through the dxva2
# stand-in: a monitor named by the EDID Windows keeps for it (30 of 100) and one named by its
# driver's description (204 of 255). They are looked for at start; the tooltip has a line for
# each display, the panel a band; a band's keys write its monitor only; the wheel over the icon
# moves all three displays. A monitor falling asleep is reported once and said in its band until
# it wakes; a monitor plugged in (WM_DISPLAYCHANGE), unplugged (WM_DEVICECHANGE) or a wake from
# sleep leads to a search; every handle of a physical monitor is given back.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup monitors

e2e_monitor_edid U2720Q
e2e_monitors "monitor A 30 100 on Generic PnP Monitor" "monitor B 204 255 on LG ULTRAFINE"
e2e_start_with_monitors
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"

searched() { [ "$(e2e_ddc_calls | grep -c '^GetVCPFeatureAndVCPFeatureReply')" -ge "$1" ]; }
e2e_poll 20 searched 2 || e2e_fail "no search for monitors at start: $(e2e_ddc_calls)"
e2e_expect "the search at start" "GetNumberOfPhysicalMonitorsFromHMONITOR 0x1 -> 2
GetPhysicalMonitorsFromHMONITOR 0x1 2 -> A#0x1001 B#0x1002
GetVCPFeatureAndVCPFeatureReply A#0x1001 0x10 -> 30/100
GetVCPFeatureAndVCPFeatureReply B#0x1002 0x10 -> 204/255" "$(e2e_ddc_calls)"

# The tooltip: one line each, the built-in panel read afresh on the pointer's movement.
tip_shows() { [ "$(e2e_wintext tips)" == "tip $1" ]; }
# The pointer comes to rest on the icon, and the tip it shows is looked at without moving it.
tip_is() {
    e2e_hover_icon
    e2e_poll 6 tip_shows "$1"
}
tip='Built-in display: 50%
U2720Q: 30%
LG ULTRAFINE: 80%'
e2e_poll 30 tip_is "$tip" || e2e_fail "tooltip: expected [$tip], got [$(e2e_wintext tips)]"
e2e_move_to 5 5

# The panel: a band each, wider than the panel of one display; the monitors are read as it
# opens.
mark=$(e2e_ddc_mark)
e2e_click_icon 1
e2e_poll 15 e2e_visible_one "Lumeno Tray" || e2e_fail "no panel after a click on the icon"
read_again() { e2e_ddc_calls "$mark" | grep -q "^GetVCPFeatureAndVCPFeatureReply $1#"; }
e2e_poll 10 read_again A && e2e_poll 10 read_again B || e2e_fail "the open panel read no monitor"
labels_are() { [ "$(e2e_panel_labels)" == "$1" ]; }
labels='Screen Brightness
Built-in display
(50%)
U2720Q
(30%)
LG ULTRAFINE
(80%)
Screen Saver'
e2e_poll 10 labels_are "$labels"
e2e_expect "the panel's labels" "$labels" "$(e2e_panel_labels)"
e2e_expect "the panel's client area" "client 251 262" "$(e2e_panel_controls | head -n1)"
e2e_move_to 5 5
sleep 0.5
e2e_screenshot windows-panel-monitors "$(e2e_visible "Lumeno Tray")"

# expect_writes DESCRIPTION "WMI A B" ACTION...: the levels each display was written by the
# action ("-" none), in order, each list comma-separated.
expect_writes() {
    local description=$1 wmi a b before_wmi before_a before_b
    read -r wmi a b <<<"$2"
    shift 2
    before_wmi=$(e2e_writes | grep -c .)
    before_a=$(e2e_ddc_writes A | grep -c .)
    before_b=$(e2e_ddc_writes B | grep -c .)
    "$@"
    written() { # WHAT BEFORE EXPECTED
        local all
        all=$(case $1 in wmi) e2e_writes ;; *) e2e_ddc_writes "$1" ;; esac)
        [ "$(echo "$all" | tail -n +$(($2 + 1)) | grep . | paste -sd, -)" == "${3/-/}" ]
    }
    settled() { written wmi "$before_wmi" "$wmi" && written A "$before_a" "$a" &&
        written B "$before_b" "$b"; }
    e2e_poll 10 settled
    sleep 1 # nothing more comes
    if settled; then
        echo "ok: $description"
    else
        e2e_fail "$description: expected WMI [$wmi] A [$a] B [$b], got WMI [$(e2e_writes |
            tail -n +$((before_wmi + 1)) | paste -sd, -)] A [$(e2e_ddc_writes A |
            tail -n +$((before_a + 1)) | paste -sd, -)] B [$(e2e_ddc_writes B |
            tail -n +$((before_b + 1)) | paste -sd, -)]"
    fi
}

# Keys act on the focused band's slider: Tab moves between the bands, each writes its own
# display. 90 % of 255 is 229.5, written as 230.
panel=$(e2e_visible "Lumeno Tray")
xdotool windowfocus --sync "$panel" 2>/dev/null || true
expect_writes "Right on the built-in panel's band" "60 - -" xdotool key Right
expect_writes "Tab, Tab, Right on the second monitor's band" "- - 230" xdotool key Tab Tab Right
expect_writes "Shift+Tab, Left on the first monitor's band" "- 20 -" xdotool key shift+Tab Left
e2e_expect "the first monitor holds" 20 "$(e2e_monitor_current A)"
e2e_expect "the second monitor holds" 230 "$(e2e_monitor_current B)"

# The wheel over the icon: one step of every display per notch; none past its end.
e2e_hover_icon
expect_writes "a notch up over the icon" "70 30 255" xdotool click 4
expect_writes "another notch up" "80 40 -" xdotool click 4
expect_writes "a notch down" "70 30 230" xdotool click 5
e2e_move_to 5 5

# The first monitor falls asleep while the panel is shown: the next read (every 3 s) fails,
# once reported, and its band says so; it is not reported again; when it wakes its band is back.
report_text() { e2e_dialog_text "Lumeno Tray" | sed -n 's/^Static //p'; }
reported() { [ -n "$(report_text)" ]; }
unreported() { [ -z "$(report_text)" ]; }
e2e_set_answer A asleep
if e2e_poll 15 reported; then
    e2e_expect "the report of the monitor asleep" \
        "U2720Q is not answering: no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu (error 0xC0262582)" \
        "$(report_text)"
    # Its window is the other one titled so beside the panel.
    box_shown() { box=$(e2e_visible "Lumeno Tray" | grep -vx "$panel" | head -n1); [ -n "$box" ]; }
    e2e_poll 10 box_shown || e2e_fail "the report has no window on the screen"
    e2e_screenshot monitor-asleep-report
    xdotool windowfocus --sync "$box" key Return
    e2e_poll 10 unreported || e2e_fail "the report did not close"
    # Wine hands the activation back to the report's owner, the hidden application window; the
    # user comes back to the panel with a click on its picture.
    read -r px py _ _ < <(e2e_window_geometry "$panel")
    e2e_click_at $((px + 30)) $((py + 25)) 1
else
    e2e_fail "no report of the monitor asleep"
fi
asleep_band() { e2e_panel_labels | grep -qx 'U2720Q: not answering'; }
e2e_poll 10 asleep_band
e2e_expect "the band of the monitor asleep" "U2720Q: not answering" \
    "$(e2e_panel_labels | grep '^U2720Q')"
mark=$(e2e_ddc_mark)
read_failed_twice() {
    [ "$(e2e_ddc_calls "$mark" | grep -c '^GetVCPFeatureAndVCPFeatureReply A#.* -> error')" -ge 2 ]
}
e2e_poll 15 read_failed_twice || e2e_fail "the monitor asleep was not read again"
e2e_expect "reports while it sleeps on" "" "$(report_text)"
e2e_set_answer A on
awake() { e2e_panel_labels | grep -qx '(30%)' && ! e2e_panel_labels | grep -q 'not answering'; }
e2e_poll 15 awake || e2e_fail "the monitor woke, its band did not: $(e2e_panel_labels | tr '\n' '|')"
e2e_alive "$E2E_PID" || e2e_fail "the program ended"

# A third monitor is plugged in: after the display change a search finds it; two of one model
# are told apart by their place on the display.
e2e_monitors "$(e2e_monitor_line A)" "$(e2e_monitor_line B)" "monitor C 60 100 on LG ULTRAFINE"
e2e_expect "WM_DISPLAYCHANGE" sent "$(e2e_display_change)"
labels='Screen Brightness
Built-in display
(70%)
U2720Q
(30%)
LG ULTRAFINE (Display 1-2)
(90%)
LG ULTRAFINE (Display 1-3)
(60%)
Screen Saver'
e2e_poll 15 labels_are "$labels" || e2e_fail "after a monitor came: [$(e2e_panel_labels | tr '\n' '|')]"
e2e_expect "the grown panel's client area" "client 251 318" "$(e2e_panel_controls | head -n1)"

# It is unplugged: the monitor's device interface leaves, a search no longer finds it.
e2e_monitors "$(e2e_monitor_line A)" "$(e2e_monitor_line B)"
mark=$(e2e_ddc_mark)
e2e_expect "WM_DEVICECHANGE" sent "$(e2e_device_change removal)"
labels='Screen Brightness
Built-in display
(70%)
U2720Q
(30%)
LG ULTRAFINE
(90%)
Screen Saver'
e2e_poll 15 labels_are "$labels" || e2e_fail "after a monitor left: [$(e2e_panel_labels | tr '\n' '|')]"
e2e_expect "the search after the removal" "GetNumberOfPhysicalMonitorsFromHMONITOR 0x1 -> 2" \
    "$(e2e_ddc_calls "$mark" | grep -m1 '^GetNumberOf')"

# A wake from sleep looks for them again too.
mark=$(e2e_ddc_mark)
e2e_expect "resume" sent "$(e2e_resume 18)"
searched_since() { e2e_ddc_calls "$mark" | grep -q '^GetNumberOfPhysicalMonitorsFromHMONITOR'; }
e2e_poll 15 searched_since || e2e_fail "no search after a wake"

# Every handle given out is given back, the last ones when the program ends.
e2e_hide_and_exit "$panel"
handles() { sed -n 's/^[0-9]* GetPhysicalMonitorsFromHMONITOR .* -> //p' "$E2E_STANDIN/ddc.log" |
    tr ' ' '\n' | grep . | sort; }
destroyed() { sed -n 's/^[0-9]* DestroyPhysicalMonitor \([^ ]*\) -> ok$/\1/p' \
    "$E2E_STANDIN/ddc.log" | sort; }
e2e_expect "handles given back" "$(handles | paste -sd' ')" "$(destroyed | paste -sd' ')"

e2e_finish
