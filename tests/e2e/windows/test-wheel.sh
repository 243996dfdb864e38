#!/usr/bin/env bash
# The wheel over the tray icon: one 10 % step per notch, away from the user brightening, each
# written at once; clamped at 0 and 100 with nothing written past the end. The low-level mouse
# hook is held only while the pointer is over the icon: it goes at once when the pointer is seen
# off the icon, and within the idle when it leaves unseen. With the panel hidden and the pointer
# away the program holds no hook, no timer and no event subscription.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup wheel

e2e_start_traced
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"
e2e_move_to 5 5
# The start's one timer (the search for monitors, half a second after the icon) ends by itself.
held_nothing() { [ "$(e2e_held)" == "hooks 0 timers 0" ]; }
e2e_poll 10 held_nothing
e2e_expect "held at start, the pointer away" "hooks 0 timers 0" "$(e2e_held)"

# expect_write DESCRIPTION LEVEL ACTION...: the action writes exactly that one level.
# expect_write DESCRIPTION - ACTION...: the action writes nothing (watched for 2 s).
expect_write() {
    local description=$1 level=$2 before
    shift 2
    before=$(e2e_writes | grep -c .)
    "$@"
    if [ "$level" == - ]; then
        sleep 2
        e2e_expect "$description: nothing written" "$before" "$(e2e_writes | grep -c .)"
    elif e2e_poll 20 e2e_write_count_is $((before + 1)); then
        e2e_expect "$description" "$level" "$(e2e_writes | tail -n1)"
    else
        e2e_fail "$description: $(($(e2e_writes | grep -c .) - before)) writes instead of 1"
    fi
}

# reads_level LEVEL: the pointer is brought over the icon and the level has been read.
reads_level() {
    e2e_config "panel $1 $E2E_PANEL"
    e2e_clear_calls
    e2e_hover_icon
    e2e_poll 15 grep -q "CurrentBrightness method|get -> $1" "$E2E_STANDIN/calls.log" ||
        e2e_fail "no read of $1 over the icon"
}

# Buttons 4 and 5 are one notch away from and towards the user. Columns: level read over the
# icon first (or -), button, level written (or - for none).
while read -r start button level; do
    if [ "$start" != - ]; then
        reads_level "$start"
        e2e_poll 10 e2e_held_is "hooks 1 timers 1" ||
            e2e_fail "over the icon at $start: $(e2e_held) instead of the hook and its idle timer"
    fi
    expect_write "notch $button from ${start/-/the level before}" "$level" xdotool click "$button"
done <<'NOTCHES'
50 4 60
- 4 70
- 5 60
90 4 100
- 4 -
- 5 90
10 5 0
- 5 -
- 4 10
NOTCHES

# The pointer leaves for a window the hook never sees (under Wine: any but Wine's own): the
# idle ends the hook within its 4 s.
e2e_move_to 5 5
left=$SECONDS
if e2e_poll 15 e2e_held_is "hooks 0 timers 0"; then
    echo "ok: the hook went $((SECONDS - left)) s after the pointer left"
else
    e2e_fail "after the pointer left the icon: $(e2e_held)"
fi
expect_write "a notch after the pointer left" - xdotool click 4

# Each visit holds one hook, whatever the movements on the icon.
installs() { grep -c 'SetWindowsHookExA(0000000e,' "$E2E_WORK/relay.log" || true; }
before=$(installs)
e2e_hover_icon
e2e_hover_icon
e2e_poll 10 e2e_held_is "hooks 1 timers 1" || e2e_fail "no hook on a second visit: $(e2e_held)"
e2e_expect "hooks taken on one visit" 1 "$(($(installs) - before))"
e2e_move_to 5 5
e2e_poll 15 e2e_held_is "hooks 0 timers 0" || e2e_fail "after the second visit: $(e2e_held)"

# Idle: the panel was never shown, so there was never a subscription either.
e2e_expect "subscription calls with the panel hidden" "" "$(e2e_events)"

# Seen leaving over one of Wine's own windows (the panel, shown by a click on the icon), the
# pointer is surely off the icon: the hook goes at once, long before the 4 s idle is over.
e2e_click_icon 1
if e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
    panel=$(e2e_visible "Lumeno Tray")
    read -r px py < <(e2e_window_centre "$panel")
    e2e_hover_icon
    e2e_poll 10 e2e_held_is "hooks 1 timers 1" || e2e_fail "no hook over the icon: $(e2e_held)"
    e2e_move_to "$px" "$py"
    e2e_poll 2 e2e_held_is "hooks 0 timers 0" ||
        e2e_fail "2 s after the pointer went over the panel: $(e2e_held)"
    deactivated() {
        e2e_focus_elsewhere "$panel"
        e2e_poll 2 e2e_visible_none "Lumeno Tray"
    }
    e2e_poll 20 deactivated || e2e_fail "the panel stayed when another program became active"
else
    e2e_fail "no panel after a click on the icon"
fi
e2e_move_to 5 5
# What the hiding itself starts settles within moments: the memory of a panel hidden by a press
# lasts the double-click time, and a subscription still being set up ends when that returns.
subscriptions_ended() {
    [ "$(e2e_events | grep -c '^Advise ->')" == "$(e2e_events | grep -c '^Unadvise .* -> ok$')" ]
}
e2e_poll 5 e2e_held_is "hooks 0 timers 0" || true
e2e_poll 5 subscriptions_ended || true
e2e_expect "held at the end, panel hidden, pointer away" "hooks 0 timers 0" "$(e2e_held)"
e2e_expect "subscriptions made and ended" "$(e2e_events | grep -c '^Advise ->')" \
    "$(e2e_events | grep -c '^Unadvise .* -> ok$')"

e2e_finish
