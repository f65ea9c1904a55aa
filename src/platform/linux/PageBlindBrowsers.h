#pragma once

#include "platform/Launcher.h"

#include <QStringList>

namespace platform::linux_desktop {

// The installed browsers built on Chromium, by the names the person knows.
// On Linux they put only their window frames on the accessibility bus unless
// started with --force-renderer-accessibility: neither IsEnabled nor
// ScreenReaderEnabled (measured) makes them publish a page's controls.
QStringList pageBlindBrowsers(const QList<InstalledApplication>& installed);

} // namespace platform::linux_desktop
