#!/usr/bin/env python3
"""A full-screen GTK 3 window on Wayland with a "Message" text field, a
"Password" field, a "Send" button and a "Delete my card" button. A Wayland client cannot learn where its window is, so it fills
the screen: its widgets' places in the window are their places on the screen.
It prints JSON lines: "ready" with the widgets' areas once it is drawn, then
"text" with a field's value after every change and "clicked" for a button."""
import json

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

window = Gtk.Window(title="Wayland Card Details")
# Below the host's island, which hangs over the top middle of the screen.
column = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=40, margin=200, margin_top=450)
field = Gtk.Entry()
field.get_accessible().set_name("Message")
password = Gtk.Entry(visibility=False)
password.get_accessible().set_name("Password")
button = Gtk.Button(label="Send")
delete = Gtk.Button(label="Delete my card")
for widget in (field, password, button, delete):
    column.pack_start(widget, False, False, 0)
window.add(column)
window.connect("destroy", Gtk.main_quit)


def say(message):
    print(json.dumps(message), flush=True)


field.connect("changed", lambda entry: say({"event": "text", "field": "field", "value": entry.get_text()}))
password.connect("changed", lambda entry: say({"event": "text", "field": "password", "value": entry.get_text()}))
button.connect("clicked", lambda _button: say({"event": "clicked", "button": "send"}))
delete.connect("clicked", lambda _button: say({"event": "clicked", "button": "delete"}))


def area(widget):
    x, y = widget.translate_coordinates(window, 0, 0)
    allocation = widget.get_allocation()
    return {"x": x, "y": y, "w": allocation.width, "h": allocation.height}


def announce():
    # Ready once the compositor has made it full-screen and it has laid out.
    if window.get_allocated_width() < 1000 or field.get_allocated_width() <= 1:
        return GLib.SOURCE_CONTINUE
    widgets = {"field": area(field), "password": area(password), "send": area(button), "delete": area(delete)}
    say({"event": "ready", "widgets": widgets})
    return GLib.SOURCE_REMOVE


GLib.timeout_add(100, announce)
window.fullscreen()
window.show_all()
Gtk.main()
