/*
 * Matches a person's name for a program against the launcher's list of installed applications,
 * which is fetched anew on each call, so nothing is cached here. findApp tries the exact name, the
 * lowercased name, the search shared with spotlightApp, and last the aliases and name endings.
 * Within one pass the order of the launcher's list decides between several matches.
 */
#include "agent/AppFinder.h"

#include "core/Text.h"

#include <QHash>

namespace agent {

namespace {

constexpr int kLongestSearch = 60;

const QHash<QString, QString>& aliases()
{
    // Keys and values are lower case because findApp looks up a lowercased key and compares the
    // result with lowercased names.
    static const QHash<QString, QString> table {
        { QStringLiteral("vs code"), QStringLiteral("visual studio code") },
        { QStringLiteral("vscode"), QStringLiteral("visual studio code") },
        { QStringLiteral("code"), QStringLiteral("visual studio code") },
        { QStringLiteral("settings"), QStringLiteral("system settings") },
        { QStringLiteral("system preferences"), QStringLiteral("system settings") },
        { QStringLiteral("preferences"), QStringLiteral("system settings") },
    };
    return table;
}

} // namespace

AppFinder::AppFinder(const platform::Launcher& launcher)
    : launcher_(launcher)
{
}

std::optional<platform::InstalledApplication> AppFinder::findApp(const QString& name) const
{
    const QList<platform::InstalledApplication> installed = launcher_.installed();
    QString key = name.toLower();
    // Lowercasing first lets this catch ".App" as well: "Safari.App" becomes "safari".
    key.remove(QStringLiteral(".app"));
    for (const platform::InstalledApplication& application : installed) {
        if (application.name == name)
            return application;
    }
    for (const platform::InstalledApplication& application : installed) {
        if (application.name.toLower() == key)
            return application;
    }
    // Runs before the aliases, so an application with the keyword "settings" is found ahead of
    // "system settings".
    if (std::optional<platform::InstalledApplication> found = search(installed, name))
        return found;
    key = aliases().value(key, key);
    for (const platform::InstalledApplication& application : installed) {
        const QString lower = application.name.toLower();
        // The leading space limits this to whole trailing words: "chrome" finds "Google Chrome",
        // but "office" does not find "LibreOffice".
        if (lower == key || lower.endsWith(QLatin1Char(' ') + key))
            return application;
    }
    return std::nullopt;
}

std::optional<platform::InstalledApplication> AppFinder::spotlightApp(const QString& name) const
{
    return search(launcher_.installed(), name);
}

std::optional<platform::InstalledApplication> AppFinder::search(
    const QList<platform::InstalledApplication>& installed, const QString& name)
{
    QString query = name;
    query.remove(QLatin1Char('\'')).remove(QLatin1Char('\\')).remove(QLatin1Char('*'));
    // A name such as "***" is empty by now, and an empty query would equal an empty generic name.
    if (query.isEmpty() || core::text::length(query) > kLongestSearch)
        return std::nullopt;
    const auto same = [&query](const QString& text) { return text.compare(query, Qt::CaseInsensitive) == 0; };
    for (const platform::InstalledApplication& application : installed) {
        if (same(application.genericName) || same(application.executable)
            || std::any_of(application.keywords.cbegin(), application.keywords.cend(), same))
            return application;
    }
    return std::nullopt;
}

} // namespace agent
