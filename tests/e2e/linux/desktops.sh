# Whole desktop sessions for the end-to-end tests, sourced after harness.sh and session.sh:
# KDE Plasma 5 on X11, GNOME Shell with the AppIndicator extension on X11, and GNOME Shell on
# Wayland (headless, the program through Xwayland). Each runs as it does after a log-in, with
# a HOME of its own (the desktop's default settings and layout), a private session bus that
# can start only the services the desktop needs (the machine's folder holds other desktops'
# services too, which must not answer here), and an empty private system bus.
#
# How to use it (one session per test script; do several checks in it, a session takes 5 to
# 25 s to come up):
#
#   Plasma, in the order of a log-in (the watcher, programs started with the session, then
#   the host):
#       h_plasma_session                       display, buses, kwin
#       h_plasma_start_watcher                 kded5: org.kde.StatusNotifierWatcher
#       h_start_program "${H_DESKTOP_PROGRAM_ENV[@]}"
#       h_plasma_start_host                    xembedsniproxy and plasmashell with its panel
#       h_plasma_stop_host / h_plasma_start_host   a host restart
#
#   GNOME on X11:
#       h_gnome_session x11                    display, buses, the shell with its extensions
#       (or h_gnome_prepare x11; programs started before the shell; h_gnome_start_shell)
#   GNOME on Wayland: the script's first line, before sourcing anything, runs it in mount and
#   network namespaces of its own (Xwayland's sockets stay private to the test):
#       [ -n "${H_IN_NAMESPACES:-}" ] || exec env H_IN_NAMESPACES=1 unshare -m -n bash "$0" "$@"
#       h_gnome_session wayland                DISPLAY and XAUTHORITY name Mutter's Xwayland
#   Then the program as above. X windows (the program's panel and menu) are found with the
#   harness's functions on either; the shell itself is driven with h_shell (gnome/shell.py):
#       h_shell move X Y; h_shell click 1 [2]; h_shell wheel up; h_shell key Escape
#       h_gnome_icon                           "X Y W H" of our icon in the top bar
#       h_gnome_menu_open, h_gnome_menu_click LABEL   the menu the extension draws for it
#   h_shell's input comes from virtual devices of the shell's seat: on Wayland nothing else
#   reaches the shell's own surfaces; on X11 xdotool works as well. A click on the bare
#   desktop or on the shell's bar is `h_shell move X Y; h_shell click 1` on either.
#
#   The checks on each desktop live in plasma.sh and gnome.sh (gnome.sh x11|wayland): add a
#   desktop's checks there, where its session is already up, not in a new session.
#
# Everything started here stops with the test (H_PIDS).

readonly H_DESKTOP_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/gnome" && pwd)
readonly H_DESKTOP_HOME=$H_TMP/desktop-home
readonly H_DESKTOP_RUN=$H_TMP/desktop-run
H_DESKTOP_PROGRAM_ENV=()  # what a program of the session needs, for h_start_program
H_DESKTOP_KIND=""         # plasma | gnome-x11 | gnome-wayland
H_PLASMA_SHELL_PID=""
H_GNOME_SHELL_PID=""

# The variables a log-in sets, exported here so that the desktop's processes, and the services
# the session bus starts for them, get them.
h_desktop_environment() {  # XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
    mkdir -p "$H_DESKTOP_HOME/.config" "$H_DESKTOP_HOME/.local/share" "$H_DESKTOP_HOME/.cache" \
        "$H_DESKTOP_RUN"
    chmod 700 "$H_DESKTOP_RUN"
    export HOME=$H_DESKTOP_HOME XDG_RUNTIME_DIR=$H_DESKTOP_RUN
    export XDG_CONFIG_HOME=$H_DESKTOP_HOME/.config XDG_DATA_HOME=$H_DESKTOP_HOME/.local/share
    export XDG_CACHE_HOME=$H_DESKTOP_HOME/.cache
    export XDG_CURRENT_DESKTOP=$1 XDG_SESSION_TYPE=$2
    h_start_system_bus
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$H_SYSTEM_BUS"
    H_DESKTOP_PROGRAM_ENV=("$(h_session_env)" "XDG_CURRENT_DESKTOP=$1" "XDG_SESSION_TYPE=$2")
}

# ---------------------------------------------------------------- KDE Plasma on X11

h_plasma_session() {
    H_DESKTOP_KIND=plasma
    h_start_display
    h_desktop_environment KDE x11
    export KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=xcb
    # plasmashell gives up without the activity manager, which the bus starts on demand.
    h_start_session_bus org.kde.ActivityManager
    KWIN_COMPOSE=N kwin_x11 --replace >"$H_TMP/kwin.log" 2>&1 &
    H_PIDS+=($!)
    h_poll 30 "kwin to manage the screen" h_wm_running
}

# kded5, whose statusnotifierwatcher module is the session's watcher.
h_plasma_start_watcher() {
    kded5 >>"$H_TMP/kded.log" 2>&1 &
    H_KDED_PID=$!
    H_PIDS+=($H_KDED_PID)
    h_poll 30 "kded5's watcher" h_bus_has org.kde.StatusNotifierWatcher
}

h_watcher_says_host() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

# plasmashell with its default layout: a panel along the bottom holding the system tray (the
# host); with it xembedsniproxy, which shows XEmbed icons as items, as in every Plasma session.
h_plasma_start_host() {
    if ! h_bus_has org.kde.XEmbedSNIProxy && [ -z "${H_XEMBED_PROXY_PID:-}" ]; then
        xembedsniproxy >>"$H_TMP/xembedsniproxy.log" 2>&1 &
        H_XEMBED_PROXY_PID=$!
        H_PIDS+=($H_XEMBED_PROXY_PID)
    fi
    plasmashell --no-respawn >>"$H_TMP/plasmashell.log" 2>&1 &
    H_PLASMA_SHELL_PID=$!
    H_PIDS+=($H_PLASMA_SHELL_PID)
    h_poll 60 "plasmashell's panel to reserve its band" h_strut_applied
    h_poll 30 "plasmashell's tray to register as the host" h_watcher_says_host
}

# Our icon in Plasma's tray, as "X Y" of its centre: the tray (the band's right half) draws
# its other icons dark on the light panel, and only the sun lighter than the panel.
h_plasma_icon() {
    local x y w h band_top
    read -r x y w h <<<"$(h_workarea)"
    band_top=$((y + h))
    import -display "$DISPLAY" -window root \
        -crop "$((H_SCREEN_W / 2))x$((H_SCREEN_H - band_top))+$((H_SCREEN_W / 2))+$band_top" \
        +repage "$H_TMP/plasma-tray.png" 2>/dev/null || return 0
    read -r w h x y <<<"$(convert "$H_TMP/plasma-tray.png" -colorspace gray -threshold 95.5% \
        -trim -format '%w %h %X %Y' info: 2>/dev/null)"
    ((w >= 6 && w <= 32 && h >= 6 && h <= 32)) || return 0
    echo $((H_SCREEN_W / 2 + x + w / 2)) $((band_top + y + h / 2))
}
h_plasma_icon_shown() { [ -n "$(h_plasma_icon)" ]; }

h_plasma_stop_host() {
    h_stop_pid "$H_PLASMA_SHELL_PID"
    H_PLASMA_SHELL_PID=""
    h_poll 10 "plasmashell to leave the bus" eval '! h_bus_has org.kde.plasmashell'
}

# The text in a part of the screen (WxH+X+Y), as tesseract reads it, one line.
h_read_text() {
    import -display "$DISPLAY" -window root -crop "$1" +repage "$H_TMP/text.png" 2>/dev/null &&
        convert "$H_TMP/text.png" -colorspace gray -resize 300% -threshold 60% "$H_TMP/text.png" &&
        timeout 20 tesseract "$H_TMP/text.png" - --psm 7 2>/dev/null | tr -s ' \n' ' '
}

# ---------------------------------------------------------------- GNOME Shell

h_shell() { timeout 20 "$H_PYTHON" "$H_DESKTOP_TOOLS/shell.py" "$@"; }
h_shell_ready() { [ "$(h_shell eval 'true' 2>/dev/null)" = true ]; }
h_overview_hidden() { [ "$(h_shell eval 'imports.ui.main.overview.visible')" = false ]; }

# Our icon in the top bar as "X Y W H" (stage pixels), nothing while the extension shows none.
h_gnome_icon() { h_shell indicator lumeno-tray 2>/dev/null || true; }
h_gnome_icon_shown() { [ -n "$(h_gnome_icon)" ]; }
h_gnome_icon_centre() {
    local x y w h
    read -r x y w h <<<"$(h_gnome_icon)"
    echo $((x + w / 2)) $((y + h / 2))
}

# The first display Mutter's Xwayland serves (the second is its own), and its cookie.
h_xwayland_ready() {
    local socket
    socket=$(ls /tmp/.X11-unix 2>/dev/null | sed -n 's/^X\([0-9]*\)$/\1/p' | sort -n | head -n1)
    [ -n "$socket" ] && compgen -G "$H_DESKTOP_RUN/.mutter-Xwaylandauth.*" >/dev/null || return 1
    DISPLAY=:$socket XAUTHORITY=$(compgen -G "$H_DESKTOP_RUN/.mutter-Xwaylandauth.*" | head -n1) \
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# h_gnome_session x11|wayland: GNOME Shell with the AppIndicator extension (the session's
# watcher and host) and the tests' own extension, in software rendering, the overview left.
# On X11 a test may start the program between h_gnome_prepare and h_gnome_start_shell.
h_gnome_session() {
    h_gnome_prepare "$1"
    h_gnome_start_shell
}

h_gnome_prepare() {  # x11|wayland
    local kind=$1
    if [ "$kind" = wayland ]; then
        [ -n "${H_IN_NAMESPACES:-}" ] || h_fail "GNOME on Wayland needs the test in namespaces of its own"
        H_DESKTOP_KIND=gnome-wayland
        # Only this session's X servers are seen here; their lock files in /tmp keep other
        # sessions off their display numbers, as on any machine.
        mount -t tmpfs -o mode=1777 none /tmp/.X11-unix
        ip link set lo up 2>/dev/null || true
    else
        H_DESKTOP_KIND=gnome-x11
        h_start_display
    fi
    h_desktop_environment GNOME "$kind"
    export LIBGL_ALWAYS_SOFTWARE=1
    # dconf holds the settings the shell reads.
    h_start_session_bus ca.desrt.dconf
    local extensions=$XDG_DATA_HOME/gnome-shell/extensions
    mkdir -p "$extensions"
    cp -r "$H_DESKTOP_TOOLS/lumeno-e2e-eval@lumeno-tray" "$extensions/"
    h_gnome_extensions "'ubuntu-appindicators@ubuntu.com', 'lumeno-e2e-eval@lumeno-tray'"
    gsettings set org.gnome.shell disable-user-extensions false
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
    gsettings set org.gnome.desktop.interface enable-animations false
}

# The extensions the shell runs ('uuid', ...), as the Extensions app sets them.
h_gnome_extensions() { gsettings set org.gnome.shell enabled-extensions "[$1]"; }

# Starts (or, on X11, replaces) the shell and waits until it is up with the overview left.
h_gnome_start_shell() {
    if [ "$H_DESKTOP_KIND" = gnome-wayland ]; then
        gnome-shell --headless --wayland --virtual-monitor "${H_SCREEN_W}x$H_SCREEN_H" \
            >>"$H_TMP/gnome-shell.log" 2>&1 &
    else
        gnome-shell --x11 --replace --sm-disable >>"$H_TMP/gnome-shell.log" 2>&1 &
    fi
    H_GNOME_SHELL_PID=$!
    H_PIDS+=($H_GNOME_SHELL_PID)
    h_poll 60 "GNOME Shell to open Eval" h_shell_ready
    h_poll 30 "the AppIndicator extension's watcher" h_bus_has org.kde.StatusNotifierWatcher
    if [ "$H_DESKTOP_KIND" = gnome-wayland ] && [ -z "${XAUTHORITY:-}" ]; then
        h_poll 30 "Mutter's Xwayland" h_xwayland_ready
        DISPLAY=:$(ls /tmp/.X11-unix | sed -n 's/^X\([0-9]*\)$/\1/p' | sort -n | head -n1)
        XAUTHORITY=$(compgen -G "$H_DESKTOP_RUN/.mutter-Xwaylandauth.*" | head -n1)
        export DISPLAY XAUTHORITY
        H_DESKTOP_PROGRAM_ENV+=("DISPLAY=$DISPLAY" "XAUTHORITY=$XAUTHORITY"
            "WAYLAND_DISPLAY=$H_DESKTOP_RUN/wayland-0" "QT_QPA_PLATFORM=")
        # X clients cannot see the shell's surfaces: screenshots come from the shell.
        h_screenshot() {
            local file="$LUMENO_ARTIFACTS/$1.png"
            if [ -n "${2:-}" ]; then
                local w h x y
                IFS='x+' read -r w h x y <<<"$2"
                h_shell screenshot "$file" "$x" "$y" "$w" "$h" || true
            else
                h_shell screenshot "$file" || true
            fi
            h_log "screenshot $file"
        }
    fi
    # A session starts in the overview once the shell is up; Escape leaves it, as a user would.
    h_poll 30 "the shell to finish starting" h_shell_started
    h_poll 20 "Escape to close the overview" h_escape_overview
}

h_shell_started() { [ "$(h_shell eval 'imports.ui.main.layoutManager._startingUp')" = false ]; }
h_escape_overview() {
    h_overview_hidden && return 0
    h_shell key Escape
    sleep 1
    h_overview_hidden
}

# Whether the extension's menu for our icon is open.
h_gnome_menu_open() { [ "$(h_shell menu-open lumeno-tray 2>/dev/null)" = true ]; }
h_gnome_menu_closed() { [ "$(h_shell menu-open lumeno-tray 2>/dev/null)" = false ]; }

# Clicks the item of that label in the extension's open menu for our icon, with the pointer.
h_gnome_menu_click() {  # label
    local x y
    read -r x y <<<"$(h_shell menu-item lumeno-tray "$1")"
    [ -n "$x" ] || h_fail "no item '$1' in the shell's menu for our icon"
    h_shell move "$x" "$y"
    h_shell click 1
}
