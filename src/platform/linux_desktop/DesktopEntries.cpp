/*
 * Finds and parses .desktop files and matches windows to them. installedApplications walks the
 * folders, gives each file an id and passes it to readDesktopEntry, which takes raw values from
 * mainGroup and undoes their escapes through text or unescape. entryForWindowClass searches only
 * the list its caller supplies and reads no files. No state is kept between calls, and folder
 * order decides which file wins an id.
 */
#include "platform/linux_desktop/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>

namespace platform::linux_desktop {

namespace {

// Relative paths in the XDG variables are invalid and must be ignored.
QStringList absoluteFolders(const QString& list)
{
    QStringList folders;
    for (const QString& folder : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(QDir::cleanPath(folder));
    }
    return folders;
}

// \s, \n, \t, \r and \\; with `separator`, "\;" keeps a semicolon inside a list item.
QStringList unescape(const QString& value, std::optional<QChar> separator)
{
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone backslash at the very end has nothing to escape and is kept as an ordinary
        // character.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            switch (next.unicode()) {
            case 's':
                item += QLatin1Char(' ');
                break;
            case 'n':
                item += QLatin1Char('\n');
                break;
            case 't':
                item += QLatin1Char('\t');
                break;
            case 'r':
                item += QLatin1Char('\r');
                break;
            // Covers "\\" and "\;", and drops the backslash of an unknown escape. The escaped
            // character is consumed here, so it can't end an item: with ';' as separator,
            // "a\;b;c;" gives "a;b" and "c".
            default:
                item += next;
            }
        } else if (separator && c == *separator) {
            if (!item.isEmpty())
                items.append(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // Without a separator exactly one item comes back, even for an empty value; text() depends on
    // that when it takes the first item, and so reads a missing key as empty text.
    if (!separator || !item.isEmpty())
        items.append(item);
    return items;
}

QString text(const QHash<QString, QString>& keys, const QString& key)
{
    return unescape(keys.value(key), std::nullopt).constFirst();
}

bool isTrue(const QHash<QString, QString>& keys, const QString& key)
{
    return keys.value(key) == QLatin1String("true");
}

// The keys of the [Desktop Entry] group; translated keys ("Name[de]") are left out.
std::optional<QHash<QString, QString>> mainGroup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QString> keys;
    bool inMain = false;
    bool sawMain = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The main group comes first; whatever follows it is another group.
            if (sawMain)
                break;
            // sawMain stays false after any other header, so a group placed ahead of the main one
            // is skipped rather than ending the scan.
            inMain = line == QLatin1String("[Desktop Entry]");
            sawMain = inMain;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMain || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of two equal keys wins. Values are stored still escaped, because only the
        // reader of a key knows whether it is a list.
        if (!key.contains(QLatin1Char('[')) && !keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    // Keeps a file without the group apart from one whose group is empty; the latter returns no
    // keys and fails the Type check in readDesktopEntry.
    if (!sawMain)
        return std::nullopt;
    return keys;
}

QString withoutSuffix(const QString& id)
{
    // 8 is the length of ".desktop".
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

} // namespace

QStringList applicationFolders()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QLatin1String("/.local/share");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // Tests the parsed folders rather than the string, so a variable holding only relative paths
    // falls back to the defaults too.
    if (absoluteFolders(dataDirs).isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");

    QStringList folders;
    for (const QString& data : QStringList { QDir::cleanPath(dataHome) } + absoluteFolders(dataDirs)) {
        const QString applications = data + QLatin1String("/applications");
        // A data folder listed twice keeps its first, more important place and is scanned once.
        if (!folders.contains(applications))
            folders.append(applications);
    }
    return folders;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id)
{
    const std::optional<QHash<QString, QString>> keys = mainGroup(path);
    // A missing Type reads as an empty string and is rejected as well, while missing Hidden and
    // NoDisplay count as false.
    if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application")
        || isTrue(*keys, QStringLiteral("Hidden")) || isTrue(*keys, QStringLiteral("NoDisplay")))
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    entry.name = text(*keys, QStringLiteral("Name"));
    if (entry.name.isEmpty())
        return std::nullopt;
    entry.genericName = text(*keys, QStringLiteral("GenericName"));
    entry.keywords = unescape(keys->value(QStringLiteral("Keywords")), QLatin1Char(';'));
    // Undoes only the general string escapes; quotes and field codes stay for execArguments.
    // Inside quotes, four backslashes in the file become two here and one after splitting there.
    entry.exec = text(*keys, QStringLiteral("Exec"));
    entry.startupWmClass = text(*keys, QStringLiteral("StartupWMClass"));
    entry.mimeTypes = unescape(keys->value(QStringLiteral("MimeType")), QLatin1Char(';'));
    entry.icon = text(*keys, QStringLiteral("Icon"));
    return entry;
}

QList<DesktopEntry> installedApplications(const QStringList& folders)
{
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QStringList paths;
        QDirIterator files(folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths.append(files.next());
        // The iterator promises no order. Sorting makes the result repeatable, also when two files
        // of one folder share an id: "a-b.desktop" sorts before "a/b.desktop", and both have the
        // id "a-b.desktop", so the first is used.
        paths.sort();
        for (const QString& path : paths) {
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            // Must come before the file is read: a rejected file still claims its id, so a Hidden
            // copy in an earlier folder keeps the later one out.
            seen.insert(id);
            if (std::optional<DesktopEntry> entry = readDesktopEntry(path, id))
                entries.append(std::move(*entry));
        }
    }
    return entries;
}

std::optional<DesktopEntry> entryForWindowClass(
    const QList<DesktopEntry>& entries, const QString& instance, const QString& windowClass)
{
    const auto named = [&](const QString& wanted) -> std::optional<DesktopEntry> {
        // Entries without a StartupWMClass hold an empty string, so an empty name would otherwise
        // match the first of them.
        if (wanted.isEmpty())
            return std::nullopt;
        for (const DesktopEntry& entry : entries) {
            if (entry.startupWmClass == wanted)
                return entry;
        }
        return std::nullopt;
    };
    const auto byId = [&](const QString& wanted) -> std::optional<DesktopEntry> {
        if (wanted.isEmpty())
            return std::nullopt;
        for (const DesktopEntry& entry : entries) {
            if (withoutSuffix(entry.id).compare(wanted, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return std::nullopt;
    };
    // An exact, case-sensitive StartupWMClass match on either name beats any id match, and within
    // each kind the class is tried before the instance. Among equal matches the earlier entry
    // wins.
    if (std::optional<DesktopEntry> found = named(windowClass))
        return found;
    if (std::optional<DesktopEntry> found = named(instance))
        return found;
    if (std::optional<DesktopEntry> found = byId(windowClass))
        return found;
    return byId(instance);
}

} // namespace platform::linux_desktop
