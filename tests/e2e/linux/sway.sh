#!/usr/bin/env bash
# The icon in a Wayland session: swaybar on headless sway with Xwayland. sway runs as the test
# user, in private mount and network namespaces so that display :0 is ours. The program starts
# with WAYLAND_DISPLAY and DISPLAY set and no platform chosen (Qt's Wayland plugin installed),
# and runs through Xwayland. Its item registers with swaybar's watcher. The headless seat has no
# pointer, so the host's clicks are its calls: Activate shows the panel and ContextMenu the menu,
# both as X windows, and Exit in the dbusmenu ends the program.
if [ -z "${H_IN_NAMESPACES:-}" ]; then
    exec env H_IN_NAMESPACES=1 unshare -m -n bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"

mount -t tmpfs none /tmp/.X11-unix
chmod 1777 /tmp/.X11-unix
ip link set lo up 2>/dev/null || true
as_user() { setpriv --reuid="$H_USER_ID" --regid="$H_USER_ID" --clear-groups -- "$@"; }

readonly SWAY_RUN=$H_TMP/sway-run
mkdir -p "$SWAY_RUN"
chown "$H_USER_ID:$H_USER_ID" "$SWAY_RUN"
chmod 700 "$SWAY_RUN"
H_SESSION_BUS=$SWAY_RUN/bus  # where the test user may make it
cat >"$H_TMP/sway.conf" <<'CONF'
xwayland enable
bar {
    position bottom
    status_command echo lumeno-e2e
    tray_output *
}
CONF
chmod 644 "$H_TMP/sway.conf"
# The session bus only lets its own user in: it runs as the test user, like everything on it.
as_user dbus-daemon --session --nofork --nopidfile --address="unix:path=$H_SESSION_BUS" \
    >"$H_TMP/session-bus.log" 2>&1 &
H_PIDS+=($!)
h_poll 20 "the session bus socket" test -S "$H_SESSION_BUS"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS"
XDG_RUNTIME_DIR=$SWAY_RUN HOME=$SWAY_RUN WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 as_user sway -c "$H_TMP/sway.conf" \
    >"$H_TMP/sway.log" 2>&1 &
H_PIDS+=($!)
h_poll 30 "sway's Wayland socket" eval 'ls "$SWAY_RUN" | grep -q "^wayland-[0-9]*$"'
h_poll 30 "Xwayland's display :0" test -S /tmp/.X11-unix/X0
h_poll 30 "swaybar's watcher" as_user dbus-send --session --print-reply \
    --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher
readonly WAYLAND=$SWAY_RUN/$(ls "$SWAY_RUN" | grep '^wayland-[0-9]*$' | head -n1)
export DISPLAY=:0
swaymsg_tree() { XDG_RUNTIME_DIR=$SWAY_RUN as_user swaymsg -s "$(ls "$SWAY_RUN"/sway-ipc.*)" -t get_tree; }
# "name shell x y width height" of each window sway manages.
sway_windows() {
    swaymsg_tree | "$H_PYTHON" -c '
import json, sys
def walk(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        if child.get("type") in ("con", "floating_con") and child.get("name"):
            r = child["rect"]
            print(child["name"], child.get("shell"), r["x"], r["y"], r["width"], r["height"])
        walk(child)
walk(json.load(sys.stdin))'
}
host_items() {
    as_user dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
        /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null |
        sed -n 's/.*string "\([^"/]*\).*/\1/p' | grep '^org.kde.StatusNotifierItem-' || true
}
swaybar_has_item() { [ -n "$(host_items)" ]; }
panel_window() { sway_windows | grep '^Lumeno Tray ' | head -n1; }
panel_shown() { [ -n "$(panel_window)" ]; }

readonly DEV=acpi_video0 MAX=937
h_fake_device $DEV $MAX 469
h_start_program --user "$(h_session_env)" WAYLAND_DISPLAY="$WAYLAND" XDG_SESSION_TYPE=wayland \
    QT_QPA_PLATFORM=
h_poll 20 "swaybar to hold our item" swaybar_has_item
item=$(host_items)
h_ok "item $item registered with swaybar"

as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" call Activate 640 710
h_poll 10 "the panel after Activate" panel_shown
read -r _ _ shell px py pw ph <<<"$(panel_window)"
h_expect_eq "the panel's window kind (Xwayland, not a Wayland client)" xwayland "$shell"
read -r _ _ ow oh <<<"$(swaymsg_tree | "$H_PYTHON" -c 'import json,sys; r=json.load(sys.stdin)["rect"]; print(r["x"], r["y"], r["width"], r["height"])')"
((px >= 0 && py >= 0 && px + pw <= ow && py + ph <= oh)) ||
    h_fail "the panel is not fully on screen: $px $py $pw $ph in ${ow}x$oh"
h_ok "panel shown through Xwayland, fully on screen at $px,$py"
h_expect_eq "tooltip after Activate" "Brightness: 50%" \
    "$(as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" tooltip)"

as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" call ContextMenu 640 700
h_poll 10 "the menu as an X popup" eval \
    'as_user xdotool search --onlyvisible --name "^Lumeno Tray menu\$" >/dev/null'
sway_windows | grep -q 'Lumeno Tray menu' && h_fail "the menu became a window sway manages"
h_ok "the menu is a popup, not a managed window"
as_user xdotool key Escape

as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" click 10
h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit"
h_expect_eq "exit code after Exit" 0 "$H_RC"
