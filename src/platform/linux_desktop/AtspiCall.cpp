#include "platform/linux_desktop/AtspiCall.h"

namespace platform::linux_desktop {

QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

bool atspiConnected()
{
    static bool connected = false;
    if (connected)
        return true;
    // atspi_init returns 0 once connected, 1 when it was already called
    // (connected or not), anything else when there is no bus. libatspi aborts
    // the process on any call without a bus, so nothing else is called until
    // one is there; atspi_exit lets the next attempt start over.
    if (atspi_init() == 0)
        connected = true;
    else
        atspi_exit();
    return connected;
}

AtspiBudget::AtspiBudget(int milliseconds)
    : deadline_(milliseconds)
{
}

bool AtspiBudget::arm()
{
    const qint64 left = deadline_.remainingTime();
    if (spent_ || left <= 0) {
        spent_ = true;
        return false;
    }
    // No grace for applications that started lately either (libatspi allows
    // them 15 s by default).
    atspi_set_timeout(int(left), -1);
    return true;
}

} // namespace platform::linux_desktop
