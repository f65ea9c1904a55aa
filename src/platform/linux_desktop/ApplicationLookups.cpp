#include "platform/linux_desktop/ApplicationLookups.h"

#include <QDir>
#include <QIcon>
#include <QMimeDatabase>

#include <algorithm>

namespace platform::linux_desktop {

namespace {

constexpr int kIconSize = 64;

} // namespace

QStringList applicationsOpening(const QList<DesktopEntry>& installed, const QUrl& address)
{
    const QString handler = QStringLiteral("x-scheme-handler/") + address.scheme().toLower();
    QStringList ids;
    for (const DesktopEntry& entry : installed) {
        if (!entry.mimeTypes.contains(handler))
            continue;
        QString id = entry.id;
        if (id.endsWith(QLatin1String(".desktop")))
            id.chop(8);
        ids.append(id);
    }
    return ids;
}

QImage genericApplicationIcon()
{
    return QIcon::fromTheme(QStringLiteral("application-x-executable")).pixmap(kIconSize).toImage();
}

QImage iconForFile(const QList<DesktopEntry>& installed, const QString& path)
{
    // An application is opened through its desktop entry, which names its own icon.
    const auto entry = std::find_if(
        installed.cbegin(), installed.cend(), [&](const DesktopEntry& candidate) { return candidate.path == path; });
    if (entry != installed.cend() && !entry->icon.isEmpty()) {
        const QIcon icon = QDir::isAbsolutePath(entry->icon) ? QIcon(entry->icon) : QIcon::fromTheme(entry->icon);
        if (!icon.isNull())
            return icon.pixmap(kIconSize).toImage();
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        return genericApplicationIcon();
    return icon.pixmap(kIconSize).toImage();
}

} // namespace platform::linux_desktop
