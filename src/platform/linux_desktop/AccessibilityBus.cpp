#include "platform/linux_desktop/AccessibilityBus.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace platform::linux_desktop {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kIsEnabled = QStringLiteral("IsEnabled");

QDBusMessage addressCall()
{
    return QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
}

QString addressIn(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return QString();
    return answer.arguments().first().toString();
}

} // namespace

QCoro::Task<QString> AccessibilityBus::address()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        co_return QString();
    const QDBusPendingCall pending = session.asyncCall(addressCall(), kCallLimitMs);
    const QDBusMessage answer = co_await pending;
    co_return addressIn(answer);
}

QCoro::Task<AccessibilityBusState> AccessibilityBus::probe()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        co_return AccessibilityBusState {};
    QDBusMessage enabledCall = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    enabledCall << kStatus << kIsEnabled;
    // Both leave before either is awaited: one time limit for the pair.
    const QDBusPendingCall address = session.asyncCall(addressCall(), kCallLimitMs);
    const QDBusPendingCall enabled = session.asyncCall(enabledCall, kCallLimitMs);

    const QDBusMessage addressAnswer = co_await address;
    const QDBusMessage enabledAnswer = co_await enabled;
    AccessibilityBusState state;
    state.busUp = !addressIn(addressAnswer).isEmpty();
    if (enabledAnswer.type() == QDBusMessage::ReplyMessage && !enabledAnswer.arguments().isEmpty())
        state.enabled = enabledAnswer.arguments().first().value<QDBusVariant>().variant().toBool();
    co_return state;
}

QCoro::Task<bool> AccessibilityBus::enable()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        co_return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Set"));
    call << kStatus << kIsEnabled << QVariant::fromValue(QDBusVariant(true));
    const QDBusPendingCall pending = session.asyncCall(call, kCallLimitMs);
    const QDBusMessage answer = co_await pending;
    co_return answer.type() == QDBusMessage::ReplyMessage;
}

} // namespace platform::linux_desktop
