#pragma once

#include "platform/linux_desktop/DesktopEntries.h"

#include <QElapsedTimer>

namespace platform::linux_desktop {

// The installed applications, shared by everything that names or opens them
// and read again at most every 10 s: reading every desktop entry costs
// milliseconds, and the front application is asked on each status and click.
class InstalledEntries {
public:
    const QList<DesktopEntry>& entries() const;

private:
    mutable QList<DesktopEntry> entries_;
    mutable QElapsedTimer age_;
};

} // namespace platform::linux_desktop
