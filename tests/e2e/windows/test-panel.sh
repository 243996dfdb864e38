#!/usr/bin/env bash
# The tray icon and the brightness panel against a display at 50 %: the pointer over the icon
# reads the level; a left click shows the panel beside the taskbar after the double-click time;
# the buttons, the keys and the wheel write the levels of the slider table; a second left click
# hides the panel, and so does Escape.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup panel

now_ms() { date +%s%3N; }
# n / 2 rounded half to even.
half() { local h=$(($1 / 2)); if (($1 % 2 != 0 && h % 2 != 0)); then h=$((h + 1)); fi; echo "$h"; }

# The log holds one or more complete reads of LEVEL and nothing else.
only_reads() {
    local calls count block
    calls=$(e2e_calls)
    count=$(echo "$calls" | grep -c .)
    ((count > 0 && count % 7 == 0)) || return 1
    block=$(e2e_read_calls "$1")
    [ "$calls" == "$(for _ in $(seq $((count / 7))); do echo "$block"; done)" ]
}

e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon"

# Pointer movement over the icon: each reported movement is one full read.
e2e_clear_calls
e2e_hover_icon
e2e_poll 15 only_reads 50 || e2e_fail "pointer over the icon: expected whole reads of 50, got:
$(e2e_calls)"
e2e_expect "no window after pointer movement" "" "$(program_windows)"

# Left click: the panel appears only after the double-click time (500 ms), centred on the
# click point beside the taskbar, and reads the level.
read -r cx cy < <(e2e_window_centre "$(e2e_icon)")
e2e_clear_calls
e2e_click_icon 1
clicked=$(now_ms) # the release has been sent: the panel must not appear for 500 ms
if ! e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
    e2e_fail "no panel after a left click"
    e2e_finish
fi
shown=$(now_ms)
((shown - clicked >= 350)) || e2e_fail "panel shown $((shown - clicked)) ms after the click"
echo "panel shown $((shown - clicked)) ms after the click"
e2e_poll 15 only_reads 50 || e2e_fail "showing the panel: expected whole reads of 50, got:
$(e2e_calls)"

read -r _ left top right bottom < <(e2e_window_rect "Lumeno Tray")
e2e_expect "panel left: centred on the click point" "$((cx - $(half $((right - left)))))" "$left"
# The taskbar as the program sees it decides the edge; the last edge test that fires wins.
read -r _ sw sh < <(e2e_taskbar_rect | grep '^screen')
if read -r _ tl tt tr tb < <(e2e_taskbar_rect | grep '^rect'); then
    edge=
    ((tr != sw)) && edge=Left
    ((tl != 0)) && edge=Right
    ((tb != sh)) && edge=Top
    ((tt != 0)) && edge=Bottom
    case $edge in
        Bottom) e2e_expect "panel top above a bottom taskbar" \
            "$((sh - (bottom - top) - (tb - tt + 5)))" "$top" ;;
        Top) e2e_expect "panel top below a top taskbar" "$((tb - tt + 5))" "$top" ;;
    esac
    echo "taskbar ($tl,$tt)-($tr,$tb) on edge '$edge'; panel ($left,$top)-($right,$bottom)"
fi

# Client origin: the X window is the client area inside a 1-pixel border.
read -r px py pw ph < <(e2e_window_geometry "$(e2e_visible "Lumeno Tray")")
border=$(((pw - 209) / 2))
ox=$((px + border)) oy=$((py + ph - 134 - border))
e2e_screenshot panel "$(e2e_visible "Lumeno Tray")"

# As Windows shows it (the prefix has Windows's colours and a font as wide as Segoe UI): the
# "Screen Saver" link in the system's link colour, and the whole title inside its label, its
# last letter clear of the label's edge. panel_area NAME LEFT TOP WIDTH HEIGHT: that part of
# the client, in design pixels.
panel_area() {
    e2e_picture "$1" "$(e2e_visible "Lumeno Tray")" "$4x$5+$((border + $2))+$((ph - 134 - border + $3))"
}
panel_area link 48 106 121 17
# Its letters, thin and smoothed, are blue: far more blue than red (the strip is 241 245 251).
blue=$(convert "$E2E_WORK/link.png" -fx '(b-r)>0.3' -format '%[fx:round(mean*w*h)]' info:)
((blue >= 40)) || e2e_fail "the link is not drawn in Windows's link colour 0 102 204: $blue blue pixels"
panel_area title 56 16 97 13
# The ink's box "WxH+X+Y": where the title's letters end.
ink=$(convert "$E2E_WORK/title.png" -colorspace Gray -threshold 60% -format '%@' info:)
ink_end=$((${ink%%x*} + $(echo "$ink" | cut -d+ -f2)))
((ink_end <= 95)) || e2e_fail "the title is cut at its label's edge: its letters reach $ink_end of 97"
echo "the title's letters end at $ink_end of 97"

# The buttons' tips, from the tooltip control made when the panel was first shown.
while read -r x y tip; do
    e2e_move_to $((ox + x)) $((oy + y))
    if e2e_poll 10 e2e_tip_shown "$tip"; then
        echo "ok: tip $tip"
    else
        e2e_fail "no tip \"$tip\" over the button at ($x,$y)"
    fi
done <<'TIPS'
188 72 Lighten
20 72 Dim
191 116 Turn off Monitor
TIPS

# expect_write DESCRIPTION LEVEL ACTION...: the action writes exactly one level.
expect_write() {
    local description=$1 level=$2 before
    shift 2
    before=$(e2e_writes | grep -c .)
    "$@"
    if e2e_poll 20 e2e_write_count_is $((before + 1)); then
        e2e_expect "$description" "$level" "$(e2e_writes | tail -n1)"
    else
        e2e_fail "$description: $(($(e2e_writes | grep -c .) - before)) writes instead of 1"
    fi
}

# Brighten: one change over two connections, 11 calls, and the display follows.
e2e_clear_calls
expect_write "brighten from 50" 60 e2e_click_at $((ox + 188)) $((oy + 72)) 1
e2e_expect "calls of the change" "$(e2e_change_calls "$E2E_PANEL" 60)" \
    "$(e2e_calls | grep -B10 -m1 '^WmiSetBrightness')"
e2e_expect "display after brighten" "panel 60 $E2E_PANEL" "$(head -n1 "$E2E_STANDIN/config.txt")"
expect_write "dim from 60" 50 e2e_click_at $((ox + 20)) $((oy + 72)) 1
# Pressing the thumb (the middle at position 5) and releasing writes the level once, and
# gives the slider the keyboard focus.
expect_write "thumb pressed and released" 50 e2e_click_at $((ox + 104)) $((oy + 72)) 1

# Keys, from position 5. Columns: key, level written.
while read -r key level; do
    expect_write "key $key" "$level" xdotool key "$key"
done <<'KEYS'
Right 60
Down 70
Left 60
Up 50
Next 100
Right 100
Prior 50
Prior 0
End 100
Home 0
Left 0
a 0
space 0
KEYS
# With Ctrl held a key writes nothing: the next write is the arrow's, and it is the only one.
xdotool key ctrl+a
expect_write "Right after ctrl+a" 10 xdotool key Right

# Wheel, three lines a notch, from position 8: away from the user (button 4) lowers.
while read -r key level; do
    expect_write "key $key on the way to 8" "$level" xdotool key "$key"
done <<'KEYS'
Home 0
Next 50
Right 60
Right 70
Right 80
KEYS
e2e_move_to $((ox + 104)) $((oy + 72))
while read -r button level; do
    expect_write "wheel button $button" "$level" xdotool click "$button"
done <<'WHEEL'
4 50
5 80
5 100
5 100
4 70
WHEEL

# A left click on the icon while the panel is shown hides it.
e2e_click_icon 1
e2e_poll 15 e2e_visible_none "Lumeno Tray" || e2e_fail "the panel stayed after a second click"
# The press made the shell active, which hid the panel at once; the click itself is reported
# only after the double-click time, and must not show it again.
sleep 2.5
e2e_visible_none "Lumeno Tray" || e2e_fail "the panel came back after the second click"

# Escape hides the open panel, as a flyout of the notification area does, and writes nothing.
e2e_click_icon 1
if e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
    written=$(e2e_writes | grep -c .)
    # Without a window manager the keyboard goes to the window under the pointer.
    read -r px py < <(e2e_window_centre "$(e2e_visible "Lumeno Tray")")
    e2e_move_to "$px" "$((py - 30))"
    xdotool key Escape
    e2e_poll 10 e2e_visible_none "Lumeno Tray" || e2e_fail "the panel stayed after Escape"
    e2e_expect "writes on Escape" "$written" "$(e2e_writes | grep -c .)"
else
    e2e_fail "no panel to press Escape on"
fi

# Shown again, it hides itself when another program becomes active.
e2e_click_icon 1
if e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
    panel=$(e2e_visible "Lumeno Tray")
    deactivated() {
        e2e_focus_elsewhere "$panel"
        e2e_poll 2 e2e_visible_none "Lumeno Tray"
    }
    e2e_poll 20 deactivated || e2e_fail "the panel stayed when another program became active"
else
    e2e_fail "no panel after a third click"
fi

e2e_finish
