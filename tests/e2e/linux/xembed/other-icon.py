#!/usr/bin/python3
"""Another program's icon in the XEmbed tray (a GTK status icon, a plain red square), so that
the tray moves ours when it docks."""
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GdkPixbuf, Gtk  # noqa: E402

square = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, True, 8, 22, 22)
square.fill(0xFF0000FF)
icon = Gtk.StatusIcon.new_from_pixbuf(square)
icon.set_visible(True)
Gtk.main()
