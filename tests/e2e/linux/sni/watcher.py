#!/usr/bin/python3
"""A small org.kde.StatusNotifierWatcher for the end-to-end tests, on the session bus.

Items register with it (by bus name, or by object path on the caller's connection); it drops an
item whose name leaves the bus. It can stand in for a host too: with --host it registers one at
start; SIGUSR1 registers a host, SIGUSR2 unregisters it. While it has a host it reads each item's
properties, as a host showing the item does, when the item registers and when the host comes.
Every event goes to the log, one line each:
  item-registered SERVICE xembed-icon=yes|no   (whether our XEmbed icon window exists then)
  item-read SERVICE                            (the host read the item's properties)
  item-unregistered SERVICE
  host-registered / host-unregistered
  tooltip SERVICE TITLE                         (each NewToolTip, with the title read then)
"""
import signal
import subprocess
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


def xembed_icon_present():
    found = subprocess.run(["xdotool", "search", "--name", "^Lumeno Tray icon$"],
                           capture_output=True, text=True, timeout=10)
    return bool(found.stdout.strip())


class Watcher(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.log = log
        self.items = []
        self.hosts = 0
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")
        bus.add_signal_receiver(self.new_tooltip, "NewToolTip", ITEM, sender_keyword="sender")

    def write(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        name = service if service.startswith(":") or "." in service else sender
        if name not in self.items:
            self.items.append(name)
        self.write("item-registered %s xembed-icon=%s"
                   % (name, "yes" if xembed_icon_present() else "no"))
        self.StatusNotifierItemRegistered(name + "/StatusNotifierItem")
        if self.hosts > 0:
            GLib.idle_add(self.read_item, name)

    def read_item(self, name):
        def done(_props):
            self.write("item-read %s" % name)
        self.bus.get_object(name, "/StatusNotifierItem", introspect=False).GetAll(
            ITEM, dbus_interface=dbus.PROPERTIES_IFACE, reply_handler=done,
            error_handler=lambda e: self.write("item-read-failed %s %s" % (name, e)))
        return False

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.set_host(True)

    def set_host(self, present):
        if present:
            self.hosts += 1
            self.write("host-registered")
            self.StatusNotifierHostRegistered()
            for name in self.items:
                GLib.idle_add(self.read_item, name)
        elif self.hosts > 0:
            self.hosts -= 1
            self.write("host-unregistered")
            self.StatusNotifierHostUnregistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostUnregistered(self):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(
                [i + "/StatusNotifierItem" for i in self.items], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self.hosts > 0),
            "ProtocolVersion": dbus.Int32(0),
        }

    def owner_changed(self, name, old, new):
        if name in self.items and not new:
            self.items.remove(name)
            self.write("item-unregistered %s" % name)
            self.StatusNotifierItemUnregistered(name + "/StatusNotifierItem")

    def new_tooltip(self, sender=None):
        for name in self.items:
            owner = self.bus.get_name_owner(name) if not name.startswith(":") else name
            if owner == sender:
                tip = self.bus.get_object(name, "/StatusNotifierItem").Get(
                    ITEM, "ToolTip", dbus_interface=dbus.PROPERTIES_IFACE)
                self.write("tooltip %s %s" % (name, tip[2]))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    log = open(sys.argv[1], "a")
    watcher = Watcher(bus, log)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)  # released when dropped
    if "--host" in sys.argv:
        watcher.set_host(True)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lambda: watcher.set_host(True) or True)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, lambda: watcher.set_host(False) or True)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit())
    watcher.write("watcher-ready")
    loop = GLib.MainLoop()
    loop.run()
    del name


if __name__ == "__main__":
    main()
