#!/usr/bin/env bash
# The icon and the panel: the tooltip follows the backlight on every hover, a left click shows
# the panel beside the tray host after the double-click time, the buttons, keys and wheel write
# the right raw values, a click on another program or on the bare desktop and Escape hide the
# panel, a second click on the icon hides it, and a double click runs the default item once;
# right after a press that hid the panel, the pointer moves and the wheel reaches the window under
# it at once, while that press, its release and a double click's second press do not.
source "$(dirname "$0")/harness.sh"

readonly DEV=acpi_video0 MAX=937  # raw values are not percent: 10 % is 94, 50 % is 469
h_desktop
h_start_other_window
h_fake_device $DEV $MAX 346  # 36.9 % reads as 37 %, which the panel shows as 40 %
h_park_pointer
h_start_and_dock

# ---- tooltip: each hover reads the backlight again; reading writes nothing.
h_expect_eq "tooltip at 37 %" "Brightness: 40%" "$(h_hover_tooltip)"
h_park_pointer
h_poll 10 "the tooltip to go" h_absent "$h_tooltip_re"
h_set_raw $DEV 656
h_expect_eq "tooltip after the backlight moved to 70 %" "Brightness: 70%" "$(h_hover_tooltip)"
h_expect_eq "raw value after hovering" 656 "$(h_raw $DEV)"
h_park_pointer
h_poll 10 "the tooltip to go" h_absent "$h_tooltip_re"

# ---- left click: the panel comes after the double-click time, beside the tray host.
h_set_raw $DEV 281  # 30 %
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
mark=$(h_probe_mark)
clicked=$(date +%s%N)
h_click 1
h_poll 10 "the panel after a left click" h_panel_shown
waited=$((($(date +%s%N) - clicked) / 1000000))
# The click is held back so that a double click can be told from it; appearing sooner
# would mean it was not.
((waited >= 300)) || h_fail "the panel appeared ${waited} ms after the click, before the double-click time"
h_ok "panel shown ${waited} ms after the click"
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
read -r wx wy ww wh <<<"$(h_workarea)"
h_expect_eq "panel bottom edge (5 px above the tray host's strut)" $((wy + wh - 5)) $((py + ph))
h_expect_eq "panel left edge (centred on the click)" $((cx - $(h_half "$pw"))) "$px"
h_expect_eq "panel texts after showing at 30 %" \
    "state|QWidget|Lumeno Tray|label=Screen Brightness|label=(30%)|label=Screen Saver" \
    "$(h_probe_state '\|Lumeno Tray\|')"
h_screenshot panel "${pw}x${ph}+${px}+${py}"

# ---- buttons: brighten and dim step by 10 % and write the raw value at once.
h_click_panel 188 72
h_poll 5 "brighten to 40 %" h_raw_is $DEV 375
h_click_panel 20 72
h_poll 5 "dim to 30 %" h_raw_is $DEV 281
h_click_panel 20 72
h_poll 5 "dim to 20 %" h_raw_is $DEV 187
h_ok "brighten and dim write 375, 281, 187"

# ---- keys on the slider, from 20 %. Before each key the file gets a value the program never
# writes, so that a key that writes the same level again is seen too.
readonly SENTINEL=5
check_key() {  # key expected-raw
    h_set_raw $DEV $SENTINEL
    h_key "$1"
    h_poll 5 "key $1 to write $2" h_raw_is $DEV "$2"
    h_ok "key $1 writes $2"
}
check_key Right 281       # 30 %
check_key Left 187        # 20 %
check_key Up 94           # up is one step down: 10 %
check_key Down 187        # 20 %
check_key Next 656        # Page Down: +5, 70 %
check_key Next 937        # clamped at 100 %, written again
check_key End 937
check_key Prior 469       # Page Up: -5, 50 % (468.5 rounds up)
check_key Home 0
check_key x 0             # any other key writes the current level again
check_key Right 94

# Ctrl with a letter writes nothing; a plain key after it shows the keys still arrive.
h_set_raw $DEV $SENTINEL
h_key ctrl+x
sleep 1
h_expect_eq "raw value after Ctrl+X" $SENTINEL "$(h_raw $DEV)"
check_key space 94

# ---- wheel over the slider: three steps per notch, away from the user is darker.
read -r sx sy <<<"$(h_panel_point 104 72)"
h_move "$sx" "$sy"
check_wheel() {  # button expected-raw
    h_set_raw $DEV $SENTINEL
    h_click "$1"
    h_poll 5 "wheel button $1 to write $2" h_raw_is $DEV "$2"
    h_ok "wheel button $1 writes $2"
}
check_wheel 4 0    # 1 - 3, clamped, written all the same
check_wheel 5 281  # 0 + 3
check_wheel 5 562  # 6
check_wheel 4 281  # 3

# ---- a short press on the track beside the thumb: one step toward the pointer.
h_set_raw $DEV $SENTINEL
h_click_panel 158 72  # right end of the track, the thumb being at 3 of 10
h_poll 5 "a press on the track to write 40 %" h_raw_is $DEV 375
sleep 0.7  # no repeat follows a released button
h_expect_eq "raw value after a press on the track" 375 "$(h_raw $DEV)"

# ---- dragging the thumb writes once, at the release. The thumb's centre for position p lies
# at 56 + 9.7 p in the layout: track inset 8 on both sides of the slider at 40, thumb 16 wide.
thumb_x() { echo $(((560 + 97 * $1 + 5) / 10)); }
h_set_raw $DEV $SENTINEL
read -r tx ty <<<"$(h_panel_point "$(thumb_x 4)" 72)"
h_move "$tx" "$ty"
xdotool mousedown 1
read -r tx ty <<<"$(h_panel_point "$(thumb_x 6)" 72)"
h_move "$tx" "$ty"
read -r tx ty <<<"$(h_panel_point "$(thumb_x 9)" 72)"
h_move "$tx" "$ty"
sleep 0.7  # a write during the drag would come now
h_expect_eq "raw value while dragging" $SENTINEL "$(h_raw $DEV)"
xdotool mouseup 1
h_poll 5 "the drag to write 90 % at the release" h_raw_is $DEV 843
# Pressing and releasing the thumb without moving writes the current level once more.
h_set_raw $DEV $SENTINEL
h_click 1
h_poll 5 "a click on the thumb to write 90 % again" h_raw_is $DEV 843
h_ok "a drag writes once, at the release"

# ---- a click on another program hides the panel; the click writes nothing.
h_set_raw $DEV 281
h_click_other_window
h_poll 10 "the panel to hide when another program is clicked" h_panel_hidden
h_expect_eq "raw value after hiding" 281 "$(h_raw $DEV)"

# ---- a press on the bare desktop hides the panel, though it moves no focus; so does Escape.
# Neither writes anything.
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel after a left click" h_panel_shown
h_move 600 300
h_click 1
h_poll 10 "the panel to hide on a press on the bare desktop" h_panel_hidden
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel after a left click" h_panel_shown
h_key Escape
h_poll 10 "the panel to hide on Escape" h_panel_hidden
h_expect_eq "raw value after the desktop press and Escape" 281 "$(h_raw $DEV)"

# ---- second left click on the icon hides the shown panel, and it stays hidden.
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel after a left click" h_panel_shown
h_click 1
h_poll 10 "the panel to hide on the second click" h_panel_hidden
sleep 1.5  # beyond the double-click time: a late click would show it again
h_panel_hidden || h_fail "the panel came back after the second click"
h_ok "a second click hides the panel"

# ---- a middle click changes nothing.
h_click_other_window
h_move "$cx" "$cy"
h_click 2
sleep 1.5  # beyond the double-click time, when a click would be reported
h_panel_hidden || h_fail "a middle click showed the panel"
h_expect_eq "raw value after a middle click" 281 "$(h_raw $DEV)"

# ---- double click: the default item once, so the panel opens and stays open.
xdotool click --repeat 2 --delay 80 1
h_poll 10 "the panel after a double click" h_panel_shown
sleep 1.5  # a click reported besides the double click would hide it again
h_panel_shown || h_fail "the panel did not stay open after a double click"
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
h_expect_eq "panel bottom edge after a double click" $((wy + wh - 5)) $((py + ph))
h_expect_eq "raw value after a double click" 281 "$(h_raw $DEV)"
h_alive "$H_PID" || h_fail "the program ended"

# ---- right after a press that hid the panel, a press elsewhere goes on where it was going:
# only a second press at the same place is held back (the end of a double click there). Here
# it lands on the other program's "okay" button, which ends that program.
read -r ox oy ow oh <<<"$(h_geometry "$(h_find_one 'other-program|xmessage')")"
h_move 600 300
h_click 1
h_poll 10 "the panel to hide on the press on the desktop" h_panel_hidden
xdotool mousemove $((ox + 20)) $((oy + oh - 12)) click 1
h_poll 10 "the quick second press to reach the other program's button" \
    h_absent 'other-program|xmessage'
h_ok "a press elsewhere right after the dismissing one goes on"

# ---- after a press that hid the panel the pointer never waits for the program, and the wheel
# is never taken: a notch at once reaches the window under the pointer. Neither the dismissing
# press nor its release reaches that window, nor the second press of a double click there. A
# window that records its button events stands in for another program.
stdbuf -oL xev -geometry 300x200+700+150 -name event-recorder -event button \
    >"$H_TMP/xev.log" 2>&1 &
H_PIDS+=($!)
h_poll 20 "the recording window" h_visible 'event-recorder'
read -r rx ry rw rh <<<"$(h_geometry "$(h_find_one 'event-recorder')")"
recorded() {  # ButtonPress|ButtonRelease button: how many the window got
    awk -v type="$1" -v button="button $2," '/^[A-Za-z]+ event/ {seen = $1}
        seen == type && index($0, button) {n++; seen = ""} END {print n + 0}' "$H_TMP/xev.log"
}
show_panel() {
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel after a left click" h_panel_shown
}
# What follows must come within the double-click time of the press that hid the panel, so the
# hiding is waited for without pauses.
panel_unmapped() { xwininfo -id "$1" | grep -q IsUnMapped; }
wait_unmapped() {
    local deadline=$((SECONDS + 10))
    until panel_unmapped "$1"; do
        ((SECONDS < deadline)) || h_fail "timed out waiting for the panel to hide"
    done
}
show_panel
panel=$(h_panel)
h_move $((rx + 100)) $((ry + 100))
h_click 1
wait_unmapped "$panel"
# One command: the pointer is asked where it is right after the notch and a movement.
at=$(xdotool click 4 mousemove $((rx + 150)) $((ry + 120)) getmouselocation)
h_expect_eq "the pointer moved at once after the notch" "x:$((rx + 150)) y:$((ry + 120))" \
    "$(echo "$at" | cut -d' ' -f1-2)"
h_poll 5 "the notch to reach the window under the pointer" \
    eval '[ "$(recorded ButtonPress 4)" = 1 ]'
h_expect_eq "presses of the dismissing button the window got" 0 "$(recorded ButtonPress 1)"
h_expect_eq "releases of the dismissing button the window got" 0 "$(recorded ButtonRelease 1)"
# A dismissing press held down: its release too stays away from the window, and once released
# the pointer is free and a notch goes on.
sleep 0.5  # past the double-click time of the last press
show_panel
panel=$(h_panel)
h_move $((rx + 100)) $((ry + 100))
xdotool mousedown 1
wait_unmapped "$panel"
xdotool mouseup 1
h_poll 5 "no grab of the pointer after the release" eval '! h_grabbed pointer'
h_click 4
h_poll 5 "a notch after the held press's release to reach the window" \
    eval '[ "$(recorded ButtonPress 4)" = 2 ]'
h_expect_eq "presses of the held button the window got" 0 "$(recorded ButtonPress 1)"
h_expect_eq "releases of the held button the window got" 0 "$(recorded ButtonRelease 1)"
# A double click there hides the panel, and the window gets neither of its presses.
sleep 0.5  # past the double-click time of the last press
show_panel
h_move $((rx + 100)) $((ry + 100))
xdotool click --repeat 2 --delay 80 1
h_poll 10 "a double click on the other window to hide the panel" h_panel_hidden
sleep 0.5  # a press let through would be recorded by now
h_expect_eq "presses of a double click that hid the panel the window got" 0 \
    "$(recorded ButtonPress 1)"
h_panel_hidden || h_fail "the double click that hid the panel showed it again"
h_ok "after a press that hid the panel: the wheel goes on, the double click does not"
