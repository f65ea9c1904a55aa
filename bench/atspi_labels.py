#!/usr/bin/env python3
"""What a script-driven assistant runs per question: the names at a root point
in a process's windows, through AT-SPI from Python. Usage: atspi_labels.py PID X Y"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SCREEN = Atspi.CoordType.SCREEN
pid, x, y = (int(argument) for argument in sys.argv[1:4])
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    application = desktop.get_child_at_index(i)
    if application is None or application.get_process_id() != pid:
        continue
    for j in range(application.get_child_count()):
        element = application.get_child_at_index(j)
        component = element.get_component_iface() if element else None
        if component is None or not component.contains(x, y, SCREEN):
            continue
        while True:
            child = element.get_component_iface().get_accessible_at_point(x, y, SCREEN)
            if child is None or child == element or child.get_component_iface() is None:
                break
            element = child
        names = []
        while element is not None and len(names) < 3:
            names += [element.get_name(), element.get_description()]
            element = element.get_parent()
        print("\n".join(name for name in names if name))
        sys.exit(0)
sys.exit(1)
