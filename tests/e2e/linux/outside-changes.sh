#!/usr/bin/env bash
# Changes made elsewhere reach the tooltip and the open panel, and nothing is written back: a
# uevent of the backlight class and logind's PrepareForSleep(false) each make the program read
# the level afresh. Without such an event nothing is read (no polling), and an event of another
# subsystem reads nothing either.
#
# A fake backlight on tmpfs has no kernel device to raise a uevent, so the test sends one as the
# kernel does: a uevent-format datagram to group 1 of NETLINK_KOBJECT_UEVENT, in a network
# namespace of the program's own, which the program joins through the very socket it uses on a
# laptop. The program runs as an unprivileged user: joining the kernel's group needs no
# privilege. Its writes go through the stand-in logind, which logs every one.
source "$(dirname "$0")/harness.sh"

readonly DEV=acpi_video0 MAX=937
readonly DEVPATH=/devices/pci0000:00/0000:00:02.0/backlight/$DEV
h_desktop
h_start_logind
h_fake_device $DEV $MAX 281  # 30 %, root's file: the test user can read it, not write it
h_park_pointer
H_PRIVATE_NETWORK=1
h_start_and_dock --user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"

brightness_keys() { h_send_uevent change "$DEVPATH" backlight SOURCE=hotkey; }
set_brightness() { grep -c '^SetBrightness ' "$H_LOGIND_LOG" || true; }
panel_level() { h_probe_state '\|Lumeno Tray\|label=' | grep -o 'label=([0-9]*%)'; }
panel_shows() { [ "$(panel_level)" = "label=($1%)" ]; }

# ---- the tooltip, shown and left alone: the pointer rests, so no hover reads.
h_expect_eq "tooltip at the start" "Brightness: 30%" "$(h_hover_tooltip)"
h_set_raw $DEV 656  # 70 %, as another program would set it
h_send_uevent add /devices/virtual/net/veth0 net
sleep 1.5  # a poll or a read on any uevent would show now
h_visible 'Brightness: 30%' || h_fail "the tooltip changed with no backlight event"
h_ok "no read without an event of the backlight class"
brightness_keys
h_poll 5 "the tooltip to show 70 %" h_visible 'Brightness: 70%'
h_ok "a backlight uevent updates the shown tooltip"
h_park_pointer
h_poll 10 "the tooltip to go" h_absent "$h_tooltip_re"

# ---- the open panel follows too.
read -r cx cy <<<"$(h_icon_centre)"
h_move "$cx" "$cy"
h_click 1
h_poll 10 "the panel" h_panel_shown
h_poll 10 "the panel at 70 %" panel_shows 70
h_park_pointer
h_set_raw $DEV 843  # 90 %
brightness_keys
h_poll 5 "the panel to show 90 %" panel_shows 90
h_expect_eq "raw value after the panel followed" 843 "$(h_raw $DEV)"

# ---- waking from sleep: logind's signal reads again; going to sleep does not.
h_set_raw $DEV 187  # 20 %, as firmware may leave it after resume
h_prepare_for_sleep true
sleep 1
panel_shows 90 || h_fail "PrepareForSleep(true) read the level: $(panel_level)"
h_prepare_for_sleep false
h_poll 5 "the panel to show 20 % after wake-up" panel_shows 20
h_ok "PrepareForSleep(false) reads the level again"

# ---- the program's own change, reported back as the kernel would, writes nothing more.
h_expect_eq "writes so far" 0 "$(set_brightness)"
h_click_panel 188 72  # brighten: 20 % -> 30 %
h_poll 10 "logind to set 30 %" h_raw_is $DEV 281
brightness_keys
sleep 1
h_expect_eq "writes after the program's own change came back" 1 "$(set_brightness)"
panel_shows 30 || h_fail "the panel left 30 %: $(panel_level)"
h_expect_eq "raw value" 281 "$(h_raw $DEV)"
grep -q '^show|QMessageBox' "$H_PROBE" && h_fail "an error report: $(grep QMessageBox "$H_PROBE")"
h_ok "reports of changes write nothing back"
