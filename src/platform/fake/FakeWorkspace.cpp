/*
 * Looks up scripted answers, makes icons in memory and switches the front application.
 */
#include "platform/fake/FakeWorkspace.h"

namespace platform::fake {

QStringList FakeWorkspace::applicationsOpening(const QUrl& address) const
{
    // The key must equal the address's toString() text; others give an empty list.
    return openers.value(address.toString());
}

QImage FakeWorkspace::genericApplicationIcon() const
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::gray);
    return icon;
}

QImage FakeWorkspace::iconForFile(const QString& path) const
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    // Equal paths get equal colours, though different paths may share one.
    icon.fill(QColor::fromHsv(int(qHash(path) % 360), 160, 220));
    return icon;
}

void FakeWorkspace::activate(const QString& name, const QString& id)
{
    frontName = name;
    frontId = id;
    // Sent last, so slots read the new name and id.
    Q_EMIT frontApplicationChanged(id);
}

} // namespace platform::fake
