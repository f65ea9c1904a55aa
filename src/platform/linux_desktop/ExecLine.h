#pragma once

#include "platform/linux_desktop/DesktopEntries.h"

#include <QStringList>

namespace platform::linux_desktop {

// The program and arguments a desktop entry's Exec line starts, with no
// files to open: quoting undone and field codes expanded or dropped as the
// Desktop Entry Specification says. Empty for a line that cannot be read
// (an unclosed quote, nothing to run). No shell ever sees it.
QStringList execArguments(const DesktopEntry& entry);

} // namespace platform::linux_desktop
