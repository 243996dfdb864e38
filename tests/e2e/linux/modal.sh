#!/usr/bin/env bash
# While a modal window of the program is open (About, the error report), the icon refuses its
# menu and its double click, but pointer movements still refresh the level and a single left
# click still opens and closes the panel, whose buttons then work. A panel already shown when
# such a window opens is disabled until it closes.
#
# Qt's own modality would swallow the icon window's input, since the icon is an ordinary window
# of the application: this guards the program's own modality.
source "$(dirname "$0")/harness.sh"

readonly DEV=intel_backlight
h_desktop
h_fake_device $DEV 1200 600
h_park_pointer
h_start_and_dock

read -r cx cy <<<"$(h_icon_centre)"

# The panel's buttons react: brighten writes the next step.
brighten_works() {  # raw value before, raw value expected after
    h_expect_eq "raw value before brighten" "$1" "$(h_raw $DEV)"
    h_click_panel 188 72
    h_poll 5 "brighten on the panel to write $2" h_raw_is $DEV "$2"
    h_ok "the panel's brighten button wrote $2"
}

# Inside a modal window: no menu on a right click, nothing on a double click.
menu_and_double_click_refused() {  # what is open
    local mark
    h_move "$cx" "$cy"
    mark=$(h_probe_mark)
    h_click 3
    sleep 1  # the menu must not come: give it the time it would take
    h_absent 'Lumeno Tray menu' || h_fail "the tray menu opened while $1 is open"
    h_probe_seen "$mark" '^show\|QMenu\|' && h_fail "the tray menu was shown while $1 is open"
    xdotool click --repeat 2 --delay 80 1
    sleep 1.5  # beyond the double-click time
    h_panel_hidden || h_fail "a double click opened the panel while $1 is open"
    h_ok "no menu and no double click while $1 is open"
}

# A single left click opens the panel, which works, and a second one closes it.
panel_works_inside() {  # what is open, command that tells it is open, raw before, raw after
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel from a left click while $1 is open" h_panel_shown
    "$2" || h_fail "$1 closed when the panel opened"
    brighten_works "$3" "$4"
    "$2" || h_fail "$1 closed when the panel's button was pressed"
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel to close on a second click while $1 is open" h_panel_hidden
    h_ok "a left click opens a working panel while $1 is open, and a second one closes it"
}

open_about() {
    h_move "$cx" "$cy"
    h_click 3
    h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
    h_key a
    h_poll 10 "the About window" h_visible About
}

about_open() { h_visible About; }

close_about() {
    xdotool windowactivate --sync "$(h_find_one About)" 2>/dev/null || true
    h_key alt+F4
    h_poll 10 "About to close" h_absent About
}

# ---- About, opened with the panel hidden.
open_about
menu_and_double_click_refused About
h_visible About || h_fail "About closed on a click on the icon"

# Movements over the icon still read the backlight.
h_set_raw $DEV 840
h_expect_eq "tooltip while About is open" "Brightness: 70%" "$(h_hover_tooltip)"

panel_works_inside About about_open 840 960  # 70 % -> 80 %
close_about

# ---- About, opened while the panel is shown: the panel is disabled until About closes.
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
open_about
h_panel_shown || h_fail "the panel hid when About opened from the menu"
h_click_panel 188 72
sleep 1  # a press that works would write at once
h_expect_eq "raw value after brighten on the panel disabled by About" 960 "$(h_raw $DEV)"
close_about
if h_panel_hidden; then  # the window manager may hand the focus elsewhere: show it again
    h_move "$cx" "$cy"
    h_click 1
    h_poll 10 "the panel" h_panel_shown
fi
brighten_works 960 1080  # 80 % -> 90 %: enabled again once About closed
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel to close" h_panel_hidden

# ---- the error report: the same modality as About.
h_set_raw $DEV garbage
h_park_pointer
mark=$(h_probe_mark)
h_hover_icon
h_poll 10 "the error report" h_probe_seen "$mark" '^show\|QMessageBox\|'
h_poll 10 "the error report's window" h_error_box_shown
h_set_raw $DEV 600
h_park_pointer
h_expect_eq "tooltip while the error report is open" "Brightness: 50%" "$(h_hover_tooltip)"
menu_and_double_click_refused "the error report"
panel_works_inside "the error report" h_error_box_shown 600 720  # 50 % -> 60 %
h_error_box_shown || h_fail "the error report closed while the panel was used"
xdotool windowactivate --sync "$(h_error_box)" 2>/dev/null || true
h_key Return
h_poll 10 "the error report to close" h_error_box_gone
h_alive "$H_PID" || h_fail "the program ended after the error report"
