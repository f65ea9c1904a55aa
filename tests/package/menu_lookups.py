"""What an application menu finds of the installed package: the desktop entry by
its id (the lookup gtk-launch makes), the program its Exec line names on PATH,
and the icon in the icon theme. Needs a display, as GTK's icon theme does."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gio, GLib, Gtk  # noqa: E402

problems = []


def expect(what, found, wanted):
    if found != wanted:
        problems.append(f"{what}: {found!r}, not {wanted!r}")


entry = Gio.DesktopAppInfo.new("vantoro.desktop")
if entry is None:
    sys.exit("menu_lookups: no desktop entry vantoro.desktop on XDG_DATA_DIRS")
expect("the desktop entry", entry.get_filename(), "/usr/share/applications/vantoro.desktop")
expect("shown in menus", entry.should_show(), True)
expect("its program on PATH", GLib.find_program_in_path(entry.get_executable()), "/usr/bin/vantoro")
expect("its actions", entry.list_actions(), ["menu"])

icon = Gtk.IconTheme.get_default().lookup_icon(entry.get_string("Icon"), 48, 0)
expect("its icon", icon.get_filename() if icon else None, "/usr/share/icons/hicolor/scalable/apps/vantoro.svg")

if problems:
    sys.exit("menu_lookups: " + "; ".join(problems))
print("menu_lookups: the menu finds vantoro.desktop, /usr/bin/vantoro and the hicolor icon")
