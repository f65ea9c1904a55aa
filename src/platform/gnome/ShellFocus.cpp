/*
 * Tracks which window has the keyboard focus by merging two sources into one optional number. The
 * FocusChanged signal sets it as changes happen, and a Focus query replaces it on request. It is
 * emptied when the bus name loses its owner or a query gets no usable answer, so a stale window is
 * not reported.
 */
#include "platform/gnome/ShellFocus.h"

#include "config/BuildConfig.h"
#include "platform/gnome/ShellBus.h"

#include <QDBusMessage>
#include <QPointer>

#include <QCoroDBus>

namespace platform::gnome {

ShellFocus::ShellFocus(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , watcher_(shellBusName(), bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    bus_.connect(shellBusName(), QString::fromUtf8(config::kShellObjectPath), shellBusName(),
        QStringLiteral("FocusChanged"), this, SLOT(focusChanged(qulonglong)));
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) {
            // A new owner leaves the value empty until its first signal or a refresh.
            if (owner.isEmpty())
                current_.reset();
        });
}

QCoro::Task<> ShellFocus::refresh()
{
    const QPointer<ShellFocus> self(this);
    QDBusMessage message = shellCall("Focus");
    message.setAutoStartService(false);
    const QDBusMessage reply = co_await bus_.asyncCall(message, kCallTimeoutMs);
    // The object may be destroyed during the wait, and its fields must not be touched then.
    if (!self)
        co_return;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("t")) {
        current_.reset();
        co_return;
    }
    current_ = reply.arguments().first().toULongLong();
}

void ShellFocus::focusChanged(qulonglong window)
{
    current_ = window;
}

} // namespace platform::gnome
