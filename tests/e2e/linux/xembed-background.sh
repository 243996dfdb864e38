#!/usr/bin/env bash
# The XEmbed icon in a tray that offers no 32-bit visual (trayer): around the sun it shows the
# tray's own background, as docked and again after the tray resized it, and after another
# program's icon docked and the tray moved ours.
source "$(dirname "$0")/harness.sh"

h_desktop
h_fake_device acpi_video0 937 469
h_park_pointer
h_start_and_dock

# The sun is drawn (its white heart in the middle of the icon), and the icon's top and bottom
# three rows, where the sun never reaches, are all of the colour the tray shows just above it.
background_is_trays() {
    local x y w h tray heart edges
    read -r x y w h <<<"$(h_geometry "$(h_icon_window)")"
    ((y - 1 >= H_SCREEN_H - 32)) || return 1
    import -display "$DISPLAY" -window root "$H_TMP/screen.png" 2>/dev/null || return 1
    tray=$(convert "$H_TMP/screen.png" -format "%[pixel:p{$x,$((y - 1))}]" info:)
    heart=$(convert "$H_TMP/screen.png" -crop "1x1+$((x + w / 2))+$((y + h / 2))" +repage \
        -colorspace Gray -format '%[fx:int(255 * p{0,0})]' info:)
    edges=$(convert "$H_TMP/screen.png" \( -clone 0 -crop "${w}x3+$x+$y" \) \
        \( -clone 0 -crop "${w}x3+$x+$((y + h - 3))" \) -delete 0 +repage -append \
        -unique-colors -format '%k %[pixel:p{0,0}]' info:)
    H_LAST_EDGES="tray $tray, the sun's heart $heart, the icon's edges: $edges"
    ((heart > 235)) && [ "$edges" = "1 $tray" ]
}

h_poll 10 "the tray's background around the docked sun" background_is_trays
h_ok "$H_LAST_EDGES"
read -r before _ <<<"$(h_geometry "$(h_icon_window)")"
/usr/bin/python3 "$(dirname "$0")/xembed/other-icon.py" >"$H_TMP/other-icon.log" 2>&1 &
H_PIDS+=($!)
moved() { read -r x _ <<<"$(h_geometry "$(h_icon_window)")"; [ "$x" != "$before" ]; }
h_poll 10 "the tray to move our icon as the other docks" moved
h_poll 10 "the tray's background around the sun at its new place" background_is_trays
h_ok "after the move: $H_LAST_EDGES"
h_screenshot xembed-background "80x32+$((before - 40))+$((H_SCREEN_H - 32))"
