#include "platform/linux/PageBlindBrowsers.h"

namespace platform::linux_desktop {

QStringList pageBlindBrowsers(const QList<InstalledApplication>& installed)
{
    static const QStringList kChromiumPrograms { QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
        QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable"), QStringLiteral("google-chrome-beta"),
        QStringLiteral("brave-browser"), QStringLiteral("microsoft-edge"), QStringLiteral("microsoft-edge-stable"),
        QStringLiteral("vivaldi"), QStringLiteral("vivaldi-stable") };
    QStringList names;
    for (const InstalledApplication& application : installed) {
        if (kChromiumPrograms.contains(application.executable) && !names.contains(application.name))
            names.append(application.name);
    }
    return names;
}

} // namespace platform::linux_desktop
