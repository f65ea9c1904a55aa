/*
 * Works out which desktop-entry ids are configured as default for a MIME type. mimeAppsLists turns
 * XDG environment variables into an ordered list of candidate paths without checking that they
 * exist, and defaultApplicationIds reads the files in the order given and joins their ids. Nothing
 * is cached here, and where an id repeats, its earliest and so most important place counts.
 */
#include "platform/linux_desktop/DefaultApplications.h"

#include "platform/linux_desktop/DesktopEntries.h"

#include <QDir>
#include <QFile>

namespace platform::linux_desktop {

namespace {

QStringList folders(const char* variable, const QString& fallback)
{
    QStringList result;
    for (const QString& folder : qEnvironmentVariable(variable, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            result.append(QDir::cleanPath(folder));
    }
    return result;
}

QStringList desktopNames()
{
    QStringList names;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names.append(name.toLower());
    return names;
}

// The ids a [Default Applications] group gives for the type.
QStringList idsIn(const QString& path, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList ids;
    bool inDefaults = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches collection off again, so associations listed in
            // other groups are not taken for defaults.
            inDefaults = line == QLatin1String("[Default Applications]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inDefaults || equals <= 0 || line.left(equals).trimmed() != mimeType)
            continue;
        // "text/html=a.desktop;b.desktop;" gives two ids; the closing semicolon adds no empty
        // third.
        for (const QString& id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ids.append(id.trimmed());
    }
    return ids;
}

} // namespace

QStringList mimeAppsLists()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as empty, which is not absolute, so it takes the default just as a
    // relative path does.
    if (!QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QLatin1String("/.config");
    QStringList lists;
    const auto add = [&](const QString& folder) {
        for (const QString& desktop : desktopNames())
            lists.append(folder + QLatin1Char('/') + desktop + QLatin1String("-mimeapps.list"));
        lists.append(folder + QLatin1String("/mimeapps.list"));
    };
    add(QDir::cleanPath(configHome));
    for (const QString& folder : folders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        add(folder);
    for (const QString& folder : applicationFolders())
        add(folder);
    // Keeps the first occurrence, so a folder named by two variables stays at its higher rank.
    lists.removeDuplicates();
    return lists;
}

QStringList defaultApplicationIds(const QString& mimeType, const QStringList& lists)
{
    QStringList ids;
    for (const QString& list : lists)
        ids.append(idsIn(list, mimeType));
    ids.removeDuplicates();
    return ids;
}

} // namespace platform::linux_desktop
