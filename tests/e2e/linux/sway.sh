#!/usr/bin/env bash
# The icon in a Wayland session: swaybar on headless sway with Xwayland. sway runs as the test
# user, in private mount and network namespaces with a /tmp of their own, so that display :0
# (its lock file, its sockets) is ours whatever else runs on the machine. The program starts
# with WAYLAND_DISPLAY and DISPLAY set and no platform chosen (Qt's Wayland plugin installed),
# and runs through Xwayland. Its item registers with swaybar's watcher, tells the level before
# anything is asked, follows a change made elsewhere and takes Scroll. The headless seat has no
# pointer, so the host's clicks are its calls: Activate shows the panel and ContextMenu the menu,
# both as X windows. X clients cannot see swaybar (a layer surface): the program takes the bar
# from Activate's point and asks for the place just above it, but sway centres floating X
# windows whatever they ask: the program moves it over sway's IPC, in X pixels, with the output
# and Qt both scaled 2x. The panel takes the arrow keys and hides when another window gets
# the focus. After swaybar restarts the item is back, and Exit in the dbusmenu ends the
# program. Stopping sway and the bus ends the whole session: nothing of the test user outlives
# the test. A checkout or build that lies below the machine's /tmp stays reachable there.
if [ -z "${H_IN_NAMESPACES:-}" ]; then
    exec env H_IN_NAMESPACES=1 unshare -m -n bash "$0" "$@"
fi
# What the test reads and writes outside its own folder, resolved while the machine's /tmp is
# still in place.
kept=()
for path in "$0" "${LUMENO_PROGRAM:-}" "${LUMENO_PLUGINS:-}" "${LUMENO_UEVENT:-}" \
    "${LUMENO_ARTIFACTS:-}"; do
    [ -n "$path" ] && kept+=("$(realpath -m "$path")")
done
exec {machine_tmp}</tmp
mount -t tmpfs -o mode=1777 none /tmp
mkdir -m 1777 /tmp/.X11-unix
# Each top folder below /tmp that holds one of those is bound back from the machine's /tmp,
# reached through the descriptor (mount must not resolve that path: it would land in the new
# /tmp).
for path in "${kept[@]}"; do
    [[ "$path" == /tmp/?* ]] || continue
    top=${path#/tmp/}
    top=${top%%/*}
    mountpoint -q "/tmp/$top" && continue
    if [ -d "/proc/$$/fd/$machine_tmp/$top" ]; then mkdir -p "/tmp/$top"; else touch "/tmp/$top"; fi
    mount --no-canonicalize --bind "/proc/$$/fd/$machine_tmp/$top" "/tmp/$top"
done
exec {machine_tmp}<&-
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/session.sh"

ip link set lo up 2>/dev/null || true
# setpriv execs the command, so that a background start's $! is the command itself.
readonly AS_USER=(setpriv --reuid="$H_USER_ID" --regid="$H_USER_ID" --clear-groups --)
as_user() { "${AS_USER[@]}" "$@"; }

readonly SWAY_RUN=$H_TMP/sway-run
mkdir -p "$SWAY_RUN"
chown "$H_USER_ID:$H_USER_ID" "$SWAY_RUN"
chmod 700 "$SWAY_RUN"
H_SESSION_BUS=$SWAY_RUN/bus  # where the test user may make it
cat >"$H_TMP/sway.conf" <<'CONF'
xwayland enable
output HEADLESS-1 mode 2560x1440 scale 2
bar {
    position bottom
    status_command echo lumeno-e2e
    tray_output *
}
CONF
chmod 644 "$H_TMP/sway.conf"
# The session bus only lets its own user in: it runs as the test user, like everything on it.
mkdir -p "$H_TMP/session-bus-conf"
h_session_bus_conf "$H_TMP/session-bus-conf/bus.conf" "$H_SESSION_BUS"
"${AS_USER[@]}" dbus-daemon --nofork --nopidfile --config-file="$H_TMP/session-bus-conf/bus.conf" \
    >"$H_TMP/session-bus.log" 2>&1 &
bus_pid=$!
H_PIDS+=($bus_pid)
h_poll 20 "the session bus socket" test -S "$H_SESSION_BUS"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS"
XDG_RUNTIME_DIR=$SWAY_RUN HOME=$SWAY_RUN WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 "${AS_USER[@]}" sway -c "$H_TMP/sway.conf" \
    >"$H_TMP/sway.log" 2>&1 &
sway_pid=$!
H_PIDS+=($sway_pid)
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
        sed -n 's/.*string "\([^"/@]*\).*/\1/p' || true
}
swaybar_has_item() { [ -n "$(host_items)" ]; }
panel_window() { sway_windows | grep '^Lumeno Tray ' | head -n1; }
panel_shown() { [ -n "$(panel_window)" ]; }

readonly DEV=acpi_video0 MAX=937
h_fake_device $DEV $MAX 469
chown "$H_USER_ID" "$H_TMP/backlight/$DEV/brightness"  # no logind here: the user writes it
# As sway starts the programs of its session: SWAYSOCK names its IPC socket.
# The output is scaled 2x; sway shows X windows in its layout's units, one X pixel each. The
# user scales Qt programs too (QT_SCALE_FACTOR), so that Qt's coordinates are half the X pixels.
h_start_program --user "$(h_session_env)" WAYLAND_DISPLAY="$WAYLAND" XDG_SESSION_TYPE=wayland \
    SWAYSOCK="$(ls "$SWAY_RUN"/sway-ipc.*)" QT_QPA_PLATFORM= QT_SCALE_FACTOR=2
h_poll 20 "swaybar to hold our item" swaybar_has_item
item=$(host_items)
h_ok "item $item registered with swaybar"
tooltip_is() { [ "$(as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" tooltip)" = "Brightness: $1%" ]; }
tooltip_is 50 || h_fail "tooltip before any call: not the level of 50 %"
h_ok "the tooltip tells the level before any call"
# Scroll as a Qt host sends it (120 a notch); headless sway has no pointer for swaybar's own.
as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" call Scroll 120 vertical
h_poll 5 "Scroll up to brighten to 60 %" h_raw_is $DEV 562
h_poll 5 "the tooltip at 60 %" tooltip_is 60
h_set_raw $DEV 469  # 50 %, as the brightness keys would set it
h_send_uevent change /devices/pci0000:00/0000:00:02.0/backlight/$DEV backlight SOURCE=hotkey
h_poll 5 "the tooltip to follow a change made elsewhere" tooltip_is 50
h_ok "Scroll writes a step; a change made elsewhere reaches the tooltip"

read -r _ _ ow oh <<<"$(swaymsg_tree | "$H_PYTHON" -c 'import json,sys; r=json.load(sys.stdin)["rect"]; print(r["x"], r["y"], r["width"], r["height"])')"
# The bar's top edge: where the workspace, which sway keeps clear of it, ends.
bar_top=$(swaymsg_tree | "$H_PYTHON" -c '
import json, sys
def walk(node):
    if node.get("type") == "workspace" and node.get("name") == "1":
        print(node["rect"]["y"] + node["rect"]["height"])
    for child in node.get("nodes", []):
        walk(child)
walk(json.load(sys.stdin))')
((bar_top > oh - 60 && bar_top < oh)) || h_fail "no bar at the bottom: workspace ends at $bar_top of $oh"
# swaybar reports a click in the middle of a bottom bar this far up from the output's edge.
readonly AX=640 AY=$((oh - (oh - bar_top) / 2))
as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" call Activate $AX $AY
h_poll 10 "the panel after Activate" panel_shown
read -r _ _ shell px py pw ph <<<"$(panel_window)"
h_expect_eq "the panel's window kind (Xwayland, not a Wayland client)" xwayland "$shell"
((px >= 0 && py >= 0 && px + pw <= ow && py + ph <= oh)) ||
    h_fail "the panel is not fully on screen: $px $py $pw $ph in ${ow}x$oh"
h_ok "panel shown through Xwayland, fully on screen at $px,$py"
# Where the program asked for it (the size hints' position), before sway centred it.
panel_id=$(as_user xdotool search --onlyvisible --name '^Lumeno Tray$' | head -n1)
read -r ax ay <<<"$(as_user xprop -id "$panel_id" WM_NORMAL_HINTS |
    sed -n 's/.*user specified location: \([0-9-]*\), \([0-9-]*\).*/\1 \2/p')"
h_log "bar from $bar_top, Activate at $AX,$AY: the panel asked for $ax,$ay, sway shows it at $px,$py"
((ay + ph <= bar_top && ay + ph >= bar_top - 10)) ||
    h_fail "the panel asked for its bottom edge at $((ay + ph)), not just above the bar at $bar_top"
((ax <= AX && AX < ax + pw && ax >= 0 && ay >= 0 && ax + pw <= ow)) ||
    h_fail "the panel asked for $ax,$ay: not over Activate's x $AX, or not fully on the output"
h_ok "the program asks for the place just above the bar, over the icon"
panel_where_asked() {
    local x y
    read -r _ _ _ x y _ _ <<<"$(panel_window)"
    [ "$x" = "$ax" ] && [ "$y" = "$ay" ]
}
h_poll 5 "sway to put the panel where the program asked ($ax,$ay), not centred" panel_where_asked
h_ok "sway shows the panel where the program placed it"
h_expect_eq "tooltip after Activate" "Brightness: 50%" \
    "$(as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" tooltip)"
as_user xdotool key Right
h_poll 5 "the arrow key to brighten to 60 %" h_raw_is $DEV "$(h_raw_for_level 60 $MAX)"
h_ok "the panel takes the arrow keys"
# sway focuses a new window when it maps it: the panel hides.
as_user xmessage -name other-program "another program" >"$H_TMP/xmessage.log" 2>&1 &
other_pid=$!
H_PIDS+=($other_pid)
h_poll 10 "the panel to hide when another window gets the focus" eval '! panel_shown'
h_ok "the panel hides when another window gets the focus"
h_stop_pid "$other_pid"

as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" call ContextMenu 640 700
h_poll 10 "the menu as an X popup" eval \
    'as_user xdotool search --onlyvisible --name "^Lumeno Tray menu\$" >/dev/null'
sway_windows | grep -q 'Lumeno Tray menu' && h_fail "the menu became a window sway manages"
h_ok "the menu is a popup, not a managed window"
as_user xdotool key Escape

# sway's reload ends swaybar and starts a new one: the item registers with its new watcher.
XDG_RUNTIME_DIR=$SWAY_RUN as_user swaymsg -s "$(ls "$SWAY_RUN"/sway-ipc.*)" reload >/dev/null
h_poll 20 "the item back with the restarted swaybar" swaybar_has_item
item=$(host_items)
h_ok "item $item registered again after swaybar restarted"

as_user "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$item" click 10
h_wait_exit "$H_PID" 10 || h_fail "the program still runs after Exit"
h_expect_eq "exit code after Exit" 0 "$H_RC"

# Processes of the test user in this test's namespaces (sway, swaybar, Xwayland, the bus, the
# program), as "PID command".
session_processes() {
    local ns proc
    ns=$(readlink /proc/$$/ns/mnt)
    for proc in /proc/[0-9]*; do
        [ "$(stat -c %u "$proc" 2>/dev/null)" = "$H_USER_ID" ] || continue
        [ "$(readlink "$proc/ns/mnt" 2>/dev/null)" = "$ns" ] || continue
        h_alive "${proc#/proc/}" && echo "${proc#/proc/} $(tr '\0' ' ' <"$proc/cmdline")"
    done
    return 0
}
no_session_processes() { [ -z "$(session_processes)" ]; }
h_stop_pid "$sway_pid"
h_stop_pid "$bus_pid"
deadline=$((SECONDS + 10))
until no_session_processes; do
    ((SECONDS < deadline)) || h_fail "left running after sway and the bus stopped: $(session_processes)"
    sleep 0.2
done
h_ok "sway, swaybar, Xwayland and the bus all ended"
