# Sourced by the end-to-end scripts: a private display with a tray host, a private copy of the
# prepared Wine prefix with the WMI stand-in, and helpers to drive the program and wait for
# what it does. Nothing here sleeps for a fixed time alone: every wait polls for an outcome,
# since a tray message under Wine has been seen to arrive seconds late.

: "${LUMENO_EXE:?}" "${LUMENO_STANDIN_DLL:?}" "${LUMENO_STANDIN_REG:?}" "${LUMENO_E2E_WORK:?}"
: "${LUMENO_PROBE:?}" "${LUMENO_WINTEXT:?}"
: "${LUMENO_ARTIFACTS:=${LUMENO_E2E_WORK}/artifacts}"
export NO_AT_BRIDGE=1 WINEDEBUG=-all

E2E_PIDS=()
E2E_XVFB_PID=
E2E_TRAYER_PID=
E2E_WORK=
E2E_FAILURES=0
E2E_PANEL='DISPLAY\BOE0747\4&1a2b3c4d&0&UID265988_0'  # a laptop panel's WMI instance name

e2e_base_prefix() { echo "$LUMENO_E2E_WORK/wine-base"; }

# --- checks -----------------------------------------------------------------------------------

e2e_fail() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# e2e_expect DESCRIPTION EXPECTED ACTUAL
e2e_expect() {
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        e2e_fail "$1: expected [$2], got [$3]"
    fi
}

# e2e_poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false on timeout.
e2e_poll() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.1
    done
}

# Ends the script with its verdict; the failures have been reported one by one.
e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed; logs in $E2E_WORK" >&2
        exit 1
    fi
    echo "all checks passed"
}

# --- display and tray host --------------------------------------------------------------------

e2e_start_display() {
    local dir=$1
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_poll 20 test -s "$dir/display" || {
        echo "Xvfb did not start" >&2
        return 1
    }
    export DISPLAY=":$(head -n1 "$dir/display")"
}

e2e_stop_display() {
    if [ -n "$E2E_TRAYER_PID" ]; then
        kill "$E2E_TRAYER_PID" 2>/dev/null || true
        wait "$E2E_TRAYER_PID" 2>/dev/null || true
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    E2E_TRAYER_PID=
    E2E_XVFB_PID=
}

# trayer as the XEmbed tray host: docked icons become its child windows.
e2e_start_tray() {
    trayer --edge bottom --align center --SetDockType true --SetPartialStrut true \
        --widthtype request --height 32 --transparent false \
        </dev/null >"$E2E_WORK/trayer.log" 2>&1 &
    E2E_TRAYER_PID=$!
    e2e_poll 20 e2e_tray_window >/dev/null || {
        echo "trayer did not start" >&2
        return 1
    }
}

e2e_tray_window() {
    xwininfo -root -tree 2>/dev/null | awk '/"panel": \("panel" "trayer"\)/ {print $1; f = 1; exit}
                                            END {exit !f}'
}

# Window ids (decimal) of the icons docked in the tray host.
e2e_tray_icons() {
    local panel
    panel=$(e2e_tray_window) || return 0
    xwininfo -children -id "$panel" 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r box; do
        xwininfo -children -id "$box" 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'
    done | while read -r id; do printf '%d\n' "$id"; done
}

e2e_tray_icon_count() { e2e_tray_icons | grep -c . || true; }
e2e_tray_icon_count_is() { [ "$(e2e_tray_icon_count)" == "$1" ]; }

# Centre of a window in root coordinates: "X Y".
e2e_window_centre() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '
        $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
        END {print x + int(w / 2), y + int(h / 2)}'
}

# Geometry of a window: "X Y WIDTH HEIGHT".
e2e_window_geometry() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '
        $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
        END {print x, y, w, h}'
}

# --- Wine prefix and the program --------------------------------------------------------------

e2e_setup() {
    E2E_WORK="$LUMENO_E2E_WORK/$1"
    rm -rf "$E2E_WORK"
    mkdir -p "$E2E_WORK" "$LUMENO_ARTIFACTS"
    trap e2e_teardown EXIT
    e2e_start_display "$E2E_WORK"
    e2e_start_tray
    cp -a "$(e2e_base_prefix)" "$E2E_WORK/prefix"
    export WINEPREFIX="$E2E_WORK/prefix"
    E2E_STANDIN="$WINEPREFIX/drive_c/lumeno-standin"
    mkdir -p "$E2E_STANDIN"
    cp "$LUMENO_STANDIN_DLL" "$E2E_STANDIN/lumeno_standin.dll"
    e2e_config "panel 50 $E2E_PANEL"
    # Wine's server and services are started here with their own streams (see prepare-prefix).
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 60 wine reg query 'HKCU\Software' </dev/null >/dev/null 2>&1 || true
}

e2e_teardown() {
    local pid
    # The programs are the children of their timeouts, which then end by themselves.
    for pid in "${E2E_PIDS[@]}"; do
        pkill -KILL -P "$pid" 2>/dev/null || true
    done
    if [ -n "${WINEPREFIX:-}" ]; then
        timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
    fi
    for pid in "${E2E_PIDS[@]}"; do
        if e2e_alive "$pid"; then
            kill -9 "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    e2e_stop_display
    if [ -n "$E2E_WORK" ]; then
        # The stand-in's logs stay with the others for a look after a failure.
        cp "${E2E_STANDIN:-/nonexistent}"/*.log "$E2E_WORK/" 2>/dev/null || true
        rm -rf "$E2E_WORK/prefix" || true
    fi
}

# Replaces the stand-in's config: one directive a line. LUMENO_E2E_STANDIN_EXTRA adds one more
# to every config (such as "newenum dispatch", to get past a program that cannot take WMI's
# IUnknown enumerator and exercise the rest); CI leaves it unset.
e2e_config() {
    printf '%s\n' "$@" ${LUMENO_E2E_STANDIN_EXTRA:+"$LUMENO_E2E_STANDIN_EXTRA"} \
        >"$E2E_STANDIN/config.txt"
}

e2e_calls() { cat "$E2E_STANDIN/calls.log" 2>/dev/null || true; }
e2e_clear_calls() { : >"$E2E_STANDIN/calls.log"; }
e2e_call_count() { e2e_calls | grep -c . || true; }
# The event subscription's calls and the events, apart from the reads and changes.
e2e_events() { cat "$E2E_STANDIN/events.log" 2>/dev/null || true; }
e2e_clear_events() { : >"$E2E_STANDIN/events.log"; }

# e2e_start [EXE]: starts the program (default: the built one); its pid is in E2E_PID.
e2e_start() {
    local exe=${1:-$LUMENO_EXE}
    timeout 600 wine "$exe" </dev/null >>"$E2E_WORK/program.log" 2>&1 &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# e2e_start_traced: starts the program with Wine's relay trace of the four functions by which
# it holds anything while idle: low-level hooks and window timers. The trace goes to relay.log
# and e2e_held reads it.
e2e_start_traced() {
    timeout 60 wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /f \
        /d 'user32.SetWindowsHookExA;user32.UnhookWindowsHookEx;user32.SetTimer;user32.KillTimer' \
        </dev/null >/dev/null 2>&1
    WINEDEBUG=-all,+relay timeout 600 wine "$LUMENO_EXE" </dev/null >>"$E2E_WORK/program.log" \
        2>>"$E2E_WORK/relay.log" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# What the program holds now, from its own calls in the trace (return addresses inside the
# exe's image; the common controls set timers of their own): "hooks N timers M", N low-level
# mouse hooks installed and not removed, M window timers set and not killed.
e2e_held() {
    local base size
    read -r base size < <(x86_64-w64-mingw32-objdump -p "$LUMENO_EXE" |
        awk '$1 == "ImageBase" {b = $2} $1 == "SizeOfImage" {s = $2} END {print b, s}')
    awk -v base=$((16#$base)) -v size=$((16#$size)) '
        function hex(text,   i, n) {
            n = 0
            for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return n
        }
        function own(line,   r) {
            if (!match(line, /ret=[0-9a-f]+$/)) return 0
            r = hex(substr(line, RSTART + 4, RLENGTH - 4))
            return r >= base && r < base + size
        }
        /:Call user32\.SetWindowsHookExA\(0000000e,/ && own($0) {pending = 1; next}
        /:Ret  user32\.SetWindowsHookExA\(\)/ && pending {
            pending = 0
            if (match($0, /retval=[0-9a-f]+/) && substr($0, RSTART + 7, RLENGTH - 7) + 0 != 0) {
                hook[substr($0, RSTART + 7, RLENGTH - 7)] = 1
            }
        }
        /:Call user32\.UnhookWindowsHookEx\(/ && own($0) {
            match($0, /\([0-9a-f]+\)/); delete hook[substr($0, RSTART + 1, RLENGTH - 2)]
        }
        /:Call user32\.SetTimer\(/ && own($0) {
            match($0, /\([0-9a-f]+,[0-9a-f]+/); timer[substr($0, RSTART + 1, RLENGTH - 1)] = 1
        }
        /:Call user32\.KillTimer\(/ && own($0) {
            match($0, /\([0-9a-f]+,[0-9a-f]+/); delete timer[substr($0, RSTART + 1, RLENGTH - 1)]
        }
        END {h = 0; for (k in hook) h++; t = 0; for (k in timer) t++; print "hooks " h " timers " t}
    ' "$E2E_WORK/relay.log" 2>/dev/null
}
e2e_held_is() { [ "$(e2e_held)" == "$1" ]; }

# True while the process runs (a zombie counts as ended).
e2e_alive() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}
e2e_ended() { ! e2e_alive "$1"; }

# Exit code of an ended program.
e2e_exit_code() {
    local code=0
    wait "$1" || code=$?
    echo "$code"
}

# Visible X windows of the program, whatever their title: panel, menu, About, message box.
program_windows() { xdotool search --onlyvisible --class '^lumenotray\.exe$' 2>/dev/null || true; }

# Visible top-level windows with exactly this title.
e2e_visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
e2e_visible_one() { [ "$(e2e_visible "$1" | grep -c .)" == 1 ]; }
e2e_visible_none() { [ -z "$(e2e_visible "$1")" ]; }

# Pointer actions, one at a time.
e2e_move_to() { xdotool mousemove --sync "$1" "$2"; }
e2e_click_at() {
    xdotool mousemove --sync "$1" "$2"
    xdotool click "$3"
}

# The docked icon: there must be exactly one.
e2e_icon() {
    local icons
    icons=$(e2e_tray_icons)
    [ "$(echo "$icons" | grep -c .)" == 1 ] || return 1
    echo "$icons"
}

e2e_click_icon() {
    local icon
    icon=$(e2e_icon) || return 1
    # shellcheck disable=SC2046
    e2e_click_at $(e2e_window_centre "$icon") "$1"
}

e2e_hover_icon() {
    local icon x y
    icon=$(e2e_icon) || return 1
    read -r x y < <(e2e_window_centre "$icon")
    e2e_move_to "$((x - 3))" "$y"
    e2e_move_to "$((x + 3))" "$y"
}

# e2e_screenshot NAME [WINDOW]: the screen, or the part around the window, as NAME.png.
e2e_screenshot() {
    local crop=() x y w h
    if [ -n "${2:-}" ]; then
        read -r x y w h < <(e2e_window_geometry "$2")
        crop=(-crop "$((w + 40))x$((h + 40))+$((x - 20))+$((y - 20))" +repage)
    fi
    import -window root miff:- 2>/dev/null | convert - "${crop[@]}" "$LUMENO_ARTIFACTS/$1.png" ||
        e2e_fail "screenshot $1"
}

# e2e_picture NAME WINDOW [AREA]: the window cut out of the screen, or AREA of it ("WxH+X+Y"
# from the window's top left corner), as $E2E_WORK/NAME.png.
e2e_picture() {
    local x y w h area
    read -r x y w h < <(e2e_window_geometry "$2")
    area=${3:-${w}x${h}+0+0}
    import -window root miff:- 2>/dev/null |
        convert - -crop "${w}x${h}+${x}+${y}" +repage -crop "$area" +repage "$E2E_WORK/$1.png"
}
# e2e_colour_count NAME #RRGGBB: the pixels of picture NAME within 25 % of that colour.
e2e_colour_count() {
    convert "$E2E_WORK/$1.png" -fuzz 25% -fill "$2" -opaque "$2" -format %c histogram:info:- |
        awk -v c="$2" 'toupper($0) ~ toupper(c) {n += $1} END {print n + 0}'
}
# The number of pixels in which two pictures differ.
e2e_difference() { compare -metric AE "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>&1 || true; }

# The value of the program's Run entry, or nothing when there is none.
e2e_run_value() {
    timeout 60 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' \
        /v 'Lumeno Tray' </dev/null 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Lumeno Tray *REG_SZ *//p'
}

# True when the Run key holds the program's value, even an empty one.
e2e_run_registered() {
    timeout 60 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' \
        /v 'Lumeno Tray' </dev/null >/dev/null 2>&1
}

e2e_wintext() {
    cp "$LUMENO_WINTEXT" "$WINEPREFIX/drive_c/wintext.exe" 2>/dev/null || true
    timeout 60 wine 'C:\wintext.exe' "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# e2e_tray_report MOUSE-MESSAGE...: the icon's reports as the shell sends them (0x204
# WM_RBUTTONDOWN, 0x205 WM_RBUTTONUP, 0x203 WM_LBUTTONDBLCLK, ...), on the program's callback
# message WM_APP + 0x2C with the icon's id, leaving the activation where it is.
e2e_tray_report() {
    : "${LUMENO_TRAYREPORT:?}"
    cp "$LUMENO_TRAYREPORT" "$WINEPREFIX/drive_c/trayreport.exe" 2>/dev/null || true
    timeout 60 wine 'C:\trayreport.exe' 0x802C 233891292 "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# e2e_resume EVENT: WM_POWERBROADCAST to every top-level window (18 PBT_APMRESUMEAUTOMATIC,
# 7 PBT_APMRESUMESUSPEND), returning once they have handled it.
e2e_resume() {
    : "${LUMENO_POWERBROADCAST:?}"
    cp "$LUMENO_POWERBROADCAST" "$WINEPREFIX/drive_c/powerbroadcast.exe" 2>/dev/null || true
    timeout 60 wine 'C:\powerbroadcast.exe' "$1" </dev/null 2>/dev/null | tr -d '\r'
}

# --- external monitors: the dxva2 stand-in -----------------------------------------------------

# e2e_monitors LINE...: replaces the stand-in's monitors, one directive a line
# ("monitor KEY CURRENT MAXIMUM on|asleep|noddc|garbled|slow DESCRIPTION", "unavailable",
# "delay read|write MS").
e2e_monitors() { printf '%s\n' "$@" >"$E2E_STANDIN/monitors.txt"; }
# The line of the monitor KEY in the state file: what the monitor holds now.
e2e_monitor_line() { grep "^monitor $1 " "$E2E_STANDIN/monitors.txt"; }
e2e_monitor_current() { e2e_monitor_line "$1" | awk '{print $3}'; }
# e2e_set_answer KEY ANSWER: the monitor answers so from now on.
e2e_set_answer() {
    sed -i "s/^\(monitor $1 [0-9]* [0-9]*\) [a-z]*/\1 $2/" "$E2E_STANDIN/monitors.txt"
}
# Every call the program made to dxva2, one a line without its time; from line MARK + 1 on when
# a mark (e2e_ddc_mark: the lines so far) is given.
e2e_ddc_calls() {
    tail -n +$((${1:-0} + 1)) "$E2E_STANDIN/ddc.log" 2>/dev/null | sed 's/^[0-9]* //' || true
}
e2e_ddc_mark() { grep -c . "$E2E_STANDIN/ddc.log" 2>/dev/null || echo 0; }
# The values written to the monitor KEY, one a line.
e2e_ddc_writes() {
    e2e_ddc_calls | sed -n "s/^SetVCPFeature $1#[0-9a-fA-Fx]* 0x10 \([0-9]*\) -> ok$/\1/p"
}

# e2e_hide_and_exit PANEL [WHO]: the panel hidden as when another program becomes active, then
# Exit chosen from the menu; the program must end.
e2e_hide_and_exit() {
    local panel=$1 who=${2:+$2: }
    e2e_hidden() {
        e2e_focus_elsewhere "$panel"
        e2e_poll 2 e2e_visible_none "Lumeno Tray"
    }
    e2e_poll 20 e2e_hidden || e2e_fail "${who}the panel stayed when another program became active"
    if e2e_open_menu && e2e_poll 10 e2e_menu_drawn Exit; then
        e2e_choose Exit
        e2e_poll 30 e2e_ended "$E2E_PID" || e2e_fail "${who}the program did not end"
    else
        e2e_fail "${who}no menu to exit with"
    fi
}

# e2e_install_monitors: the stand-in in the prefix's system folder, where the program loads
# dxva2.dll from, in place of Wine's own (taken only with WINEDLLOVERRIDES="dxva2=n,b").
e2e_install_monitors() {
    : "${LUMENO_DXVA2_STANDIN:?}"
    cp "$LUMENO_DXVA2_STANDIN" "$WINEPREFIX/drive_c/windows/system32/dxva2.dll"
}
# e2e_start_with_monitors: the program started with the stand-in for dxva2; its pid is in
# E2E_PID.
e2e_start_with_monitors() {
    e2e_install_monitors
    WINEDLLOVERRIDES="dxva2=n,b" e2e_start
}

# e2e_monitor_edid NAME: the EDID Windows keeps for the monitor Wine shows (the first monitor
# of \\.\DISPLAY1) names it NAME. Wine writes its monitors' registry keys afresh when the first
# program of a session looks at the displays, so a probe looks first.
e2e_monitor_edid() {
    local interface instance hex name=$1 i
    interface=$(e2e_wintext monitors | awk '$1 == "monitor" {print $3; exit}')
    instance=$(echo "$interface" | sed 's/^\\\\?\\//; s/#{.*//; s/#/\\/g')
    # Header, two timing descriptors, the name descriptor (tag 0xFC), zeros.
    hex=00ffffffffffff00$(printf '0%.0s' $(seq 92))
    hex+=023a$(printf '0%.0s' $(seq 32))01$(printf '0%.0s' $(seq 34))000000fc00
    for ((i = 0; i < 13; i++)); do
        if ((i < ${#name})); then hex+=$(printf '%02x' "'${name:i:1}")
        elif ((i == ${#name})); then hex+=0a
        else hex+=20; fi
    done
    hex+=$(printf '0%.0s' $(seq 40))
    timeout 60 wine reg add "HKLM\\System\\CurrentControlSet\\Enum\\$instance\\Device Parameters" \
        /v EDID /t REG_BINARY /d "$hex" /f </dev/null >/dev/null 2>&1
}

# e2e_display_change: WM_DISPLAYCHANGE to every top-level window.
# e2e_device_change arrival|removal: a monitor's WM_DEVICECHANGE to every top-level window.
e2e_display_change() { e2e_probe_displaychange displaychange; }
e2e_device_change() { e2e_probe_displaychange devicechange "$1"; }
e2e_probe_displaychange() {
    : "${LUMENO_DISPLAYCHANGE:?}"
    cp "$LUMENO_DISPLAYCHANGE" "$WINEPREFIX/drive_c/displaychange.exe" 2>/dev/null || true
    timeout 60 wine 'C:\displaychange.exe' "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# The panel's child windows: "<class> <visible> <left> <top> <width> <height> <text>", after a
# line "client <width> <height>".
e2e_panel_controls() { e2e_wintext controls "Lumeno Tray"; }
# The texts of the panel's visible labels ("TLabel"), one a line, top to bottom, left to right.
e2e_panel_labels() {
    e2e_panel_controls | awk '$1 == "TLabel" && $2 == 1' | sort -k4,4n -k3,3n |
        cut -d' ' -f7-
}

# e2e_hold_name NAME: a process of the prefix holds an event named NAME until the teardown.
e2e_hold_name() {
    : "${LUMENO_NAMEHOLDER:?}"
    cp "$LUMENO_NAMEHOLDER" "$WINEPREFIX/drive_c/nameholder.exe" 2>/dev/null || true
    timeout 600 wine 'C:\nameholder.exe' "$1" </dev/null >"$E2E_WORK/nameholder.log" 2>/dev/null &
    E2E_PIDS+=("$!")
    e2e_poll 30 grep -qs '^held' "$E2E_WORK/nameholder.log"
}

# e2e_syscolors ARGUMENT...: sets system colours, or tries high contrast (see probe/SysColors).
e2e_syscolors() {
    : "${LUMENO_SYSCOLORS:?}"
    cp "$LUMENO_SYSCOLORS" "$WINEPREFIX/drive_c/syscolors.exe" 2>/dev/null || true
    timeout 60 wine 'C:\syscolors.exe' "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# "screen W H" and "rect L T R B" of the taskbar window as the program finds it.
e2e_taskbar_rect() { e2e_wintext rect Shell_TrayWnd; }

# "foreground CLASS TITLE" of the window the user works in, with " elsewhere" when it does not
# belong to the program (found by its application window's title).
e2e_foreground() { e2e_wintext foreground "Lumeno Tray"; }

# "window L T R B" of each visible top-level window with this title, frame included.
e2e_window_rect() { e2e_wintext window "$1"; }

# What the visible dialogs titled $1 show ("caption ...", then "<class> <text>" per control),
# read inside Wine; fails when there is none.
e2e_dialog_text() { e2e_wintext "$1"; }
# A tooltip showing TEXT.
e2e_tip_shown() { e2e_wintext tips | grep -qxF "tip $1"; }

# The tray menu: opened with a right click on the icon, items chosen with the mouse. Rows from
# the top: Lumeno, About, -, Turn off Monitor, Screen Saver, Change Screen Saver, -, Auto Start,
# -, Exit. Wine draws a separator 9 pixels high inside a 3-pixel frame; the item height follows
# from the menu's height.
E2E_MENU=
e2e_open_menu() {
    E2E_MENU=
    e2e_click_icon 3 || return 1
    e2e_poll 10 e2e_menu_shown
}
e2e_menu_shown() {
    E2E_MENU=$(program_windows | while read -r w; do
        [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && echo "$w"
    done | head -n1)
    [ -n "$E2E_MENU" ]
}
e2e_menu_closed() { ! e2e_menu_shown; }
# Centre of the menu row of item $1 (its first word): "X Y".
e2e_menu_row() {
    local texts=0 separators=0 item x y w h row
    for item in Lumeno About - Turn Screen Change - Auto - Exit; do
        [ "$item" == "$1" ] && break
        if [ "$item" == - ]; then separators=$((separators + 1)); else texts=$((texts + 1)); fi
    done
    read -r x y w h < <(e2e_window_geometry "$E2E_MENU")
    row=$(((h - 6 - 3 * 9) / 7))
    echo "$((x + w / 2)) $((y + 3 + texts * row + separators * 9 + row / 2))"
}
e2e_choose() {
    # shellcheck disable=SC2046
    e2e_click_at $(e2e_menu_row "$1") 1
}
# A click away from the menu closes it.
e2e_close_menu() {
    e2e_click_at 5 5 1
    e2e_poll 10 e2e_menu_closed
}
# True when the screen area WxH+X+Y holds dark pixels (drawing on the light menu).
e2e_dark_area() {
    local mean
    mean=$(import -window root miff:- 2>/dev/null | convert - -crop "$1" +repage \
        -colorspace Gray -threshold 50% -format '%[fx:mean]' info: 2>/dev/null)
    [ -n "$mean" ] && awk -v m="$mean" 'BEGIN {exit !(m < 0.95)}'
}
# True when item $1's text has been drawn.
e2e_menu_drawn() {
    local x cy
    read -r x _ _ _ < <(e2e_window_geometry "$E2E_MENU")
    read -r _ cy < <(e2e_menu_row "$1")
    e2e_dark_area "40x10+$((x + 26))+$((cy - 5))"
}
# True when the gutter left of item $1's text shows a mark, once the item's text is drawn
# (status 2 when it never is).
e2e_menu_marked() {
    local x cy
    e2e_poll 10 e2e_menu_drawn "$1" || return 2
    read -r x _ _ _ < <(e2e_window_geometry "$E2E_MENU")
    read -r _ cy < <(e2e_menu_row "$1")
    e2e_dark_area "16x10+$((x + 4))+$((cy - 5))"
}

# Expected stand-in logs. A read: one connection, 7 calls.
e2e_read_calls() { # LEVEL
    echo 'create'
    echo 'ConnectServer method BSTR:"localhost" BSTR:"root\WMI" BSTR:null BSTR:null -> ok'
    echo 'ExecQuery method BSTR:"SELECT * FROM WmiMonitorBrightness" BSTR:"WQL" I4:32 -> ok'
    echo '_NewEnum method|get -> ok'
    echo 'Next 1 -> S_OK'
    echo "CurrentBrightness method|get -> $1"
    echo 'Next 1 -> S_FALSE'
}
# A change: two connections, 11 calls.
e2e_change_calls() { # INSTANCE-NAME LEVEL
    local escaped=${1//\\/\\\\}
    echo 'create'
    echo 'ConnectServer method BSTR:"localhost" BSTR:"root\WMI" BSTR:null BSTR:null -> ok'
    echo 'ExecQuery method BSTR:"SELECT * FROM WmiMonitorBrightness" BSTR:"WQL" I4:32 -> ok'
    echo '_NewEnum method|get -> ok'
    echo 'Next 1 -> S_OK'
    echo "InstanceName method|get -> $1"
    echo 'Next 1 -> S_FALSE'
    echo 'create'
    echo 'ConnectServer method BSTR:"localhost" BSTR:"root\WMI" BSTR:null BSTR:null -> ok'
    echo "Get method BSTR:\"WmiMonitorBrightnessMethods.InstanceName=\"$escaped\"\" -> ok"
    echo "WmiSetBrightness method I4:0 I4REF:$2 -> ok"
}

# The levels written so far, one a line.
e2e_writes() { e2e_calls | sed -n 's/^WmiSetBrightness .* I4REF:\([-0-9]*\) .*/\1/p'; }
e2e_write_count_is() { [ "$(e2e_writes | grep -c .)" == "$1" ]; }

# Gives the keyboard focus to a window of another program (the tray host) after the program's
# window $1 had it, which is how the program loses activation without a window manager.
e2e_focus_elsewhere() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool windowfocus --sync "$(e2e_tray_window)" 2>/dev/null || true
}
