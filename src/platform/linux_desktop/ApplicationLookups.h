#pragma once

#include "platform/linux_desktop/DesktopEntries.h"

#include <QImage>
#include <QStringList>
#include <QUrl>

namespace platform::linux_desktop {

// What the installed desktop entries tell, whatever the display server.

// Ids (without ".desktop") of the applications that handle the address's scheme.
QStringList applicationsOpening(const QList<DesktopEntry>& installed, const QUrl& address);
QImage genericApplicationIcon();
// A desktop entry's own icon, else the icon of the file's type.
QImage iconForFile(const QList<DesktopEntry>& installed, const QString& path);

} // namespace platform::linux_desktop
