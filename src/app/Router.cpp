/*
 * Turns a client's JSON message into a typed request and carries it out. Both entry points pack
 * how the message came into a Road: whether it is local, who sent it and how to reply. They then
 * call route, where the parsed variant picks the act overload. Requests that must wait run as
 * detached coroutines, and those for applications and system controls pass gateOpen first. Task,
 * answer, note and stop requests go straight to the agent, with the Road's sender compared against
 * the agent's owner to decide who may steer a running task.
 */
#include "app/Router.h"

#include "config/BuildConfig.h"
#include "core/Json.h"
#include "core/PersonWords.h"
#include "core/Spawn.h"

#include <QPointer>

#include <variant>

namespace app {

namespace {

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kOk = QStringLiteral("ok");

QJsonObject reply(const QJsonValue& id, bool ok)
{
    return QJsonObject { { kType, QStringLiteral("reply") }, { kId, id }, { kOk, ok } };
}

// The pairing may outlast the connection, so the client is held weakly and checked again before
// sending. Type and id are inserted last and so replace any the pairing put in its answer.
QCoro::Task<> replyToConnect(Pairing& pairing, QPointer<net::Client> client, ConnectRequest request)
{
    QJsonObject answer = co_await pairing.connect(client.data(), request);
    answer.insert(kType, QStringLiteral("reply"));
    answer.insert(kId, request.id);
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
    // The reply function may be kept and called long after this call returns; once the client is
    // gone it does nothing.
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
    // There is no client object on this road, so all remote senders go by the address of
    // remoteSender_, and one may answer or stop a task that another began.
    route(Road { false, nullptr, &remoteSender_, std::move(reply) }, message);
}

void Router::clientClosed(net::Client& client)
{
    // Closing a connection that does not own the running task leaves that task alone.
    if (services_.agent.running() && services_.agent.owner() == &client)
        services_.agent.stop();
}

void Router::route(const Road& road, const QJsonObject& message)
{
    std::visit([this, &road](const auto& request) { act(road, request); }, parseClientRequest(message));
}

void Router::act(const Road&, const IgnoredRequest&) { }

// Replies that wait (on the secret store, a command, the person) run detached,
// so they may arrive out of request order.
void Router::act(const Road& road, const HelloRequest& request)
{
    core::spawn(hello(road, request), "hello");
}

void Router::act(const Road& road, const ConnectRequest& request)
{
    // A connect request from a remote sender is dropped without a reply.
    if (road.local)
        core::spawn(replyToConnect(services_.pairing, road.client, request), "pairing");
}

void Router::act(const Road& road, const InventoryRequest& request)
{
    core::spawn(inventory(road, request), "inventory");
}

void Router::act(const Road& road, const SystemRequest& request)
{
    core::spawn(system(road, request), "system command");
}

void Router::act(const Road& road, const OpenAppRequest& request)
{
    core::spawn(openApp(road, request), "open application");
}

void Router::act(const Road& road, const CallRequest& request)
{
    if (road.local)
        call_.update(request.on, request.phase, request.text);
}

void Router::act(const Road& road, const TaskRequest& request)
{
    agent::Agent& agent = services_.agent;
    // One task runs at a time and nothing is queued: a second request gets an error carrying its
    // own id, and the running task goes on untouched.
    if (agent.running()) {
        road.reply(QJsonObject { { kType, QStringLiteral("error") }, { kId, request.id },
            { QStringLiteral("message"),
                core::words::forPerson(
                    QStringLiteral("I'm already doing something on your %computer. Say stop first.")) } });
        return;
    }
    agent.start(request.id, road.sender, request.goal, request.context, !road.local, road.reply);
}

void Router::act(const Road& road, const AnswerRequest& request)
{
    agent::Agent& agent = services_.agent;
    // Answers count only from the sender that owns the task. The id must match too, so a late
    // answer to an earlier task of the same sender does not settle a question of the current one.
    if (agent.owner() != road.sender)
        return;
    if (agent.running() && request.id == agent.taskId())
        agent.resolveAnswer(request.text);
}

void Router::act(const Road& road, const NoteRequest& request)
{
    agent::Agent& agent = services_.agent;
    if (agent.owner() != road.sender)
        return;
    agent.note(request.id, request.text);
}

void Router::act(const Road& road, const StopRequest&)
{
    agent::Agent& agent = services_.agent;
    if (!agent.running())
        return;
    // A local client may stop any running task, whoever began it; a remote sender may stop only
    // one begun remotely.
    if (!road.local && agent.owner() != road.sender)
        return;
    agent.stop();
}

// Decides whether a quick command may run. A remote road passes at once; a local client needs an
// origin equal to the account's base, and the account must be connected. The Road is taken by
// value, here and in the other coroutines, because the one built in handle is gone before a
// suspended coroutine resumes.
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

QCoro::Task<> Router::hello(Road road, HelloRequest request)
{
    // Hello does not ask the gate, so a client can learn that the account is not connected yet.
    // The busy flag and the permissions are read after the wait and so tell the state at the time
    // of the reply.
    QJsonObject answer = reply(request.id, true);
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

QCoro::Task<> Router::inventory(Road road, InventoryRequest request)
{
    const bool open = co_await gateOpen(road);
    if (!open) {
        road.reply(reply(request.id, false));
        co_return;
    }
    QJsonObject answer = services_.commands.inventory();
    answer.insert(kType, QStringLiteral("reply"));
    answer.insert(kId, request.id);
    answer.insert(kOk, true);
    road.reply(answer);
}

QCoro::Task<> Router::system(Road road, SystemRequest request)
{
    const bool open = co_await gateOpen(road);
    // A closed gate and a request without an action give the same plain refusal, so the client
    // can't tell them apart.
    if (!open || !request.action) {
        road.reply(reply(request.id, false));
        co_return;
    }
    const std::optional<QString> line
        = co_await services_.commands.system(*request.action, request.value, request.name);
    QJsonObject answer = reply(request.id, line.has_value());
    // The line is present even on failure, then as an empty string; the client reads success from
    // `ok`.
    answer.insert(QStringLiteral("line"), line.value_or(QString()));
    road.reply(answer);
}

QCoro::Task<> Router::openApp(Road road, OpenAppRequest request)
{
    const bool open = co_await gateOpen(road);
    if (!open || !request.name) {
        road.reply(reply(request.id, false));
        co_return;
    }
    const std::optional<OpenedApp> opened = co_await services_.commands.openApp(*request.name);
    QJsonObject answer = reply(request.id, opened.has_value());
    answer.insert(QStringLiteral("name"), opened ? opened->name : QString());
    // When nothing opened, `name` is empty and `instead` is false, so the reply keeps the same
    // fields either way.
    answer.insert(QStringLiteral("instead"), opened && opened->instead);
    road.reply(answer);
}

} // namespace app
