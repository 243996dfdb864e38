#!/usr/bin/env bash
# The panel in GNOME Shell with the AppIndicator extension, on X11 (argument x11) or on Wayland
# (wayland, the program through Xwayland), driven through the shell's own input devices as a
# user drives it. The extension opens the item's menu on a single click and sends Activate
# only on a double click.
#
# "Lumeno" chosen from the shell's menu before the shell ever gave a point opens the panel at
# the status area's end of the top bar. The shown panel takes the arrow keys and its own
# clicks, and hides on a press on the bare desktop, on the shell's bar and on our icon (which
# then opens no menu: the press goes no further), and on Escape; clicking or focusing does
# not move GNOME's focus there, so none of these hid it by deactivation.
[ "${1:-}" != wayland ] || [ -n "${H_IN_NAMESPACES:-}" ] ||
    exec env H_IN_NAMESPACES=1 unshare -m -n bash "$0" "$@"
readonly KIND=${1:?x11 or wayland}
H_TEST_NAME=gnome-panel-$KIND
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/desktops.sh"

readonly DEV=acpi_video0 MAX=937
h_fake_device $DEV $MAX 469  # 50 %
h_gnome_session "$KIND"
h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
h_poll 30 "our item with the watcher" h_has_our_item
h_poll 30 "our icon in the top bar" h_gnome_icon_shown
read -r ix iy <<<"$(h_gnome_icon_centre)"
h_ok "icon in the top bar at $ix,$iy"

# The shell's menu of an indicator that is open, as "label of its first item".
h_open_menu() {
    h_shell eval "(() => { for (const i of Object.values(imports.ui.main.panel.statusArea))
        if (i && i.menu && i.menu.isOpen) return i.menu._getMenuItems()[0].label.text;
        return ''; })()" | tr -d '"'
}
h_menu_open() { [ -n "$(h_open_menu)" ]; }
h_menu_closed() { [ -z "$(h_open_menu)" ]; }

h_show_by_double_click() {
    h_shell move "$ix" "$iy"
    h_shell click 1 2
    h_poll 10 "the panel after a double click on the icon" h_panel_shown
}

# The window manager gives the shown panel the keyboard a moment after mapping it.
h_panel_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(h_panel)" ]; }

# ---- "Lumeno" from the shell's menu, chosen with the keys while the pointer rests far from
# the icon: the shell has given no point for the icon yet.
h_shell move "$ix" "$iy"
h_shell click 1
h_poll 10 "the shell's menu for our icon" h_menu_open
h_expect_eq "the menu's first item" Lumeno "$(h_open_menu)"
h_shell move 100 600
h_shell key Down
h_shell key Return
h_poll 10 "the panel after choosing Lumeno" h_panel_shown
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
read -r wx wy ww wh <<<"$(h_workarea)"
h_expect_eq "panel's top (5 px below the top bar)" $((wy + 5)) "$py"
h_expect_eq "panel's right edge (the status area's end of the bar)" $((wx + ww)) $((px + pw))
h_screenshot "gnome-panel-$KIND-lumeno"

# ---- the panel's keys and its own clicks.
h_poll 10 "the panel to have the keyboard" h_panel_focused
h_shell key Right
h_poll 5 "the Right key to write 60 %" h_raw_is $DEV "$(h_raw_for_level 60 $MAX)"
read -r bx by <<<"$(h_panel_point 188 72)"
h_shell move "$bx" "$by"
h_shell click 1
h_poll 5 "the brighten button to write 70 %" h_raw_is $DEV "$(h_raw_for_level 70 $MAX)"
h_panel_shown || h_fail "a click on the panel's own button hid it"
h_ok "the panel takes the arrow keys and its own clicks"

# ---- presses outside the panel, and Escape, hide it; none writes anything.
check_hides() {  # what press-x press-y | what key KEY
    local what=$1
    if [ "$2" = key ]; then
        h_shell key "$3"
    else
        h_shell move "$2" "$3"
        h_shell click 1
    fi
    h_poll 10 "the panel to hide on $what" h_panel_hidden
    h_ok "$what hides the panel"
    h_expect_eq "raw value after $what" "$(h_raw_for_level 70 $MAX)" "$(h_raw $DEV)"
}
check_hides "a press on the bare desktop" 600 400
h_show_by_double_click
check_hides "a press on the shell's bar" $((H_SCREEN_W / 4)) 12
h_show_by_double_click
h_poll 10 "the panel to have the keyboard" h_panel_focused
check_hides "Escape" key Escape
h_show_by_double_click
check_hides "a press on our icon" "$ix" "$iy"
sleep 1  # the shell opens its menu on the click's release, if the press reached it
h_menu_closed || h_fail "the press that hid the panel also opened the shell's menu"
h_ok "the press on the icon that hid the panel went no further"
h_panel_hidden || h_fail "the panel came back after the press on the icon"
h_alive "$H_PID" || h_fail "the program ended"
