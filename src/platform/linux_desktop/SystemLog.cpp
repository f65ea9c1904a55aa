#include "platform/linux_desktop/SystemLog.h"

#include "core/Log.h"

#include <syslog.h>

namespace platform::linux_desktop {

void installSystemLog()
{
    openlog("vantoro", LOG_PID, LOG_USER);
    core::setSystemLog([](const QString& line) { syslog(LOG_WARNING, "%s", line.toUtf8().constData()); });
}

} // namespace platform::linux_desktop
