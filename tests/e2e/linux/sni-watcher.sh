#!/usr/bin/env bash
# The icon as a StatusNotifierItem, against the test's own watcher: started before any tray it
# says so once through a desktop notification, docks in an XEmbed tray that starts later and
# moves to a StatusNotifierItem host that comes after that; its properties,
# tooltip, dbusmenu menu (marks read afresh, items run, the marks an item changed sent to
# hosts, unknown ids refused), Activate beside the icon's point, ContextMenu, Scroll in each
# host's units (told by the calling host's process); re-registration after the watcher
# restarts; moving between the XEmbed tray and a host without two icons at any time, also with
# a watcher that never says a host came; Exit from the host's menu.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"

readonly DEV=acpi_video0 MAX=937
h_start_display
h_start_wm
h_start_session_bus
h_start_notifications
h_fake_device $DEV $MAX 469  # 50 %
h_park_pointer
config=$H_TMP/xdg-config
mkdir -p "$config"
h_start_program "$(h_session_env)" XDG_CONFIG_HOME="$config"

# ---- no tray at all: the user is told once, after a few seconds, and the program keeps on.
h_poll 15 "the no-tray notification" grep -q '^notify ' "$H_NOTIFY_LOG"
h_expect_eq "no-tray notification" \
    "notify Lumeno Tray|Lumeno Tray is running|This desktop shows no notification area (system tray) yet. The brightness icon appears as soon as one starts." \
    "$(grep '^notify ' "$H_NOTIFY_LOG")"
h_alive "$H_PID" || h_fail "the program ended without a tray"

# ---- a Wayland session without Xwayland: a clear message, on stderr and on screen, and an end.
first=$H_PID
h_start_program "$(h_session_env)" DISPLAY= WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=
h_wait_exit "$H_PID" 10 || h_fail "the program without an X server still runs"
h_expect_eq "exit code without an X server" 1 "$H_RC"
readonly no_x="Lumeno Tray needs an X server, and this Wayland session offers none (DISPLAY is not set). Enable Xwayland in your desktop and start Lumeno Tray again."
h_expect_eq "stderr without an X server" "lumeno-tray: $no_x" "$(cat "$H_TMP/program-$H_RUN_COUNT.log")"
h_poll 5 "the notification without an X server" grep -q '^notify .*cannot start' "$H_NOTIFY_LOG"
h_expect_eq "notification without an X server" "notify Lumeno Tray|Lumeno Tray cannot start|$no_x" \
    "$(grep 'cannot start' "$H_NOTIFY_LOG")"
H_PID=$first

# ---- an XEmbed tray starts later: the icon docks in it.
h_start_tray_host
h_poll 10 "the icon to dock in the XEmbed tray" h_icon_docked

# ---- then a watcher with a host: the XEmbed icon is gone before the item registers.
mark=$(h_watcher_mark)
h_start_watcher --host
h_poll 10 "our item to register" h_watcher_seen "$mark" '^item-registered '
item=$(h_item_after "$mark")
h_expect_eq "XEmbed icon when the item registered" "item-registered $item xembed-icon=no" \
    "$(h_watcher_after "$mark" '^item-registered ')"
h_expect_eq "no-tray notifications in all" 1 "$(grep -c '^notify .*is running' "$H_NOTIFY_LOG")"

h_expect_eq "item properties" \
    "Id=lumeno-tray Title=Lumeno Tray Category=Hardware Status=Active ItemIsMenu=0 IconName= Menu=/MenuBar" \
    "$(h_item "$item" props)"
# Both sun images, whole and not blank.
pixmaps=$(h_item "$item" pixmaps)
[[ $pixmaps =~ ^16x16:1024:([0-9]+)\ 32x32:4096:([0-9]+)$ ]] &&
    ((BASH_REMATCH[1] > 50 && BASH_REMATCH[2] > 200)) ||
    h_fail "icon pixmaps: $pixmaps"
h_ok "icon pixmaps $pixmaps"

# ---- the menu a host draws: the core's items, access keys as underscores, the mark read afresh.
h_expect_eq "dbusmenu layout" \
    "1:_Lumeno|2:_About|3:-|4:_Turn off Monitor|5:_Screen Saver|6:_Change Screen Saver|7:-|8:A_uto Start[check=0]|9:-|10:_Exit" \
    "$(h_item "$item" menu)"
h_expect_eq "AboutToShow with nothing changed" False "$(h_item "$item" about-to-show)"
mkdir -p "$config/autostart"
printf '[Desktop Entry]\nType=Application\nName=Lumeno Tray\nExec=/usr/bin/lumeno-tray\n' \
    >"$config/autostart/lumeno-tray.desktop"
h_expect_eq "AboutToShow after auto-start was switched on elsewhere" True \
    "$(h_item "$item" about-to-show)"
h_expect_eq "Auto Start checked" "8:A_uto Start[check=1]" "$(h_item "$item" menu | cut -d'|' -f8)"
rm "$config/autostart/lumeno-tray.desktop"
h_expect_eq "AboutToShowGroup after it was switched off" "updates=[0] errors=[]" \
    "$(h_item "$item" group-about-to-show)"
# Choosing Auto Start runs the core's item: the entry is written.
h_expect_eq "EventGroup click on Auto Start" "errors=[]" "$(h_item "$item" group-click 8)"
h_poll 5 "the autostart entry" test -f "$config/autostart/lumeno-tray.desktop"
h_expect_eq "EventGroup click on an unknown id" "errors=[42]" "$(h_item "$item" group-click 42)"
h_expect_eq "Event on an unknown id" "error=com.canonical.dbusmenu.UnknownId" \
    "$(h_item "$item" click 42)"
# A host that keeps the menu reads the mark the item changed, with no AboutToShow.
h_poll 5 "the host's mark of Auto Start to follow the click" \
    eval '[ "$(h_item "$item" mark 8)" = 1 ]'
h_ok "the mark an item changed reaches hosts that do not ask"

# ---- Activate: the panel at the host's point, fully on screen; again: hidden. A host calls
# on a click, so the pointer is there.
readonly AX=1000 AY=760
mark=$(h_watcher_mark)
h_move $AX $AY
h_item "$item" call Activate $AX $AY
h_poll 10 "the panel after Activate" h_panel_shown
read -r px py pw ph <<<"$(h_geometry "$(h_panel)")"
read -r wx wy ww wh <<<"$(h_workarea)"
h_expect_eq "panel centred on Activate's point" $((AX - $(h_half "$pw"))) "$px"
h_expect_eq "panel bottom edge (5 px above the tray's strut)" $((wy + wh - 5)) $((py + ph))
# What taskbars and pagers read: no button for the panel.
state=$(xprop -id "$(h_panel)" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
    h_fail "the panel would get a taskbar button: $state"
h_ok "panel kept off the taskbar and pager"
((py >= 0 && py + ph <= H_SCREEN_H && px >= 0 && px + pw <= H_SCREEN_W)) ||
    h_fail "panel off screen: $px $py $pw $ph"
# The panel read the level, and the host was told the tooltip.
h_expect_eq "tooltip after Activate" "Brightness: 50%" "$(h_item "$item" tooltip)"
h_item "$item" call Activate $AX $AY
h_poll 10 "the panel to hide on a second Activate" h_panel_hidden

# ---- Scroll: one step a notch, partial notches added up, horizontal ignored.
check_scroll() {  # delta orientation expected-raw
    h_item "$item" call Scroll "$1" "$2"
    h_poll 5 "Scroll $1 $2 to write $3" h_raw_is $DEV "$3"
    h_ok "Scroll $1 $2 writes $3"
}
check_scroll() {  # [--as HOST] delta orientation expected-raw
    local as=()
    if [ "$1" = --as ]; then
        as=(--as "$2")
        shift 2
    fi
    h_item "${as[@]}" "$item" call Scroll "$1" "$2"
    h_poll 5 "Scroll $1 $2 ${as[*]} to write $3" h_raw_is $DEV "$3"
    h_ok "Scroll $1 $2 ${as[*]} writes $3"
}
check_scroll 120 vertical 562   # 60 %
check_scroll -240 vertical 375  # 40 %
# A Qt host's halves of a notch add up.
h_item --as plasmashell "$item" call Scroll 60 vertical
h_item --as plasmashell "$item" call Scroll 120 horizontal
sleep 0.5
h_expect_eq "raw value after half a notch and a horizontal notch" 375 "$(h_raw $DEV)"
check_scroll --as plasmashell 60 vertical 469  # the second half: 50 %
# GTK hosts and GNOME Shell count notches, up negative; an unknown host's small report is a
# notch as it comes.
check_scroll --as gnome-shell -1 vertical 562
check_scroll --as xfce4-panel 1 vertical 469
sleep 0.2  # the program takes one notch per notch time from a host counting notches
check_scroll 1 vertical 562
sleep 0.2
check_scroll -1 vertical 469
h_poll 5 "the tooltip to follow the wheel" h_watcher_seen 0 "^tooltip $item Brightness: 50%$"

# ---- SecondaryActivate is a middle click: nothing happens.
h_item "$item" call SecondaryActivate $AX $AY
sleep 1
h_panel_hidden || h_fail "SecondaryActivate showed the panel"

# ---- ContextMenu: answered at once (the call returns while the menu is still to come and
# stays open), our own menu at the point.
h_move 700 700
h_item "$item" call ContextMenu 700 700
h_poll 10 "the menu after ContextMenu" h_visible 'Lumeno Tray menu'
read -r mx my mw mh <<<"$(h_geometry "$(h_find_one 'Lumeno Tray menu')")"
h_expect_eq "menu left edge at ContextMenu's point" 700 "$mx"
h_key Escape
h_poll 10 "the menu to close" h_absent 'Lumeno Tray menu'

# ---- the watcher restarts: the icon registers again.
h_stop_watcher
mark=$(h_watcher_mark)
h_start_watcher --host
h_poll 10 "our item to register again" h_watcher_seen "$mark" '^item-registered '
item=$(h_item_after "$mark")

# ---- the host goes while the XEmbed tray is there: the icon moves to it; the item stays
# registered with the watcher, which shows nothing without a host.
mark=$(h_watcher_mark)
kill -USR2 "$H_WATCHER_PID"
h_poll 10 "the icon to dock in the XEmbed tray" h_icon_docked
h_watcher_seen "$mark" "^item-unregistered $item\$" && h_fail "the item left the watcher"
h_ok "host gone: XEmbed icon docked"
# ---- a host comes back and reads the item: the XEmbed icon goes.
mark=$(h_watcher_mark)
kill -USR1 "$H_WATCHER_PID"
h_poll 10 "the new host to read our item" h_watcher_seen "$mark" "^item-read $item\$"
h_poll 10 "the XEmbed icon to leave once a host shows the item" h_absent 'Lumeno Tray icon'
h_ok "host back: the item alone"

# ---- a watcher that says it has no host (kded5 before plasmashell): the item registers, the
# XEmbed icon stays while nobody reads the item, and goes once a host does.
h_stop_watcher
h_poll 10 "the icon to dock in the XEmbed tray without a watcher" h_icon_docked
mark=$(h_watcher_mark)
h_start_watcher
h_poll 10 "our item to register with the host-less watcher" h_watcher_seen "$mark" '^item-registered '
item=$(h_item_after "$mark")
sleep 4  # longer than the program waits for a host to read the item
h_icon_docked || h_fail "the XEmbed icon left though no host showed the item"
h_ok "no host read the item: the XEmbed icon stays"
kill -USR1 "$H_WATCHER_PID"
h_poll 10 "the host to read our item" h_watcher_seen "$mark" "^item-read $item\$"
h_poll 10 "the XEmbed icon to leave once a host shows the item" h_absent 'Lumeno Tray icon'
h_ok "a host came and read the item: the item alone"

# ---- Exit from the host's menu ends the program.
h_item "$item" click 10
h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit"
h_expect_eq "exit code after Exit" 0 "$H_RC"
h_poll 5 "the item to leave" h_watcher_seen "$mark" "^item-unregistered $item\$"
