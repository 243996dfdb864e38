#!/usr/bin/python3
"""Drives GNOME Shell for the end-to-end tests, on the session bus, through org.gnome.Shell.Eval
(open in unsafe mode, which the tests' own extension turns on) and org.gnome.Shell.Screenshot.
Input goes through virtual devices of the shell's own seat, so the shell sees it as it sees a
real mouse and keyboard, on X11 and on Wayland alike.

  shell.py eval CODE                  the JSON value of a JavaScript expression
  shell.py move X Y                   the pointer to a point of the stage
  shell.py click BUTTON [COUNT]       1 left, 2 middle, 3 right; COUNT clicks in a row
  shell.py wheel up|down [NOTCHES]    a wheel's notches at the pointer
  shell.py smooth DY [EVENTS]         a touchpad's smooth scroll, EVENTS events of DY each
  shell.py key KEYVAL                 a key by its Clutter name (Escape, Return, Down, e)
  shell.py screenshot FILE [X Y W H]  the screen, or part of it, as PNG
  shell.py indicator ID               "X Y W H" of the AppIndicator extension's icon for the
                                      item whose Id is ID, nothing when it shows none
  shell.py menu-open ID               whether the extension's menu for that item is open
  shell.py menu-item ID LABEL         "X Y", the centre of the open menu's item of that label
"""
import json
import sys

import dbus

DEVICES = """
const C = imports.gi.Clutter;
if (!globalThis.lumenoE2e) {
    const seat = C.get_default_backend().get_default_seat();
    globalThis.lumenoE2e = {
        pointer: seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE),
        keyboard: seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE),
        time: () => imports.gi.GLib.get_monotonic_time(),
    };
}
const e2e = globalThis.lumenoE2e;
"""


def shell_eval(code):
    shell = dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell")
    success, value = shell.Eval(code, dbus_interface="org.gnome.Shell")
    if not success:
        sys.exit("the shell refused or failed: %s" % (value or "unsafe mode is off"))
    return json.loads(value) if value else None


def devices(statements):
    return shell_eval(DEVICES + statements + "\ntrue;")


# The extension's icon (a panel button) for the item of an Id, in `icon`.
FIND_ICON = """
    const Main = imports.ui.main;
    let icon = null;
    for (const [key, button] of Object.entries(Main.panel.statusArea)) {
        if (key.startsWith('appindicator-') && button && button._indicator &&
            button._indicator.id === %s)
            icon = button;
    }
"""


def wayland():
    return shell_eval("imports.gi.Meta.is_wayland_compositor()")


def smooth_at_pointer(dy, events):
    """Smooth scroll events where the pointer is, as the shell gets them from a mouse or
    touchpad with smooth scrolling. On X11 the virtual pointer is XTEST's, which has no scroll
    axis: its wheel reaches the shell as discrete scrolls only."""
    shell_eval("""
        const C = imports.gi.Clutter;
        const [x, y] = global.get_pointer();
        for (let i = 0; i < %d; i++) {
            const event = C.Event.new(C.EventType.SCROLL);
            event.set_scroll_direction(C.ScrollDirection.SMOOTH);
            event.set_scroll_delta(0, %f);
            event.set_stage(global.stage);
            event.set_coords(x, y);
            event.set_device(C.get_default_backend().get_default_seat().get_pointer());
            event.set_time(global.get_current_time());
            event.put();
        }
        true;""" % (events, dy))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "eval":
        print(json.dumps(shell_eval(args[0])))
    elif command == "move":
        devices("e2e.pointer.notify_absolute_motion(e2e.time(), %f, %f);" % (float(args[0]), float(args[1])))
    elif command == "click":
        count = int(args[1]) if len(args) > 1 else 1
        devices("for (let i = 0; i < %d; i++) {"
                " e2e.pointer.notify_button(e2e.time(), %d, C.ButtonState.PRESSED);"
                " e2e.pointer.notify_button(e2e.time(), %d, C.ButtonState.RELEASED); }"
                % (count, int(args[0]), int(args[0])))
    elif command == "wheel":
        notches = int(args[1]) if len(args) > 1 else 1
        if wayland():
            direction = {"up": "UP", "down": "DOWN"}[args[0]]
            devices("for (let i = 0; i < %d; i++)"
                    " e2e.pointer.notify_discrete_scroll(e2e.time(), C.ScrollDirection.%s,"
                    " C.ScrollSource.WHEEL);" % (notches, direction))
        else:
            smooth_at_pointer({"up": -1.0, "down": 1.0}[args[0]], notches)
    elif command == "smooth":
        events = int(args[1]) if len(args) > 1 else 1
        if wayland():
            devices("for (let i = 0; i < %d; i++)"
                    " e2e.pointer.notify_scroll_continuous(e2e.time(), 0, %f,"
                    " C.ScrollSource.FINGER, C.ScrollFinishFlags.NONE);"
                    % (events, float(args[0])))
        else:
            smooth_at_pointer(float(args[0]), events)
    elif command == "key":
        devices("const key = C['KEY_%s'];"
                " e2e.keyboard.notify_keyval(e2e.time(), key, C.KeyState.PRESSED);"
                " e2e.keyboard.notify_keyval(e2e.time(), key, C.KeyState.RELEASED);" % args[0])
    elif command == "screenshot":
        shot = dbus.SessionBus().get_object("org.gnome.Shell.Screenshot",
                                            "/org/gnome/Shell/Screenshot")
        if len(args) == 5:
            x, y, w, h = (int(a) for a in args[1:])
            success, _ = shot.ScreenshotArea(x, y, w, h, False, args[0],
                                             dbus_interface="org.gnome.Shell.Screenshot")
        else:
            success, _ = shot.Screenshot(False, False, args[0],
                                         dbus_interface="org.gnome.Shell.Screenshot")
        if not success:
            sys.exit("no screenshot")
    elif command == "indicator":
        found = shell_eval(FIND_ICON % json.dumps(args[0]) + """
            let box = null;
            if (icon && icon.visible && icon.mapped) {
                const [x, y] = icon.get_transformed_position();
                const [w, h] = icon.get_transformed_size();
                box = [x, y, w, h].map(Math.round);
            }
            box;""")
        if found:
            print(" ".join(str(v) for v in found))
    elif command == "menu-open":
        print(json.dumps(shell_eval(FIND_ICON % json.dumps(args[0]) +
                                    "!!(icon && icon.menu && icon.menu.isOpen);")))
    elif command == "menu-item":
        found = shell_eval(FIND_ICON % json.dumps(args[0]) + """
            let centre = null;
            for (const item of icon && icon.menu.isOpen ? icon.menu._getMenuItems() : []) {
                if (!item.label || item.label.get_text().replace(/_/g, '') !== %s)
                    continue;
                const [x, y] = item.get_transformed_position();
                const [w, h] = item.get_transformed_size();
                centre = [Math.round(x + w / 2), Math.round(y + h / 2)];
            }
            centre;""" % json.dumps(args[1]))
        if found:
            print(" ".join(str(v) for v in found))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
