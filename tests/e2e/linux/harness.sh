# Shared harness of the Linux end-to-end tests; each test script sources it.
#
# It gives every test its own world: a virtual display (Xvfb), a window manager (openbox),
# an XEmbed tray host at the bottom edge (trayer, with a strut), a fake backlight tree that
# the program sees at /sys/class/backlight through a private mount namespace, its own HOME
# and XDG_RUNTIME_DIR, and, on request, a private system bus with a stand-in logind. Actions
# are sent one at a time with xdotool and outcomes are polled with a deadline.
#
# Environment from ctest: LUMENO_PROGRAM (the program), LUMENO_LOGIND (the stand-in logind),
# LUMENO_UEVENT (sends a uevent as the kernel does), LUMENO_DESKTOP (stand-ins for the desktops'
# display services), LUMENO_PLUGINS (the folder holding styles/ with the probe style),
# LUMENO_ARTIFACTS (where screenshots go).

set -euo pipefail

: "${LUMENO_PROGRAM:?path of lumeno-tray}"
: "${LUMENO_ARTIFACTS:=/tmp/lumeno-artifacts}"
: "${LUMENO_PLUGINS:?folder holding styles/liblumeno-e2e-probe.so}"
export NO_AT_BRIDGE=1

# A script that runs more than one test (one per argument) names each itself.
readonly H_TEST=${H_TEST:-$(basename "$0" .sh)}
# A test may set another screen size before sourcing this.
readonly H_SCREEN_W=${H_SCREEN_W:-1366} H_SCREEN_H=${H_SCREEN_H:-768}
readonly H_USER_ID=65534  # nobody: the bus daemon wants a user it can look up
H_TMP=$(mktemp -d /tmp/lumeno-e2e-"$H_TEST".XXXXXX)
chmod 755 "$H_TMP"
H_PIDS=()        # helpers to stop at the end, in start order
H_PROGRAM_PIDS=()  # program instances started by h_start_program
H_TRAYER_PID=""
H_PROBE=$H_TMP/probe.log  # what the probe style saw shown, one line per window
DISPLAY=""
mkdir -p "$LUMENO_ARTIFACTS"
rm -f "$LUMENO_ARTIFACTS/failure-$H_TEST.png"  # only this run's failure may leave one

h_log() { printf '[%s %s] %s\n' "$H_TEST" "$(date +%T.%N | cut -c1-12)" "$*"; }
h_ok() { h_log "ok: $*"; }

# Stops one process that is our child: TERM, a short grace, then KILL; always reaped.
h_stop_pid() {
    local pid=$1 i
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 30; i++)); do
        h_alive "$pid" || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

h_cleanup() {
    set +e
    local i
    for pid in "${H_PROGRAM_PIDS[@]}"; do h_stop_pid "$pid"; done
    for ((i = ${#H_PIDS[@]} - 1; i >= 0; i--)); do h_stop_pid "${H_PIDS[i]}"; done
    rm -rf "$H_TMP" 2>/dev/null
    return 0
}
trap h_cleanup EXIT
trap 'exit 143' TERM INT

# Ends the test with its cleanup before ctest's own timeout would kill it without one.
# Its sleep is stopped with it, so nothing is left holding ctest's output open.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "${H_TIME_LIMIT:-300}" &
    sleeper=$!
    wait "$sleeper" && kill -TERM $$
) >/dev/null 2>&1 &
H_PIDS+=($!)

# X clients that could hang on a stuck server get a time limit: the watchdog's signal would
# wait for a hanging foreground command.
xdotool() { timeout 15 "$(type -P xdotool)" "$@"; }
xprop() { timeout 10 "$(type -P xprop)" "$@"; }
xwininfo() { timeout 10 "$(type -P xwininfo)" "$@"; }
import() { timeout 20 "$(type -P import)" "$@"; }
dbus-send() { timeout 10 "$(type -P dbus-send)" "$@"; }

# Alive and not a zombie (PID 1 here does not reap, so kill -0 is not enough).
h_alive() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

h_screenshot() {  # name [geometry WxH+X+Y]
    local file="$LUMENO_ARTIFACTS/$1.png"
    if [ -n "${2:-}" ]; then
        import -display "$DISPLAY" -window root -crop "$2" +repage "$file" 2>/dev/null || true
    else
        import -display "$DISPLAY" -window root "$file" 2>/dev/null || true
    fi
    h_log "screenshot $file"
}

h_fail() {
    h_log "FAIL: $*" >&2
    if [ -n "$DISPLAY" ]; then
        h_screenshot "failure-$H_TEST" >&2
        echo "----- active window: $(xdotool getactivewindow getwindowname 2>&1)" >&2
        echo "----- visible windows:" >&2
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "$id $(xdotool getwindowname "$id" 2>/dev/null) $(h_geometry "$id")" >&2
        done
    fi
    for f in "$H_TMP"/*.log; do
        [ -s "$f" ] || continue
        echo "----- $(basename "$f")" >&2
        tail -n 40 "$f" >&2
    done
    exit 1
}

# h_poll SECONDS DESCRIPTION COMMAND...: runs COMMAND every 0.1 s until it succeeds.
h_poll() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            h_fail "timed out after ${seconds}s waiting for: $what"
        fi
        sleep 0.1
    done
}

h_expect_eq() {  # what expected actual
    if [ "$2" != "$3" ]; then
        h_fail "$1: expected '$2', got '$3'"
    fi
    h_ok "$1 = '$3'"
}

# ---------------------------------------------------------------- display and desktop

h_start_display() {
    local numfile=$H_TMP/display-number
    Xvfb -displayfd 9 -screen 0 "${H_SCREEN_W}x${H_SCREEN_H}x24" -nolisten tcp -ac -noreset \
        9>"$numfile" >"$H_TMP/xvfb.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "Xvfb to report its display" grep -q '^[0-9]' "$numfile"
    DISPLAY=:$(head -n1 "$numfile")
    export DISPLAY
    h_log "display $DISPLAY"
}

h_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

h_start_wm() {
    openbox --sm-disable >"$H_TMP/openbox.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "openbox to manage the screen" h_wm_running
}

# _NET_WORKAREA of desktop 0 as "X Y W H".
h_workarea() {
    xprop -root _NET_WORKAREA | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}

h_strut_applied() {
    local wa
    wa=$(h_workarea)
    [ -n "$wa" ] && [ "$(echo "$wa" | awk '{print $4}')" -lt "$H_SCREEN_H" ]
}

# Under load a trayer was once seen whose strut never reached the work area; a second one
# then did. So it gets three tries.
h_start_tray_host() {
    local try i
    for try in 1 2 3; do
        trayer --SetDockType true --SetPartialStrut true --edge bottom --align center \
            --widthtype request --height 32 --transparent false --tint 0x404040 \
            >>"$H_TMP/trayer.log" 2>&1 &
        H_TRAYER_PID=$!
        H_PIDS+=($H_TRAYER_PID)
        for ((i = 0; i < 100; i++)); do
            h_strut_applied && return 0
            sleep 0.1
        done
        h_log "trayer's strut did not reach the work area (try $try)"
        h_stop_tray_host
    done
    h_fail "no tray host with a strut"
}

h_stop_tray_host() {
    h_stop_pid "$H_TRAYER_PID"
    H_TRAYER_PID=""
H_PROBE=$H_TMP/probe.log  # what the probe style saw shown, one line per window
}

h_desktop() {
    h_start_display
    h_start_wm
    h_start_tray_host
}

# Another program's window to click on, so that the program loses activation.
h_start_other_window() {
    xmessage -geometry +60+60 -name other-program "another program" \
        >"$H_TMP/xmessage.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the other program's window" h_visible 'other-program|xmessage'
}

h_click_other_window() {
    local id x y w h
    id=$(h_find_one 'other-program|xmessage')
    read -r x y w h <<<"$(h_geometry "$id")"
    h_move $((x + 10)) $((y + h / 2))
    h_click 1
}

# ---------------------------------------------------------------- windows and input

# Window ids whose WM_NAME matches the extended regex exactly, viewable ones only. A window
# destroyed while xdotool looks (a tooltip that closes) ends its search with an X error and no
# ids, which is no answer: the search is made again, and without an answer h_find fails.
h_find() {
    local out try
    for ((try = 0; try < 20; try++)); do
        out=$(xdotool search --onlyvisible --name "^($1)\$" 2>&1) || true
        if [[ "$out" != *"X Error"* ]]; then
            grep -E '^[0-9]+$' <<<"$out" || true
            return 0
        fi
    done
    echo "h_find: every search for '$1' met an X error" >&2
    return 1
}
h_find_one() { h_find "$1" | head -n1; }
h_visible() { [ -n "$(h_find "$1")" ]; }
h_absent() {
    local ids
    ids=$(h_find "$1") && [ -z "$ids" ]
}

# Geometry of a window as "X Y W H", X and Y absolute on the screen.
h_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {print x, y, w, h}'
}

h_icon_window() { h_find_one 'Lumeno Tray icon'; }

# How many connections to the X server the process PID holds, as the server counts them.
h_x_connections() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/x-connections.py" "$1"; }

# Some client holds the keyboard (or pointer) grab, as an open menu does.
h_grabbed() { timeout 10 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/x-grabbed.py" "$1"; }

# The icon is docked when its window is viewable inside trayer's panel at the bottom.
h_icon_docked() {
    local id geo
    id=$(h_icon_window)
    [ -n "$id" ] || return 1
    geo=$(h_geometry "$id")
    read -r x y w h <<<"$geo"
    ((w > 0 && h > 0 && y >= H_SCREEN_H - 32 && y + h <= H_SCREEN_H))
}

h_icon_undocked() { ! h_icon_docked; }

h_icon_centre() {
    local geo
    geo=$(h_geometry "$(h_icon_window)")
    read -r x y w h <<<"$geo"
    echo $((x + w / 2)) $((y + h / 2))
}

# --sync waits for a motion, which never comes when the pointer is already there.
h_move() {
    local at
    at=$(xdotool getmouselocation | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\).*/\1 \2/p')
    [ "$at" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
}
h_click() { xdotool click "$1"; }  # button at the pointer
h_key() { xdotool key --clearmodifiers "$@"; }

# Moves the pointer away from everything the program shows.
h_park_pointer() { h_move 20 20; }

# ---------------------------------------------------------------- fake backlight

# h_fake_device DEV MAX RAW [TYPE]: a device under the fake tree, of the type a laptop's kernel
# gives a device of that name (ACPI's firmware, the rest raw) unless TYPE says otherwise.
h_fake_device() {
    local dir=$H_TMP/backlight/$1 type=raw
    if [[ "$1" == acpi_* ]]; then type=firmware; fi
    type=${4:-$type}
    mkdir -p "$dir"
    echo "$2" >"$dir/max_brightness"
    echo "$3" >"$dir/brightness"
    echo "$3" >"$dir/actual_brightness"
    echo "$type" >"$dir/type"
    chmod 644 "$dir"/*
}

h_empty_tree() { mkdir -p "$H_TMP/backlight"; }
h_raw() { tr -d '[:space:]' <"$H_TMP/backlight/$1/brightness"; }
h_set_raw() { echo "$2" >"$H_TMP/backlight/$1/brightness"; }
h_raw_is() { [ "$(h_raw "$1")" = "$2" ]; }

# The raw value the program writes for a level in percent: the nearest raw step.
h_raw_for_level() { echo $((($1 * $2 + 50) / 100)); }

# ---------------------------------------------------------------- system bus and logind

H_SYSTEM_BUS=$H_TMP/system-bus/socket
H_LOGIND_LOG=$H_TMP/logind-calls.txt

h_bus_has_login1() {
    dbus-send --bus="unix:path=$H_SYSTEM_BUS" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.login1 | grep -q 'boolean true'
}

# A private system bus that anyone may use and only root may own names on: with nothing on it,
# it is the machine's system bus as a desktop session sees it without any system service.
h_start_system_bus() {
    mkdir -p "$H_TMP/system-bus"
    chmod 755 "$H_TMP/system-bus"
    cat >"$H_TMP/system-bus/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$H_SYSTEM_BUS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow send_type="signal"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
  <policy user="root">
    <allow own="org.freedesktop.login1"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --nofork --nopidfile --config-file="$H_TMP/system-bus/bus.conf" \
        >"$H_TMP/dbus-daemon.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the system bus socket" test -S "$H_SYSTEM_BUS"
    chmod 777 "$H_SYSTEM_BUS"
}

# The private system bus with the stand-in logind on it, working on the fake tree.
h_start_logind() {
    : "${LUMENO_LOGIND:?path of the stand-in logind}"
    h_start_system_bus
    : >"$H_LOGIND_LOG"
    h_empty_tree
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS" \
        "$LUMENO_LOGIND" "$H_TMP/backlight" "$H_LOGIND_LOG" >"$H_TMP/logind.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the stand-in logind to own its name" h_bus_has_login1
}

# h_prepare_for_sleep true|false: the stand-in logind emits Manager.PrepareForSleep.
h_prepare_for_sleep() {
    dbus-send --bus="unix:path=$H_SYSTEM_BUS" --print-reply --dest=org.freedesktop.login1 \
        /org/freedesktop/login1 org.lumeno.E2e.PrepareForSleep "boolean:$1" >/dev/null ||
        h_fail "the stand-in logind did not emit PrepareForSleep($1)"
}

# ---------------------------------------------------------------- session bus and desktop services

H_SESSION_BUS=$H_TMP/session-bus/socket
H_SESSION_SERVICES=$H_TMP/session-bus/services  # .service files: what the bus may start itself
H_DESKTOP_LOG=$H_TMP/desktop-calls.txt

h_session_bus_has() {  # NAME
    dbus-send --bus="unix:path=$H_SESSION_BUS" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# h_session_bus_conf FILE SOCKET [SERVICE...]: a session bus configuration whose only service
# folder is services/ beside FILE, holding the named services of the machine. Its own folder
# also holds whole desktops' services (GNOME's screen saver, Plasma's notifications,
# kglobalaccel) that would otherwise answer where a test expects its own stand-ins or nothing.
h_session_bus_conf() {
    local services name
    services=$(dirname "$1")/services
    mkdir -p "$services"
    for name in "${@:3}"; do
        if [ -f "/usr/share/dbus-1/services/$name.service" ]; then
            ln -sf "/usr/share/dbus-1/services/$name.service" "$services/"
        fi
    done
    chmod -R a+rX "$services"
    cat >"$1" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$2</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    chmod 644 "$1"
}

# A private session bus that starts only what a test puts in H_SESSION_SERVICES; start the
# program with DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS".
h_start_session_bus() {
    h_session_bus_conf "$H_TMP/session-bus/bus.conf" "$H_SESSION_BUS"
    dbus-daemon --nofork --nopidfile --config-file="$H_TMP/session-bus/bus.conf" \
        >"$H_TMP/session-dbus-daemon.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 20 "the session bus socket" test -S "$H_SESSION_BUS"
    : >"$H_DESKTOP_LOG"
}

# h_start_desktop_service SERVICE [refuse]: a stand-in (see lumeno-e2e-desktop) on the session
# bus, logging to H_DESKTOP_LOG; sets H_SERVICE_PID.
h_start_desktop_service() {
    : "${LUMENO_DESKTOP:?path of the desktop stand-in}"
    local name
    case $1 in
        freedesktop-screensaver) name=org.freedesktop.ScreenSaver ;;
        gnome-screensaver) name=org.gnome.ScreenSaver ;;
        mutter) name=org.gnome.Mutter.DisplayConfig ;;
        kglobalaccel) name=org.kde.kglobalaccel ;;
        *) h_fail "no stand-in for $1" ;;
    esac
    DBUS_SESSION_BUS_ADDRESS="unix:path=$H_SESSION_BUS" \
        "$LUMENO_DESKTOP" "$1" "$H_DESKTOP_LOG" "${@:2}" >>"$H_TMP/desktop.log" 2>&1 &
    H_SERVICE_PID=$!
    H_PIDS+=($H_SERVICE_PID)
    h_poll 20 "the stand-in $1 to own $name" h_session_bus_has "$name"
}

# ---------------------------------------------------------------- the program

# The program sees only the fonts every test machine has (Debian's fonts-dejavu-core), whatever
# else this machine has installed: what the panel shows must not depend on a desktop's fonts.
H_FONTS=$H_TMP/fonts
h_core_fonts() {
    [ -f "$H_FONTS/fonts.conf" ] && return 0
    mkdir -p "$H_FONTS/files" "$H_FONTS/cache"
    local file
    for file in $(dpkg -L fonts-dejavu-core | grep -E '\.ttf$'); do
        ln -sf "$file" "$H_FONTS/files/"
    done
    [ -n "$(ls "$H_FONTS/files")" ] || h_fail "fonts-dejavu-core has no fonts here"
    chmod 777 "$H_FONTS/cache"
    cat >"$H_FONTS/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$H_FONTS/files</dir>
  <cachedir>$H_FONTS/cache</cachedir>
</fontconfig>
CONF
}

# h_start_program [--user] [VAR=VALUE...]: starts an instance in a mount namespace that shows
# the fake tree at /sys/class/backlight. --user runs it as the unprivileged test user. Sets
# H_PID. Every instance has HOME and XDG_RUNTIME_DIR of its user, no session bus and, unless
# given, no system bus.
H_RUN_COUNT=0
H_PROGRAM_ARGS=()  # command-line arguments for the next starts
# 1: the next starts get a network namespace of their own, so that the uevents a test sends
# (h_send_uevent) reach only them, and no uevent from the machine reaches them.
H_PRIVATE_NETWORK=0
# Run as root in the program's mount namespace before it starts, with the fake backlight tree
# and then the command to exec; by default it shows only the tree at /sys/class/backlight.
H_NAMESPACE_SETUP=(sh -c 'mount -t tmpfs none /sys/class && mkdir -p /sys/class/backlight &&
                          mount --bind "$0" /sys/class/backlight && exec "$@"')
H_PROGRAM_ENV=()  # VAR=VALUE for every start, before those given to h_start_program
h_start_program() {
    local as_user=0
    if [ "${1:-}" = --user ]; then
        as_user=1
        shift
    fi
    h_empty_tree
    local home=$H_TMP/home-root runtime=$H_TMP/run-root
    if ((as_user)); then
        home=$H_TMP/home-user runtime=$H_TMP/run-user
    fi
    mkdir -p "$home" "$runtime"
    chmod 700 "$runtime"
    local drop=() program=$LUMENO_PROGRAM plugins=$LUMENO_PLUGINS
    if ((as_user)); then
        chown -R "$H_USER_ID:$H_USER_ID" "$home" "$runtime"
        drop=(setpriv --reuid="$H_USER_ID" --regid="$H_USER_ID" --clear-groups --)
        # The build may lie below a folder only root may enter (a clone in /root).
        program=$H_TMP/user-bin/lumeno-tray plugins=$H_TMP/user-bin/plugins
        if [ ! -x "$program" ]; then
            mkdir -p "$plugins"
            cp "$LUMENO_PROGRAM" "$program"
            cp -r "$LUMENO_PLUGINS/." "$plugins/"
            chmod -R a+rX "$H_TMP/user-bin"
        fi
    fi
    h_core_fonts
    touch "$H_PROBE" "$H_PROBE.ask"
    chmod 666 "$H_PROBE" "$H_PROBE.ask"
    H_RUN_COUNT=$((H_RUN_COUNT + 1))
    local log=$H_TMP/program-$H_RUN_COUNT.log
    local namespaces=(-m)
    ((H_PRIVATE_NETWORK)) && namespaces+=(-n)
    unshare "${namespaces[@]}" "${H_NAMESPACE_SETUP[@]}" \
        "$H_TMP/backlight" "${drop[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$runtime" NO_AT_BRIDGE=1 \
        QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$H_TMP/no-session-bus" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_TMP/no-system-bus" \
        QT_PLUGIN_PATH="$plugins" QT_STYLE_OVERRIDE=lumeno-e2e-probe \
        LUMENO_E2E_PROBE="$H_PROBE" FONTCONFIG_FILE="$H_FONTS/fonts.conf" "${H_PROGRAM_ENV[@]}" "$@" \
        "$program" "${H_PROGRAM_ARGS[@]}" >"$log" 2>&1 &
    H_PID=$!
    H_PROGRAM_PIDS+=($H_PID)
}

# h_wait_exit PID SECONDS: waits for a child to end and sets H_RC to its exit code; fails when
# it still runs at the deadline. Not in a command substitution: only this shell can reap it.
h_wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while h_alive "$pid"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
    H_RC=0
    wait "$pid" || H_RC=$?
}

# h_send_uevent ACTION DEVPATH SUBSYSTEM [KEY=VALUE...]: a uevent as the kernel sends it, into
# the network namespace of the last instance started (H_PRIVATE_NETWORK=1).
h_send_uevent() {
    : "${LUMENO_UEVENT:?path of the uevent sender}"
    timeout 10 nsenter --net="/proc/$H_PID/ns/net" "$LUMENO_UEVENT" "$@" ||
        h_fail "could not send the uevent $*"
}

h_start_and_dock() {
    h_start_program "$@"
    h_poll 20 "the tray icon to dock" h_icon_docked
    h_ok "icon docked"
}

# ---------------------------------------------------------------- tooltip, panel, error box

h_tooltip_re='Brightness: [0-9]+%|Brilho: 50%'

# Moves the pointer onto the icon, with a movement inside it.
h_hover_icon() {
    local cx cy
    read -r cx cy <<<"$(h_icon_centre)"
    h_move $((cx - 2)) "$cy"
    h_move "$cx" "$cy"
}

# Hovers the icon until its tooltip shows, and prints the tooltip's text.
h_hover_tooltip() {
    h_hover_icon
    h_poll 10 "a tooltip over the icon" h_visible "$h_tooltip_re"
    xdotool getwindowname "$(h_find_one "$h_tooltip_re")"
}

# The panel and the error report share the title "Lumeno Tray"; the report is a dialog.
h_is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }
h_titled() {  # dialog|other
    local id ids
    ids=$(h_find 'Lumeno Tray') || return 1
    for id in $ids; do
        if h_is_dialog "$id"; then
            [ "$1" = dialog ] && echo "$id"
        else
            [ "$1" = other ] && echo "$id"
        fi
    done
    return 0
}
h_panel() { h_titled other | head -n1; }
h_panel_shown() { [ -n "$(h_panel)" ]; }
h_panel_hidden() {
    local id
    id=$(h_panel) && [ -z "$id" ]
}

# The panel's client layout is 209 x 134; a frame, if any, surrounds it evenly. Prints the
# screen point of a client point of the layout.
h_panel_point() {  # client-x client-y
    local x y w h
    read -r x y w h <<<"$(h_geometry "$(h_panel)")"
    echo $((x + (w - 209) / 2 + $1)) $((y + (h - 134) / 2 + $2))
}

h_click_panel() {  # client-x client-y
    local px py
    read -r px py <<<"$(h_panel_point "$1" "$2")"
    h_move "$px" "$py"
    h_click 1
}

# half(n) of the placement: n / 2 rounded half to even.
h_half() { echo $((($1 / 2) + (($1 % 2) && (($1 / 2) % 2) ? 1 : 0))); }

h_error_box() { h_titled dialog | head -n1; }
h_error_box_shown() { [ -n "$(h_error_box)" ]; }
h_error_box_gone() {
    local id
    id=$(h_error_box) && [ -z "$id" ]
}

# ---------------------------------------------------------------- the window probe

# Lines of the probe log so far; a mark to look for windows shown after it.
h_probe_mark() { wc -l <"$H_PROBE"; }

# h_probe_after MARK PATTERN: the last line after MARK matching the extended regex.
h_probe_after() { tail -n +$(($1 + 1)) "$H_PROBE" | grep -E -- "$2" | tail -n1; }
h_probe_seen() { [ -n "$(h_probe_after "$1" "$2")" ]; }

# h_probe_state PATTERN: asks the probe for the state of the visible windows and prints the
# state line matching the extended regex.
h_probe_state() {
    local mark asked
    mark=$(h_probe_mark)
    echo ask >>"$H_PROBE.ask"
    asked=$(wc -l <"$H_PROBE.ask")
    h_poll 10 "the probe to answer" h_probe_seen "$mark" "^asked\|$asked\$"
    tail -n +$((mark + 1)) "$H_PROBE" | grep -E -- "^state\|.*$1" | tail -n1
}

# h_expect_error_report MARK TEXT: waits for the central error report shown after MARK and
# checks it: caption "Lumeno Tray", stop icon (QMessageBox::Critical = 3), the exact text and a
# single OK button. Then presses OK and waits for the box to go.
h_expect_error_report() {
    h_poll 10 "the error report" h_probe_seen "$1" '^show\|QMessageBox\|'
    h_poll 10 "the error report's window" h_error_box_shown
    h_expect_eq "error report" "show|QMessageBox|Lumeno Tray|icon=3|text=$2|buttons=OK" \
        "$(h_probe_after "$1" '^show\|QMessageBox\|')"
    xdotool windowactivate --sync "$(h_error_box)" 2>/dev/null || true
    h_key Return
    h_poll 10 "the error report to close" h_error_box_gone
}
