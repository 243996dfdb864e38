#!/usr/bin/env bash
# The open panel follows changes made elsewhere: WMI's brightness events (through the scripting
# sink) bring the slider and the caption where a read of that level brings them, within 0.5 s
# and without a call to WMI; the wheel over the icon moves an open panel too. Only the events of
# the instance the program uses count, and the late events of its own writes move nothing. The subscription
# lasts exactly while the panel is shown. A resume from sleep reads an open panel again, and only
# an open one. With the query refused, or without the scripting sink as Wine ships, the panel
# works as before and nothing is reported.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup live

# The panel's picture as $E2E_WORK/NAME.png.
picture() { e2e_picture "$1" "$(e2e_visible "Lumeno Tray")"; }

read_done() { grep -q "CurrentBrightness method|get -> $1" "$E2E_STANDIN/calls.log"; }
subscribed() { e2e_events | grep -q '^ExecNotificationQueryAsync .* -> ok$'; }
# Shows the panel with the display at LEVEL and takes its picture as NAME once it has read it;
# the pointer then rests away from the panel and the icon, so that no tooltip covers them.
show_panel() {
    e2e_clear_calls
    e2e_click_icon 1
    if ! e2e_poll 15 e2e_visible_one "Lumeno Tray" || ! e2e_poll 15 read_done "$1"; then
        e2e_fail "no panel that read $1"
        return 1
    fi
    e2e_move_to 5 5
    sleep 0.5
    picture "$2"
}
# Hidden as when the user clicks another program. (A click on the icon hides it too, but under
# Wine the press makes the shell the foreground program first, so the panel hides on that, and
# the click held back for the double-click time then shows it again.)
hide_panel() {
    local panel
    panel=$(e2e_visible "Lumeno Tray")
    deactivated() {
        e2e_focus_elsewhere "$panel"
        e2e_poll 2 e2e_visible_none "Lumeno Tray"
    }
    e2e_poll 20 deactivated || e2e_fail "the panel stayed when another program became active"
    e2e_move_to 5 5
}
no_report() {
    sleep 1
    local report
    if report=$(e2e_dialog_text "Lumeno Tray"); then
        e2e_fail "$1: an error report ($(echo "$report" | tr '\n' ' '))"
    fi
}
# The program has made no call for a second: late pointer reports are in.
calls_settled() {
    local before
    before=$(e2e_call_count)
    sleep 1
    [ "$before" == "$(e2e_call_count)" ]
}

e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"
e2e_expect "subscription before the panel is shown" "" "$(e2e_events)"

# Shown: subscribed. A change made elsewhere reaches the panel as an event.
show_panel 50 read50
e2e_poll 10 subscribed || e2e_fail "no subscription while the panel is shown: $(e2e_events)"
e2e_clear_calls
e2e_clear_events
e2e_config "panel 80 $E2E_PANEL"
if e2e_poll 10 grep -q '^OnObjectReady handled' "$E2E_STANDIN/events.log"; then
    took=$(sed -n 's/^OnObjectReady handled \([0-9]*\) ms.*/\1/p' "$E2E_STANDIN/events.log")
    echo "the event was handled $took ms after the change"
    ((took <= 500)) || e2e_fail "the event was handled $took ms after the change, not within 500"
else
    e2e_fail "no event reached the panel: $(e2e_events)"
fi
e2e_move_to 5 5
sleep 0.5
picture event80
e2e_expect "calls to WMI for an event (nothing read, nothing written)" "" "$(e2e_calls)"

# Hidden: the query is cancelled and the connection ended; changes go by unseen.
e2e_clear_events
hide_panel
e2e_poll 10 grep -q '^Unadvise' "$E2E_STANDIN/events.log" ||
    e2e_fail "the subscription outlived the panel: $(e2e_events)"
e2e_expect "subscription ended with the panel" "$(printf '%s\n' 'OnCompleted 80041032' \
    'Cancel method -> ok' 'Unadvise 1 -> ok')" "$(e2e_events)"
show_panel 80 read80
e2e_expect "pixels between the panel after the event and after a read of 80" 0 \
    "$(e2e_difference event80 read80)"
[ "$(e2e_difference read50 read80)" != 0 ] || e2e_fail "the panel looks the same at 50 and at 80"

# The wheel over the icon moves the open panel as a read of the new level would.
e2e_hover_icon
e2e_clear_calls
xdotool click 4
e2e_poll 20 e2e_write_count_is 1 || e2e_fail "no write from the wheel over the icon"
e2e_expect "written by a notch over the icon" 90 "$(e2e_writes)"
e2e_move_to 5 5
sleep 0.5
picture wheel90
hide_panel
show_panel 90 read90
e2e_expect "pixels between the panel after the notch and after a read of 90" 0 \
    "$(e2e_difference wheel90 read90)"

# Two instances, as hybrid graphics gives: reads and writes use the last one enumerated, and a
# change of the other one moves nothing.
other='DISPLAY\INACTIVE\0'
hide_panel
e2e_config "panel 20 $other" "panel 50 $E2E_PANEL"
show_panel 50 two50
e2e_clear_events
e2e_config "panel 90 $other" "panel 50 $E2E_PANEL"
e2e_poll 10 grep -qF "OnObjectReady Brightness 90 $other" "$E2E_STANDIN/events.log" ||
    e2e_fail "no event of the other instance: $(e2e_events)"
e2e_poll 10 grep -q '^OnObjectReady handled' "$E2E_STANDIN/events.log" ||
    e2e_fail "the other instance's event was not handled: $(e2e_events)"
sleep 0.5
picture other90
e2e_expect "pixels between the panel before and after the other instance's event" 0 \
    "$(e2e_difference two50 other90)"

# Fast input while WMI's events lag behind: the event of a write that comes after the next
# write does not pull the slider back, so the next step counts from where the slider stands.
# The events come 3 s after their changes; the two writes are 2 s apart, and the third step
# comes between their events.
hide_panel
e2e_config "panel 50 $E2E_PANEL" "events late 3000"
show_panel 50 late50
# Without a window manager the keyboard goes where the focus was put last: to the panel, as
# showing it does on Windows.
xdotool windowfocus --sync "$(e2e_visible "Lumeno Tray")"
e2e_clear_calls
e2e_clear_events
handled() { grep -c '^OnObjectReady handled' "$E2E_STANDIN/events.log" || true; }
handled_some() { [ "$(handled)" -ge 1 ]; }
xdotool key Right
e2e_poll 10 grep -q "I4REF:60 " "$E2E_STANDIN/calls.log" || e2e_fail "no write of 60"
sleep 2
xdotool key Right
e2e_poll 10 grep -q "I4REF:70 " "$E2E_STANDIN/calls.log" || e2e_fail "no write of 70"
[ "$(handled)" == 0 ] || e2e_fail "the event of 60 came before the write of 70: nothing was late"
e2e_poll 10 handled_some || e2e_fail "no event of the write of 60: $(e2e_events)"
xdotool key Right
e2e_poll 10 e2e_write_count_is 3 || e2e_fail "no third write: $(e2e_writes | tr '\n' ' ')"
[ "$(handled)" == 1 ] || e2e_fail "the event of 70 came before the third step: it was not between"
e2e_expect "levels written by three steps, the first one's event coming after the second" \
    "60 70 80" "$(e2e_writes | tr '\n' ' ' | sed 's/ $//')"
e2e_move_to 5 5
e2e_config "panel 80 $E2E_PANEL"

# A resume reads an open panel again, once for each of the two messages; a hidden one not.
# Columns: panel shown?, event, reads expected.
while read -r shown event reads; do
    if [ "$shown" == hidden ] && e2e_visible_one "Lumeno Tray"; then
        hide_panel
    fi
    e2e_poll 15 calls_settled
    e2e_clear_calls
    e2e_expect "broadcast of $event" sent "$(e2e_resume "$event")"
    sleep 1
    e2e_expect "reads after resume event $event, panel $shown" "$reads" \
        "$(grep -c '^CurrentBrightness ' "$E2E_STANDIN/calls.log" || true)"
done <<'RESUME'
shown 18 1
shown 7 1
hidden 18 0
RESUME

# WMI refusing the query (as Wine's own WMI does): no report, the panel reads as before, and
# nothing is held to cancel.
e2e_config "panel 40 $E2E_PANEL" 'fail ExecNotificationQueryAsync Not supported.'
e2e_clear_events
show_panel 40 refused40
no_report "the query refused"
e2e_expect "the refused query" 'ExecNotificationQueryAsync method DISPATCH BSTR:"SELECT * FROM WmiMonitorBrightnessEvent" BSTR:"WQL" -> DISP_E_EXCEPTION "Not supported."' \
    "$(e2e_events | grep '^ExecNotificationQueryAsync')"
hide_panel
e2e_expect "a cancel without a query" "" "$(e2e_events | grep '^Cancel')"

# Without the scripting sink, as Wine ships: the same. The system's colours changed meanwhile
# (a black window colour, red window text): the panel draws its title in the window-text
# colour and keeps its own white bands, unless high contrast is on, which gives the bands the
# window colour. (Wine 8 refuses to switch high contrast on, and a Wine process keeps the
# colours it started with, so the colours are set before the program starts.)
e2e_open_menu && e2e_choose Exit
e2e_poll 30 e2e_ended "$E2E_PID" || e2e_fail "the program did not end"
timeout 60 wine reg delete 'HKCR\WbemScripting.SWbemSink' /f </dev/null >/dev/null 2>&1
contrast=$(e2e_syscolors highcontrast on)
echo "$contrast"
e2e_expect "system colours set" set "$(e2e_syscolors window=000000 windowtext=ff0000)"
e2e_config "panel 30 $E2E_PANEL"
e2e_clear_events
e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon without the sink"
show_panel 30 nosink30
no_report "no sink"
e2e_expect "subscription calls without the sink" "" "$(e2e_events)"
# panel_area NAME LEFT TOP WIDTH HEIGHT: that part of the panel's client, in design pixels.
panel_area() {
    local w h border
    read -r _ _ w h < <(e2e_window_geometry "$(e2e_visible "Lumeno Tray")")
    border=$(((w - 209) / 2))
    e2e_picture "$1" "$(e2e_visible "Lumeno Tray")" "$4x$5+$((border + $2))+$((h - 134 - border + $3))"
}
panel_area title 56 16 97 13
(($(e2e_colour_count title '#FF0000') >= 10)) || e2e_fail "the title is not in the window-text colour"
panel_area band 4 91 200 4
if [ "$contrast" == "high contrast on" ]; then
    e2e_expect "band pixels in the window colour" 800 "$(e2e_colour_count band '#000000')"
else
    e2e_expect "band pixels in the panel's own white" 800 "$(e2e_colour_count band '#FFFFFF')"
fi
hide_panel

e2e_finish
