/*
 * Rescans the application folders once the cached list has expired; a later call may replace the
 * referenced list's contents.
 */
#include "platform/linux_desktop/InstalledEntries.h"

namespace platform::linux_desktop {

namespace {

constexpr qint64 kFreshMs = 10000;

} // namespace

const QList<DesktopEntry>& InstalledEntries::entries() const
{
    if (!age_.isValid() || age_.hasExpired(kFreshMs)) {
        entries_ = installedApplications();
        age_.start();
    }
    return entries_;
}

} // namespace platform::linux_desktop
