#!/usr/bin/python3
"""Talks to our StatusNotifierItem and its menu on the session bus, as a host would.

  item.py SERVICE props              Id, Title, Category, Status, ItemIsMenu, IconName, Menu
  item.py SERVICE pixmaps            each pixmap as WxH:BYTES:NONZERO-ALPHA
  item.py SERVICE tooltip            the tooltip's title
  item.py SERVICE call METHOD ARGS   Activate/ContextMenu/SecondaryActivate x y, Scroll d o
  item.py SERVICE menu               the menu on one line: id:label[flags]|...
  item.py SERVICE about-to-show      AboutToShow(0)'s answer
  item.py SERVICE group-about-to-show  AboutToShowGroup([0])'s answer
  item.py SERVICE click ID           Event(ID, "clicked"); prints error=NAME if refused
  item.py SERVICE group-click ID     EventGroup([(ID, "clicked")])
  item.py SERVICE mark ID            the toggle-state GetGroupProperties gives for item ID
  item.py --as NAME SERVICE ...      the same from a process named NAME, as a host of that name
"""
import ctypes
import sys

import dbus

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def name_process(name):
    """Sets this process's name (/proc/self/comm), by which the item tells hosts apart."""
    pr_set_name = 15
    ctypes.CDLL(None).prctl(pr_set_name, name.encode()[:15], 0, 0, 0)


def main():
    argv = sys.argv[1:]
    if argv[0] == "--as":
        name_process(argv[1])
        argv = argv[2:]
    bus = dbus.SessionBus()
    service, command, args = argv[0], argv[1], argv[2:]
    item = bus.get_object(service, "/StatusNotifierItem", introspect=False)
    props = dbus.Interface(item, dbus.PROPERTIES_IFACE)
    menu = bus.get_object(service, "/MenuBar", introspect=False)
    if command == "props":
        all_props = props.GetAll(ITEM)
        print(" ".join("%s=%s" % (k, all_props[k]) for k in
                       ["Id", "Title", "Category", "Status", "ItemIsMenu", "IconName", "Menu"]))
    elif command == "pixmaps":
        out = []
        for w, h, data in props.Get(ITEM, "IconPixmap"):
            alpha = sum(1 for i in range(0, len(data), 4) if data[i] != 0)
            out.append("%dx%d:%d:%d" % (w, h, len(data), alpha))
        print(" ".join(out))
    elif command == "tooltip":
        print(props.Get(ITEM, "ToolTip")[2])
    elif command == "call":
        method = args[0]
        if method == "Scroll":
            item.Scroll(dbus.Int32(int(args[1])), args[2], dbus_interface=ITEM)
        else:
            getattr(item, method)(dbus.Int32(int(args[1])), dbus.Int32(int(args[2])),
                                  dbus_interface=ITEM)
    elif command == "menu":
        revision, (root, root_props, children) = menu.GetLayout(
            0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
        entries = []
        for child in children:
            cid, cprops, _ = child
            if cprops.get("type") == "separator":
                entries.append("%d:-" % cid)
                continue
            flags = ""
            if not cprops.get("enabled", True):
                flags += "[disabled]"
            if cprops.get("toggle-type") == "checkmark":
                flags += "[check=%d]" % cprops.get("toggle-state", 0)
            entries.append("%d:%s%s" % (cid, cprops.get("label"), flags))
        print("|".join(entries))
    elif command == "about-to-show":
        print(bool(menu.AboutToShow(0, dbus_interface=MENU)))
    elif command == "group-about-to-show":
        updates, errors = menu.AboutToShowGroup(dbus.Array([0], signature="i"), dbus_interface=MENU)
        print("updates=%s errors=%s" % (list(map(int, updates)), list(map(int, errors))))
    elif command == "click":
        try:
            menu.Event(dbus.Int32(int(args[0])), "clicked", dbus.Int32(0, variant_level=1),
                       dbus.UInt32(0), dbus_interface=MENU)
        except dbus.DBusException as e:
            print("error=%s" % e.get_dbus_name())
    elif command == "mark":
        properties = menu.GetGroupProperties(dbus.Array([int(args[0])], signature="i"),
                                             dbus.Array(["toggle-state"], signature="s"),
                                             dbus_interface=MENU)
        print(int(properties[0][1]["toggle-state"]))
    elif command == "group-click":
        errors = menu.EventGroup(
            dbus.Array([(dbus.Int32(int(args[0])), "clicked", dbus.Int32(0, variant_level=1),
                         dbus.UInt32(0))], signature="(isvu)"), dbus_interface=MENU)
        print("errors=%s" % list(map(int, errors)))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
