#include "app/Router.h"

#include "config/BuildConfig.h"
#include "core/Json.h"
#include "core/PersonWords.h"
#include "core/Spawn.h"
#include "core/Text.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace app {

namespace {

using core::json::text;

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kOk = QStringLiteral("ok");

QJsonValue idOf(const QJsonObject& message)
{
    const QJsonValue id = message.value(kId);
    return id.isUndefined() ? QJsonValue(QJsonValue::Null) : id;
}

QJsonObject reply(const QJsonObject& request, bool ok)
{
    return QJsonObject { { kType, QStringLiteral("reply") }, { kId, idOf(request) }, { kOk, ok } };
}

// A JSON number taken as an integer, fraction dropped, kept within range.
QCoro::Task<> replyToConnect(Pairing& pairing, QPointer<net::Client> client, QJsonObject request)
{
    QJsonObject answer = co_await pairing.connect(client.data(), request);
    answer.insert(kType, QStringLiteral("reply"));
    answer.insert(kId, idOf(request));
    if (client)
        client->send(answer);
}

} // namespace

Router::Router(RouterServices services, QObject* parent)
    : QObject(parent)
    , services_(services)
    , call_(services.island)
{
}

void Router::handle(net::Client& client, const QJsonObject& message)
{
    QPointer<net::Client> weak(&client);
    route(Road { true, &client, &client,
              [weak](const QJsonObject& answer) {
                  if (weak)
                      weak->send(answer);
              } },
        message);
}

void Router::handleRemote(const QJsonObject& message, Reply reply)
{
    route(Road { false, nullptr, &remoteSender_, std::move(reply) }, message);
}

void Router::clientClosed(net::Client& client)
{
    if (services_.agent.running() && services_.agent.owner() == &client)
        services_.agent.stop();
}

void Router::route(const Road& road, const QJsonObject& message)
{
    const QString type = text(message, kType);
    // Replies that wait (on the secret store, a command, the person) run detached,
    // so they may arrive out of request order.
    if (type == QLatin1String("hello"))
        core::spawn(hello(road, message), "hello");
    else if (type == QLatin1String("connect") && road.local)
        connectClient(road, message);
    else if (type == QLatin1String("inventory"))
        core::spawn(inventory(road, message), "inventory");
    else if (type == QLatin1String("system"))
        core::spawn(system(road, message), "system command");
    else if (type == QLatin1String("openApp"))
        core::spawn(openApp(road, message), "open application");
    else if (type == QLatin1String("call") && road.local)
        call(message);
    else if (type == QLatin1String("task"))
        task(road, message);
    else if (type == QLatin1String("answer"))
        answer(road, message);
    else if (type == QLatin1String("note"))
        note(road, message);
    else if (type == QLatin1String("stop"))
        stop(road);
}

QCoro::Task<bool> Router::gateOpen(Road road)
{
    if (!road.local)
        co_return true;
    const std::optional<QString> origin = road.client ? road.client->origin() : std::nullopt;
    if (!origin)
        co_return false;
    // Read before the await: the client may close meanwhile.
    const QString sender = *origin;
    const bool connected = co_await services_.account.connected();
    co_return connected&& sender == services_.account.base();
}

QCoro::Task<> Router::hello(Road road, QJsonObject message)
{
    QJsonObject answer = reply(message, true);
    answer.insert(QStringLiteral("version"), QString::fromUtf8(config::kVersion));
    answer.insert(QStringLiteral("platform"), QStringLiteral("mac"));
    answer.insert(QStringLiteral("connected"), co_await services_.account.connected());
    answer.insert(QStringLiteral("busy"), services_.agent.running());
    answer.insert(QStringLiteral("permissions"),
        QJsonObject { { QStringLiteral("accessibility"), services_.permissions.accessibilityGranted() },
            { QStringLiteral("screen"), services_.permissions.screenCaptureGranted() } });
    answer.insert(QStringLiteral("device"),
        QJsonObject { { QStringLiteral("uid"), services_.account.deviceId() },
            { QStringLiteral("name"), services_.account.deviceName() } });
    road.reply(answer);
}

void Router::connectClient(const Road& road, const QJsonObject& message)
{
    core::spawn(replyToConnect(services_.pairing, road.client, message), "pairing");
}

QCoro::Task<> Router::inventory(Road road, QJsonObject message)
{
    const bool open = co_await gateOpen(road);
    if (!open) {
        road.reply(reply(message, false));
        co_return;
    }
    QJsonObject answer = services_.commands.inventory();
    answer.insert(kType, QStringLiteral("reply"));
    answer.insert(kId, idOf(message));
    answer.insert(kOk, true);
    road.reply(answer);
}

QCoro::Task<> Router::system(Road road, QJsonObject message)
{
    const std::optional<QString> action = core::json::optionalText(message, QStringLiteral("action"));
    const bool open = co_await gateOpen(road);
    if (!open || !action || core::text::length(*action) > 40) {
        road.reply(reply(message, false));
        co_return;
    }
    const QString name = core::text::firstChars(text(message, QStringLiteral("name")), 60);
    const std::optional<QString> line
        = co_await services_.commands.system(*action, core::json::integer(message, QStringLiteral("value")), name);
    QJsonObject answer = reply(message, line.has_value());
    answer.insert(QStringLiteral("line"), line.value_or(QString()));
    road.reply(answer);
}

QCoro::Task<> Router::openApp(Road road, QJsonObject message)
{
    const QString name = text(message, QStringLiteral("name"));
    const int length = core::text::length(name);
    const bool open = co_await gateOpen(road);
    if (!open || length < 1 || length > 60) {
        road.reply(reply(message, false));
        co_return;
    }
    const std::optional<OpenedApp> opened = co_await services_.commands.openApp(name);
    QJsonObject answer = reply(message, opened.has_value());
    answer.insert(QStringLiteral("name"), opened ? opened->name : QString());
    answer.insert(QStringLiteral("instead"), opened && opened->instead);
    road.reply(answer);
}

void Router::call(const QJsonObject& message)
{
    call_.update(core::json::flag(message, QStringLiteral("on")),
        text(message, QStringLiteral("phase"), QStringLiteral("listening")), text(message, QStringLiteral("text")));
}

void Router::task(const Road& road, const QJsonObject& message)
{
    const std::optional<QString> id = core::json::optionalText(message, kId);
    const std::optional<QString> goal = core::json::optionalText(message, QStringLiteral("goal"));
    if (!id || !goal)
        return;
    agent::Agent& agent = services_.agent;
    if (agent.running()) {
        road.reply(QJsonObject { { kType, QStringLiteral("error") }, { kId, *id },
            { QStringLiteral("message"),
                core::words::forPerson(
                    QStringLiteral("I'm already doing something on your %computer. Say stop first.")) } });
        return;
    }
    agent.start(*id, road.sender, *goal, text(message, QStringLiteral("context")), !road.local, road.reply);
}

void Router::answer(const Road& road, const QJsonObject& message)
{
    agent::Agent& agent = services_.agent;
    if (agent.owner() != road.sender)
        return;
    if (agent.running() && text(message, kId) == agent.taskId())
        agent.resolveAnswer(text(message, QStringLiteral("text")));
}

void Router::note(const Road& road, const QJsonObject& message)
{
    agent::Agent& agent = services_.agent;
    if (agent.owner() != road.sender)
        return;
    agent.note(text(message, kId), text(message, QStringLiteral("text")));
}

void Router::stop(const Road& road)
{
    agent::Agent& agent = services_.agent;
    if (!agent.running())
        return;
    if (!road.local && agent.owner() != road.sender)
        return;
    agent.stop();
}

} // namespace app
