#!/usr/bin/env python3
"""A GTK 3 window with a "Pay now" button and a "Delete my card" text in a frame
labelled "Checkout", at root 100,100. Like vantoro-test-window, it prints one
JSON line, "ready", with its X window and where the button ("pay") and the text
("note") are on the root window, once it is mapped."""
import json
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402

window = Gtk.Window(title="GTK Checkout")
window.move(100, 100)
window.set_default_size(400, 200)
frame = Gtk.Frame(label="Checkout")
column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
button = Gtk.Button(label="Pay now")
note = Gtk.Label(label="Delete my card")
column.pack_start(button, True, True, 0)
column.pack_start(note, True, True, 0)
frame.add(column)
window.add(frame)
window.connect("destroy", Gtk.main_quit)


def root_area(widget):
    _, x, y = widget.get_window().get_origin()
    area = widget.get_allocation()
    return {"x": x + area.x, "y": y + area.y, "w": area.width, "h": area.height}


def announce():
    xid = GdkX11.X11Window.get_xid(window.get_window())
    widgets = {"pay": root_area(button), "note": root_area(note)}
    print(json.dumps({"event": "ready", "window": xid, "widgets": widgets}), flush=True)
    return GLib.SOURCE_REMOVE


def mapped(widget, _event):
    widget.disconnect(handler)
    GLib.idle_add(announce)
    return False


handler = window.connect("map-event", mapped)
window.show_all()
Gtk.main()
sys.exit(0)
