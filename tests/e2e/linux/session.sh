# Session-bus pieces for the tray tests, sourced after harness.sh: a private session bus, the
# test's own StatusNotifierWatcher (sni/watcher.py), a stand-in notification service, and a
# host's view of our StatusNotifierItem (sni/item.py).

readonly H_SNI_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/sni" && pwd)
readonly H_PYTHON=/usr/bin/python3  # Debian's, which has python3-dbus and python3-gi
H_SESSION_BUS=$H_TMP/session-bus
H_WATCHER_LOG=$H_TMP/watcher-events.txt
H_NOTIFY_LOG=$H_TMP/notifications.txt
H_WATCHER_PID=""

# h_start_session_bus [SERVICE...]: the services it may start (see h_session_bus_conf; by
# default xfce4-panel's settings store) run with the environment this shell exports now.
h_start_session_bus() {
    local names=("$@")
    ((${#names[@]})) || names=(org.xfce.Xfconf)
    mkdir -p "$H_TMP/session-bus-conf"
    h_session_bus_conf "$H_TMP/session-bus-conf/bus.conf" "$H_SESSION_BUS" "${names[@]}"
    dbus-daemon --nofork --nopidfile --config-file="$H_TMP/session-bus-conf/bus.conf" \
        >"$H_TMP/session-bus.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the session bus socket" test -S "$H_SESSION_BUS"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS"
    : >"$H_WATCHER_LOG"
    : >"$H_NOTIFY_LOG"
}

# What the program needs to reach the session bus; give it to h_start_program.
h_session_env() { echo "DBUS_SESSION_BUS_ADDRESS=unix:path=$H_SESSION_BUS"; }

h_bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# Whether process PID has a connection to the session bus.
h_pid_on_bus() {
    local name
    for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames | sed -n 's/.*string "\(:[^"]*\)".*/\1/p'); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
            grep -qx "   uint32 $1" && return 0
    done
    return 1
}

h_start_watcher() {  # [--host]
    local mark
    mark=$(h_watcher_mark)
    "$H_PYTHON" "$H_SNI_TOOLS/watcher.py" "$H_WATCHER_LOG" "$@" >>"$H_TMP/watcher.log" 2>&1 &
    H_WATCHER_PID=$!
    H_PIDS+=($H_WATCHER_PID)
    h_poll 20 "the watcher to be ready" h_watcher_seen "$mark" '^watcher-ready$'
}

h_stop_watcher() {
    h_stop_pid "$H_WATCHER_PID"
    H_WATCHER_PID=""
}

h_watcher_mark() { wc -l <"$H_WATCHER_LOG"; }
h_watcher_after() { tail -n +$(($1 + 1)) "$H_WATCHER_LOG" | grep -E -- "$2" | tail -n1; }
h_watcher_seen() { [ -n "$(h_watcher_after "$1" "$2")" ]; }

h_start_notifications() {
    "$H_PYTHON" "$H_SNI_TOOLS/notifications.py" "$H_NOTIFY_LOG" >"$H_TMP/notifications.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the notification service" h_bus_has org.freedesktop.Notifications
}

# The bus name our item registered with after MARK.
h_item_after() { h_watcher_after "$1" '^item-registered ' | awk '{print $2}'; }

h_item() { timeout 15 "$H_PYTHON" "$H_SNI_TOOLS/item.py" "$@"; }

# Bus names of the items the session's watcher holds, whichever way it lists them (a bus name,
# with the object path after "/" or GNOME's "@").
h_watcher_items() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null |
        sed -n 's/.*string "\([^"]*\)".*/\1/p' | sed 's/[@/].*//' || true
}

# The bus name among the watcher's items that belongs to the program (H_PID), if any. Found by
# the connection's process, not by reading the item: a read is what tells the program that a
# host shows it.
h_our_item() {
    local name pid
    for name in $(h_watcher_items); do
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
            awk '/uint32/ {print $2}')
        if [ "$pid" = "$H_PID" ]; then
            echo "$name"
            return 0
        fi
    done
    return 0
}
h_has_our_item() { [ -n "$(h_our_item)" ]; }
