#include "platform/linux_desktop/WebContentRequests.h"

#include "core/Spawn.h"
#include "platform/linux_desktop/AccessibilityBus.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace platform::linux_desktop {

namespace {

const QString kConnectionName = QStringLiteral("vantoro-accessibility-bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

struct BusObject {
    QString service;
    QString path;
};

QList<BusObject> objectsIn(const QDBusMessage& answer)
{
    QList<BusObject> objects;
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return objects;
    const QDBusArgument list = answer.arguments().first().value<QDBusArgument>();
    if (list.currentType() != QDBusArgument::ArrayType)
        return objects;
    list.beginArray();
    while (!list.atEnd()) {
        BusObject object;
        QDBusObjectPath path;
        list.beginStructure();
        list >> object.service >> path;
        list.endStructure();
        object.path = path.path();
        objects.append(object);
    }
    list.endArray();
    return objects;
}

} // namespace

WebContentRequests::WebContentRequests() = default;

WebContentRequests::~WebContentRequests()
{
    *alive_ = false;
    if (bus_)
        QDBusConnection::disconnectFromBus(kConnectionName);
}

void WebContentRequests::start()
{
    if (connecting_ || (bus_ && bus_->isConnected()))
        return;
    core::spawn(connectAndAsk(), "asking applications for their pages");
}

void WebContentRequests::applicationsChanged()
{
    core::spawn(askNewApplications(), "asking new applications for their pages");
}

QCoro::Task<> WebContentRequests::connectAndAsk()
{
    const std::shared_ptr<bool> alive = alive_;
    connecting_ = true;
    const QString address = co_await AccessibilityBus::address();
    if (!*alive)
        co_return;
    connecting_ = false;
    if (address.isEmpty())
        co_return;
    // A local socket: connecting costs a round trip to the bus daemon, as
    // libatspi's own connection does.
    if (bus_)
        QDBusConnection::disconnectFromBus(kConnectionName);
    // A new bus daemon hands out the same unique names again.
    asked_.clear();
    bus_ = QDBusConnection::connectToBus(address, kConnectionName);
    if (!bus_->isConnected())
        co_return;
    // The registry announces every application that joins the bus.
    bus_->connect(kRegistry, kRoot, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("ChildrenChanged"),
        this, SLOT(applicationsChanged()));
    co_await askNewApplications();
}

QCoro::Task<> WebContentRequests::askNewApplications()
{
    const std::shared_ptr<bool> alive = alive_;
    if (!bus_ || !bus_->isConnected())
        co_return;
    const QDBusMessage listCall
        = QDBusMessage::createMethodCall(kRegistry, kRoot, kAccessible, QStringLiteral("GetChildren"));
    const QDBusPendingCall pending = bus_->asyncCall(listCall, kCallLimitMs);
    const QDBusMessage answer = co_await pending;
    if (!*alive || !bus_)
        co_return;
    for (const BusObject& application : objectsIn(answer)) {
        if (asked_.contains(application.service))
            continue;
        asked_.insert(application.service);
        // Chromium takes this call as an assistive technology at work (Orca
        // makes it) and builds its pages' trees; the answer itself is not
        // needed.
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            application.service, application.path, kAccessible, QStringLiteral("GetAttributes"));
        bus_->asyncCall(ask, kCallLimitMs);
    }
}

} // namespace platform::linux_desktop
