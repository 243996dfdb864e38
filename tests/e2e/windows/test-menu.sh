#!/usr/bin/env bash
# The tray menu: "Auto Start" writes and then removes the Run value (the path quoted when it has
# spaces) and shows its check mark, and refuses with a report a path the ANSI functions cannot
# express; "About" opens the About window, while it is open the icon offers neither its menu nor
# its default item, and it closes on deactivation; "Exit" removes the icon and ends with code
# 0, leaving the Run value as it was.
set -uo pipefail
source "$(dirname "$0")/harness.sh"
e2e_setup menu

# run_from WINDOWS-FOLDER: a copy of the program started from that folder.
run_from() {
    local unix
    unix=$(WINEDEBUG=-all winepath -u "$1" 2>/dev/null)
    mkdir -p "$unix"
    cp "$LUMENO_EXE" "$unix/LumenoTray.exe"
    e2e_start "$1\\LumenoTray.exe"
    e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon for the program in $1"
}

# True when one look at the program's visible windows finds the About window and a menu (an
# untitled window) together. Two separate looks would take About closing and a menu opening
# just after it for both shown at once.
about_and_menu_shown() {
    local window name about=0 menu=0
    for window in $(program_windows); do
        name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        case $name in
            About) about=1 ;;
            '') menu=1 ;;
        esac
    done
    ((about && menu))
}

# The check mark of "Auto Start" as the menu shows it when opened: "checked" or "unchecked".
# Runs in a subshell, so trouble is reported in what it prints.
auto_start_mark() {
    e2e_open_menu || {
        echo "menu not opened"
        return
    }
    local marked=0
    e2e_menu_marked Auto || marked=$?
    case $marked in
        0) echo checked ;;
        1) echo unchecked ;;
        *) echo "menu not drawn" ;;
    esac
    e2e_close_menu || echo "and the menu did not close"
}

auto_start_click() {
    e2e_open_menu || {
        e2e_fail "the menu did not open for Auto Start"
        return
    }
    e2e_choose Auto
    e2e_poll 10 e2e_menu_closed || e2e_fail "the menu stayed open after Auto Start"
}
run_value_is() { [ "$(e2e_run_value)" == "$1" ]; }

exit_click() {
    e2e_open_menu || {
        e2e_fail "the menu did not open for Exit"
        return
    }
    e2e_choose Exit
    if e2e_poll 30 e2e_ended "$E2E_PID"; then
        e2e_expect "exit code after Exit" 0 "$(e2e_exit_code "$E2E_PID")"
    else
        e2e_fail "the program still runs after Exit"
    fi
    e2e_poll 30 e2e_tray_icon_count_is 0 || e2e_fail "the icon stayed after Exit"
}

# From a folder without spaces: the plain path is written, then removed.
run_from 'C:\lumeno'
if e2e_open_menu && e2e_poll 10 e2e_menu_drawn Exit; then
    e2e_screenshot menu "$E2E_MENU"
fi
e2e_close_menu || e2e_fail "the menu did not close"
e2e_expect "Auto Start mark before registering" unchecked "$(auto_start_mark)"
auto_start_click
e2e_poll 15 run_value_is 'C:\lumeno\LumenoTray.exe'
e2e_expect "Run value after Auto Start" 'C:\lumeno\LumenoTray.exe' "$(e2e_run_value)"
e2e_expect "Auto Start mark once registered" checked "$(auto_start_mark)"

# True when one look finds the panel or a menu among the program's windows.
panel_or_menu_shown() {
    local window
    for window in $(program_windows); do
        case $(xdotool getwindowname "$window" 2>/dev/null) in
            '' | 'Lumeno Tray') return 0 ;;
        esac
    done
    return 1
}

# The icon's own reports reach the program: a right click reported as the shell reports it
# opens the menu. Without this the checks on reports below would prove nothing. The pointer
# rests on the icon, as for a real click: the menu opens where it is.
e2e_hover_icon
e2e_tray_report 0x204 0x205 >/dev/null
if e2e_poll 10 e2e_menu_shown; then
    echo "ok: a right click reported by the shell opens the menu"
    e2e_close_menu || e2e_fail "the menu did not close"
else
    e2e_fail "a right click reported by the shell opened no menu"
fi

# About: its window opens, and while it is open the icon offers neither its menu nor its
# default item. A real click on the notification area makes the shell the foreground program
# first, and that deactivation closes About before the click's report arrives (on Windows as
# under Wine), so the rule is shown with reports sent as the shell sends them while the
# activation stays with About: a right click, then a double click.
if e2e_open_menu; then
    e2e_choose About
    if e2e_poll 15 e2e_visible_one About; then
        e2e_screenshot about "$(e2e_visible About)"
        e2e_hover_icon
        e2e_tray_report 0x204 0x205 0x201 0x202 0x203 0x202 >/dev/null
        # Nothing to wait for but time: a click is held back for the double-click time, and
        # a late tray message arrives within about 2 s.
        offered=0 closed=0
        for _ in $(seq 30); do
            panel_or_menu_shown && offered=1
            e2e_visible_one About || closed=1
            sleep 0.1
        done
        if ((offered == 0 && closed == 0)); then
            echo "ok: neither menu nor default item while About is open"
        fi
        ((offered == 0)) || e2e_fail "the icon offered its menu or default item while About was open"
        ((closed == 0)) || e2e_fail "About closed while nothing took the activation from it"
        if e2e_menu_shown; then
            e2e_close_menu || e2e_fail "the menu did not close"
        fi

        # A real right click: it may take the activation and so close About before the menu
        # opens; menu and About are never both shown.
        e2e_click_icon 3
        both=0
        for _ in $(seq 30); do
            if about_and_menu_shown; then both=1; fi
            sleep 0.1
        done
        ((both == 0)) || e2e_fail "a menu opened while the About window was open"
        if e2e_menu_shown; then
            e2e_close_menu || e2e_fail "the menu did not close"
        fi
        if e2e_visible_one About; then
            xdotool windowfocus --sync "$(e2e_visible About)" key --clearmodifiers alt+F4
            e2e_poll 15 e2e_visible_none About || e2e_fail "the About window did not close"
        fi
    else
        e2e_fail "no About window"
    fi
else
    e2e_fail "the menu did not open for About"
fi

auto_start_click
e2e_poll 15 run_value_is ''
e2e_expect "Run value after a second Auto Start" '' "$(e2e_run_value)"
e2e_expect "Auto Start mark once removed" unchecked "$(auto_start_mark)"
exit_click

# From a folder with a space: the path is written in quotes and survives Exit.
run_from 'C:\Program Files\Lumeno Tray'
auto_start_click
quoted='"C:\Program Files\Lumeno Tray\LumenoTray.exe"'
e2e_poll 15 run_value_is "$quoted"
e2e_expect "Run value from a folder with a space" "$quoted" "$(e2e_run_value)"
exit_click
e2e_expect "Run value after Exit" "$quoted" "$(e2e_run_value)"

# A path the ANSI functions cannot express (a character outside the code page, which they turn
# into '?'; 260 characters or more, which they cut short) would start nothing from the Run key:
# Auto Start says why instead, and nothing is registered.
timeout 60 wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v 'Lumeno Tray' /f \
    </dev/null >/dev/null 2>&1
long_folder='C:\'$(printf 'l%.0s' $(seq 130))'\'$(printf 'm%.0s' $(seq 130))
while IFS='|' read -r folder why; do
    run_from "$folder"
    auto_start_click
    if e2e_poll 15 e2e_visible_one "Lumeno Tray"; then
        e2e_expect "Auto Start from ${folder:0:12}...: the report" "$(printf '%s\n' \
            'caption Lumeno Tray' Icon 'Button OK' \
            "Static Auto Start cannot record the path of this program: $why")" \
            "$(e2e_dialog_text "Lumeno Tray")"
        xdotool windowfocus --sync "$(e2e_visible "Lumeno Tray")" key Return
        e2e_poll 15 e2e_visible_none "Lumeno Tray" || e2e_fail "the report did not close"
    else
        e2e_fail "Auto Start from ${folder:0:12}...: no report"
    fi
    if e2e_run_registered; then
        e2e_fail "Auto Start from ${folder:0:12}... registered [$(e2e_run_value)]"
    else
        echo "ok: nothing registered from ${folder:0:12}..."
    fi
    exit_click
done <<CASES
C:\Lumeno-Ω|it holds characters outside the system's code page (shown as ?): C:\Lumeno-?\LumenoTray.exe. Move the program to a folder whose name has none of them.
$long_folder|it has 279 characters, and Windows starts a program from a path of at most 259. Move the program to a shorter path.
CASES

# About closes when another program becomes active. Last, in a run of its own, so that a window
# left open cannot hold up the checks above.
e2e_start
e2e_poll 30 e2e_tray_icon_count_is 1 || e2e_fail "no icon for the last run"
if e2e_open_menu; then
    e2e_choose About
    if e2e_poll 15 e2e_visible_one About; then
        about=$(e2e_visible About)
        foreground=$(e2e_foreground)
        [[ $foreground == "foreground "*" About" ]] || e2e_fail "About is not in front: $foreground"
        deactivated() {
            e2e_focus_elsewhere "$about"
            e2e_poll 2 e2e_visible_none About
        }
        e2e_poll 15 deactivated ||
            e2e_fail "the About window stayed when another program became active ($(e2e_foreground))"
    else
        e2e_fail "no About window in the last run"
    fi
else
    e2e_fail "the menu did not open in the last run"
fi

e2e_finish
