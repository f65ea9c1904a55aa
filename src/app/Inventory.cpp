/*
 * Builds one JSON snapshot of the applications on this desktop from the launcher and the
 * workspace. Installed and running names are first filtered by different rules, then go through
 * the same helper, which sorts them, drops repeats and cuts the list.
 */
#include "app/Inventory.h"

#include "core/SystemVersion.h"

#include <QJsonArray>

#include <algorithm>

namespace app {

namespace {

constexpr qsizetype kMostApps = 400;
constexpr qsizetype kMostRunning = 80;

// Sorted by code point (no locale rules), each once, the first `most` kept.
QJsonArray sortedNames(QStringList names, qsizetype most)
{
    // Comparing the strings directly would go by UTF-16 units and put characters above U+FFFF
    // before those from U+E000 to U+FFFF. Capitals come before small letters, so `Zoom` precedes
    // `app`.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    // `std::unique` removes only neighbours, hence the sort first. Cutting comes last, so repeats
    // take up no places.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return QJsonArray::fromStringList(names.mid(0, most));
}

} // namespace

QJsonObject inventorySnapshot(const platform::Launcher& launcher, const platform::Workspace& workspace)
{
    QStringList installed;
    for (const platform::InstalledApplication& application : launcher.installed()) {
        // The name is lowered before the search, so `Uninstall` and `UNINSTALL` are both left out.
        if (!application.name.startsWith(QLatin1Char('.'))
            && !application.name.toLower().contains(QLatin1String("uninstall")))
            installed.append(application.name);
    }
    QStringList running;
    for (const platform::RunningApplication& application : workspace.runningApplications()) {
        if (!application.name.isEmpty())
            running.append(application.name);
    }
    const std::optional<platform::InstalledApplication> browser = launcher.defaultBrowser();
    return {
        { QStringLiteral("apps"), sortedNames(installed, kMostApps) },
        { QStringLiteral("running"), sortedNames(running, kMostRunning) },
        { QStringLiteral("front"), workspace.frontApplicationName() },
        { QStringLiteral("browser"), browser ? QString(browser->name).remove(QStringLiteral(".app")) : QString() },
        { QStringLiteral("macos"), core::systemVersion() },
    };
}

} // namespace app
