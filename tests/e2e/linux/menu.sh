#!/usr/bin/env bash
# The tray menu: its items and access keys, "Auto Start" writing and removing the autostart
# entry (in $XDG_CONFIG_HOME, or ~/.config without it), "About" as a modal window that closes
# when another program is activated, the default item, "Exit", and the icon coming back when
# the tray host restarts.
source "$(dirname "$0")/harness.sh"

h_desktop
h_start_other_window
h_fake_device intel_backlight 1200 600
h_park_pointer
config=$H_TMP/xdg-config
mkdir -p "$config"
h_start_and_dock XDG_CONFIG_HOME="$config"
entry=$config/autostart/lumeno-tray.desktop
default_entry=$H_TMP/home-root/.config/autostart/lumeno-tray.desktop

menu_item() {  # checked? -> the probe line of the whole menu
    local auto="A&uto Start[checkable]"
    [ "$1" = checked ] && auto+="[checked]"
    echo "show|QMenu|Lumeno Tray menu|&Lumeno[default][bold]|&About|-|&Turn off Monitor|&Screen Saver|&Change Screen Saver|-|$auto|-|&Exit"
}

# Right click on the icon; waits for the menu and checks its items.
open_menu() {  # checked|unchecked
    local cx cy mark
    read -r cx cy <<<"$(h_icon_centre)"
    h_move "$cx" "$cy"
    mark=$(h_probe_mark)
    h_click 3
    h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
    h_poll 5 "the menu in the probe" h_probe_seen "$mark" '^show\|QMenu\|'
    h_expect_eq "menu items" "$(menu_item "$1")" "$(h_probe_after "$mark" '^show\|QMenu\|')"
}

# Guards a race seen under load: while the menu is open the other program stays the active
# window; choosing the item closes the menu and the focus goes back to that program. That
# deactivation may reach the program after About is up, and must not close it.
wait_about() {  # probe mark before choosing About
    local deadline=$((SECONDS + 10))
    until h_visible About; do
        if ((SECONDS >= deadline)); then
            h_probe_seen "$1" '^show\|QDialog\|About\|' &&
                h_fail "About was shown and closed by itself after it was chosen from the menu"
            h_fail "no About window"
        fi
        sleep 0.1
    done
}

choose() {  # access key
    h_key "$1"
    h_poll 10 "the menu to close" h_absent 'Lumeno Tray menu'
}

exec_line() { grep -E '^Exec=' "$1" || true; }

# ---- Auto Start, in the configured folder.
open_menu unchecked
read -r mx my mw mh <<<"$(h_geometry "$(h_find_one 'Lumeno Tray menu')")"
read -r cx cy <<<"$(h_icon_centre)"
# At the pointer, left edge first; with no room below it opens upwards.
h_expect_eq "menu left edge" "$cx" "$mx"
((my + mh <= cy)) || h_fail "the menu does not open above the pointer: $my+$mh, pointer at $cy"
h_screenshot menu "${mw}x${mh}+${mx}+${my}"
choose u
h_poll 5 "the autostart entry" test -f "$entry"
h_expect_eq "autostart Exec line" "Exec=$(readlink -f "$LUMENO_PROGRAM")" "$(exec_line "$entry")"
grep -qx 'Type=Application' "$entry" || h_fail "the autostart entry is no application: $(cat "$entry")"
[ ! -e "$default_entry" ] || h_fail "an entry in ~/.config although XDG_CONFIG_HOME is set"
open_menu checked
choose u
h_poll 5 "the autostart entry to go" test ! -e "$entry"
# A folder where the entry belongs: off, and turning on says why it cannot.
mkdir "$entry"
open_menu unchecked
mark=$(h_probe_mark)
choose u
h_expect_error_report "$mark" "Auto Start cannot be turned on: '$entry' is a folder; remove or rename it."
rmdir "$entry"
# An entry written by someone else counts whatever it starts, and a click removes it.
mkdir -p "$config/autostart"
printf '[Desktop Entry]\nType=Application\nName=Lumeno Tray\nExec=/opt/elsewhere/lumeno-tray\n' >"$entry"
open_menu checked
choose u
h_poll 5 "the foreign autostart entry to go" test ! -e "$entry"
# An entry a desktop's session settings unticked is off; a click makes it an enabled entry.
printf '[Desktop Entry]\nType=Application\nName=Lumeno Tray\nExec=/opt/elsewhere/lumeno-tray\nHidden=true\n' >"$entry"
open_menu unchecked
choose u
h_poll 5 "an enabled autostart entry" grep -qx 'X-GNOME-Autostart-enabled=true' "$entry"
h_expect_eq "autostart Exec line after an unticked entry" "Exec=$(readlink -f "$LUMENO_PROGRAM")" "$(exec_line "$entry")"
if grep -q '^Hidden' "$entry"; then h_fail "the entry stays hidden: $(cat "$entry")"; fi
open_menu checked
choose u
h_poll 5 "the autostart entry to go" test ! -e "$entry"
open_menu unchecked
h_key Escape
h_poll 10 "the menu to close" h_absent 'Lumeno Tray menu'
h_ok "Auto Start adds and removes $entry, also one it did not write, and enables an unticked one"

# ---- About: fixed texts, modal (no menu meanwhile), closed by activating another program.
open_menu unchecked
mark=$(h_probe_mark)
choose a
wait_about "$mark"
about=$(h_find_one About)
h_poll 5 "the About window in the probe" h_probe_seen "$mark" '\|About\|'
line=$(h_probe_after "$mark" '\|About\|')
for text in "Lumeno Tray" "Version 1.0" "05/Sep/2011" "Author Lumeno Software" ; do
    [[ "$line" == *"|label=$text"* ]] || h_fail "About lacks '$text': $line"
done
h_ok "About shows title, version, date and author"
read -r ax ay aw ah <<<"$(h_geometry "$about")"
h_expect_eq "About client size" "362x194" "${aw}x${ah}"
# A fixed dialog frame: the window manager may close and move it, not resize or maximise it.
hints=$(xprop -id "$about" WM_NORMAL_HINTS)
[[ "$hints" == *"minimum size: 362 by 194"* && "$hints" == *"maximum size: 362 by 194"* ]] ||
    h_fail "About is resizable: $hints"
actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || h_fail "About cannot be closed: $actions"
for action in MINIMIZE MAXIMIZE RESIZE FULLSCREEN; do
    if [[ "$actions" == *_NET_WM_ACTION_$action* ]]; then
        h_fail "About offers $action: $actions"
    fi
done
h_ok "About has a fixed size, can be closed, and cannot be minimised, maximised or made full screen"
# The whole window, frame included, is centred on the screen: the frame is what is seen.
about_framed() { xprop -id "$about" _NET_FRAME_EXTENTS | grep -q '= '; }
h_poll 5 "About's frame extents" about_framed
read -r fl fr ft fb <<<"$(xprop -id "$about" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')"
fw=$((aw + fl + fr)) fh=$((ah + ft + fb))
h_expect_eq "About's frame left edge (centred)" $(h_half $((H_SCREEN_W - fw))) $((ax - fl))
h_expect_eq "About's frame top edge (centred)" $(h_half $((H_SCREEN_H - fh))) $((ay - ft))
h_screenshot about "$((aw + 8))x$((ah + 30))+$((ax - 4))+$((ay - 26))"

read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
mark=$(h_probe_mark)
h_click 3
sleep 1  # the menu must not come: give it the time it would take
h_absent 'Lumeno Tray menu' || h_fail "the tray menu opened while About is shown"
h_probe_seen "$mark" '^show\|QMenu\|' && h_fail "the tray menu was shown while About is shown"
h_ok "no tray menu while About is shown"

h_click_other_window
h_poll 10 "About to close when another program is activated" h_absent About

# A fresh About each time; the window manager's close works too.
open_menu unchecked
mark=$(h_probe_mark)
choose a
wait_about "$mark"
xdotool windowactivate --sync "$(h_find_one About)" 2>/dev/null || true
h_key alt+F4
h_poll 10 "About to close with Alt+F4" h_absent About
h_ok "About closes by deactivation and by the window manager"

# ---- the default item opens the panel.
open_menu unchecked
choose l
h_poll 10 "the panel from the default item" h_panel_shown
h_click_other_window
h_poll 10 "the panel to hide" h_panel_hidden

# ---- Exit: icon gone, exit code 0, the autostart entry left as it was.
open_menu unchecked
choose u
h_poll 5 "the autostart entry" test -f "$entry"
first=$H_PID
open_menu checked
choose e
h_wait_exit "$first" 10 || h_fail "the program did not end after Exit"
h_expect_eq "exit code after Exit" 0 "$H_RC"
h_absent 'Lumeno Tray icon' || h_fail "the icon stayed after Exit"
[ -f "$entry" ] || h_fail "Exit removed the autostart entry"
h_ok "Exit ends with 0, removes the icon and keeps the autostart entry"

# ---- without XDG_CONFIG_HOME the entry goes to ~/.config/autostart; a program whose path
# holds a space is quoted in the Exec line.
spaced="$H_TMP/Lumeno Tray bin/lumeno-tray"
mkdir -p "$(dirname "$spaced")"
cp "$LUMENO_PROGRAM" "$spaced"
LUMENO_PROGRAM=$spaced h_start_and_dock
open_menu unchecked
choose u
h_poll 5 "the autostart entry in ~/.config" test -f "$default_entry"
h_expect_eq "autostart Exec line" "Exec=\"$spaced\"" "$(exec_line "$default_entry")"

# ---- the tray host restarts: the icon docks again and still works.
h_stop_tray_host
h_poll 10 "the icon to leave the stopped tray host" h_icon_undocked
h_start_tray_host
h_poll 20 "the icon to dock in the restarted tray host" h_icon_docked
h_expect_eq "tooltip after the tray host restarted" "Brightness: 50%" "$(h_hover_tooltip)"
open_menu checked
read -r mx my mw mh <<<"$(h_geometry "$(h_find_one 'Lumeno Tray menu')")"
h_move $((mx + 30)) $((my + mh - 10))  # the last item, "Exit", with the mouse
h_click 1
h_wait_exit "$H_PID" 10 || h_fail "the program did not end after clicking Exit"
h_expect_eq "exit code after clicking Exit" 0 "$H_RC"
