#!/usr/bin/env bash
# While a modal window of the program is open (About), the icon refuses its menu and its
# double click, but pointer movements still refresh the level and a single left click still
# opens and closes the panel.
#
# Qt's own modality would swallow the icon window's input, since the icon is an ordinary window
# of the application: this guards the program's own modality for About.
source "$(dirname "$0")/harness.sh"

readonly DEV=intel_backlight
h_desktop
h_fake_device $DEV 1200 600
h_park_pointer
h_start_and_dock

read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 3
h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
h_key a
h_poll 10 "the About window" h_visible About

# A double click does nothing while About is open.
h_move "$cx" "$cy"
xdotool click --repeat 2 --delay 80 1
sleep 1.5  # beyond the double-click time
h_panel_hidden || h_fail "a double click opened the panel while About is open"
h_visible About || h_fail "About closed on a double click on the icon"
h_ok "a double click does nothing while About is open"

# Movements over the icon still read the backlight.
h_set_raw $DEV 840
h_expect_eq "tooltip while About is open" "Brightness: 70%" "$(h_hover_tooltip)"

# A single left click still opens the panel, and a second one closes it.
h_click 1
h_poll 10 "the panel from a left click while About is open" h_panel_shown
h_visible About || h_fail "About closed when the panel opened"
h_click 1
h_poll 10 "the panel to close on a second click while About is open" h_panel_hidden
h_ok "a left click opens and closes the panel while About is open"
