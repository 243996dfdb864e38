#!/usr/bin/env bash
# The display commands reach the desktop the program runs on. Stand-ins for the GNOME, Plasma
# and freedesktop services on a private session bus log every call; the X server (Xvfb) has
# no DPMS, as a Wayland session's Xwayland has none.
#   Turn off Monitor: Mutter's PowerSaveMode, else Plasma's "Turn Off Screen" shortcut; with
#     neither and no DPMS, an error report instead of a dark screen; a service that is not
#     running is never started by the bus for it.
#   Screen Saver: org.freedesktop.ScreenSaver, else GNOME's, else the X server's, silently.
#   Change Screen Saver: the settings of the desktop XDG_CURRENT_DESKTOP names.
source "$(dirname "$0")/harness.sh"

h_desktop
h_start_session_bus
h_fake_device intel_backlight 937 469
# Settings programs that only log how they were started.
fakebin=$H_TMP/fakebin started=$H_TMP/started.txt
mkdir -p "$fakebin"
for program in cinnamon-settings mate-screensaver-preferences gnome-control-center; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$program" "$started" >"$fakebin/$program"
    chmod 755 "$fakebin/$program"
done
# Were Mutter's name activatable, the bus would start this for a call that asked it to.
printf '[D-BUS Service]\nName=org.gnome.Mutter.DisplayConfig\nExec=/bin/sh -c "echo activated >>%s"\n' \
    "$H_DESKTOP_LOG" >"$H_SESSION_SERVICES/org.gnome.Mutter.DisplayConfig.service"
h_park_pointer
h_start_and_dock DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS" PATH="$fakebin:/usr/bin:/bin"

choose() {  # access key of a menu item
    local cx cy
    read -r cx cy <<<"$(h_icon_centre)"
    h_move "$cx" "$cy"
    h_click 3
    h_poll 10 "the tray menu" h_visible 'Lumeno Tray menu'
    h_key "$1"
    h_poll 10 "the menu to close" h_absent 'Lumeno Tray menu'
}
calls() { cat "$H_DESKTOP_LOG"; }
calls_are() { [ "$(calls)" = "$1" ]; }
no_error_box() {
    sleep 1  # a report would be up by now
    h_error_box_gone || h_fail "an error report after $1: $(tail -n1 "$H_PROBE")"
}

# ---- nothing on the bus and no DPMS: Turn off Monitor says so; Screen Saver falls to X.
mark=$(h_probe_mark)
choose t
h_expect_error_report "$mark" "The monitor cannot be turned off here: neither the desktop nor the X server offers a way that moving the mouse undoes."
choose s
no_error_box "Screen Saver with X's screen saver"
h_expect_eq "calls with no services (none started by the bus)" "" "$(calls)"

# ---- freedesktop's screen saver; one that refuses gives way to GNOME's.
h_start_desktop_service freedesktop-screensaver
choose s
h_poll 10 "SetActive on org.freedesktop.ScreenSaver" calls_are \
    "freedesktop-screensaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.SetActive true"
h_stop_pid "$H_SERVICE_PID"
: >"$H_DESKTOP_LOG"
h_start_desktop_service freedesktop-screensaver refuse
h_start_desktop_service gnome-screensaver
choose s
h_poll 10 "SetActive on GNOME's after freedesktop's refused" calls_are \
    "freedesktop-screensaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.SetActive true
gnome-screensaver /org/gnome/ScreenSaver org.gnome.ScreenSaver.SetActive true"
no_error_box "Screen Saver through the bus"

# ---- GNOME: Mutter's power-save mode.
: >"$H_DESKTOP_LOG"
h_start_desktop_service mutter
mutter=$H_SERVICE_PID
choose t
h_poll 10 "PowerSaveMode set to off" calls_are \
    "mutter /org/gnome/Mutter/DisplayConfig org.freedesktop.DBus.Properties.Set org.gnome.Mutter.DisplayConfig PowerSaveMode 3"
no_error_box "Turn off Monitor through Mutter"

# ---- Plasma: powerdevil's shortcut, here from the panel's button, which hides the panel.
h_stop_pid "$mutter"
: >"$H_DESKTOP_LOG"
h_start_desktop_service kglobalaccel
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
h_click_panel 191 115  # the turn-off-monitor button
h_poll 10 "invokeShortcut on powerdevil" calls_are \
    "kglobalaccel /component/org_kde_powerdevil org.kde.kglobalaccel.Component.invokeShortcut Turn Off Screen"
h_poll 10 "the panel to hide" h_panel_hidden
no_error_box "Turn off Monitor through kglobalaccel"

# ---- Change Screen Saver: with no desktop named, the first of the usual ones installed;
# in Cinnamon (XDG_CURRENT_DESKTOP), Cinnamon's page although the others are installed too.
choose c
h_poll 10 "the settings program" test -s "$started"
h_expect_eq "settings started with no desktop named" "gnome-control-center screen" "$(cat "$started")"
h_stop_pid "$H_PID"
: >"$started"
h_start_and_dock DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS" \
    XDG_CURRENT_DESKTOP=X-Cinnamon PATH="$fakebin:/usr/bin:/bin"
choose c
h_poll 10 "the settings program" test -s "$started"
h_expect_eq "settings started in Cinnamon" "cinnamon-settings screensaver" "$(cat "$started")"
