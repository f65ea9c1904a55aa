#!/usr/bin/env python3
"""A full-screen GTK 3 window on Wayland with a "Message" text field and a
"Send" button. A Wayland client cannot learn where its window is, so it fills
the screen: its widgets' places in the window are their places on the screen.
It prints JSON lines: "ready" with the widgets' areas once it is drawn, then
"text" with the field's value after every change and "clicked" for the button."""
import json

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

window = Gtk.Window(title="Wayland Checkout")
column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=40, margin=200)
field = Gtk.Entry()
field.get_accessible().set_name("Message")
button = Gtk.Button(label="Send")
column.pack_start(field, False, False, 0)
column.pack_start(button, False, False, 0)
window.add(column)
window.connect("destroy", Gtk.main_quit)


def say(message):
    print(json.dumps(message), flush=True)


field.connect("changed", lambda entry: say({"event": "text", "value": entry.get_text()}))
button.connect("clicked", lambda _button: say({"event": "clicked"}))


def area(widget):
    x, y = widget.translate_coordinates(window, 0, 0)
    allocation = widget.get_allocation()
    return {"x": x, "y": y, "w": allocation.width, "h": allocation.height}


def announce():
    # Ready once the compositor has made it full-screen and it has laid out.
    if window.get_allocated_width() < 1000 or field.get_allocated_width() <= 1:
        return GLib.SOURCE_CONTINUE
    say({"event": "ready", "widgets": {"field": area(field), "send": area(button)}})
    return GLib.SOURCE_REMOVE


GLib.timeout_add(100, announce)
window.fullscreen()
window.show_all()
Gtk.main()
