#pragma once

#include "agent/Agent.h"
#include "app/ClientRequest.h"
#include "app/LatestCall.h"
#include "app/Pairing.h"
#include "app/QuickCommands.h"
#include "net/Account.h"
#include "net/Client.h"
#include "platform/Permissions.h"
#include "ui/island/IslandModel.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace app {

struct RouterServices {
    agent::Agent& agent;
    ui::IslandModel& island;
    platform::Permissions& permissions;
    net::Account& account;
    QuickCommands& commands;
    Pairing& pairing;
};

// Routes every client message, from the local web app and from the relay, to
// the part that acts on it, and answers on the road it came by.
class Router : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const QJsonObject&)>;

    explicit Router(RouterServices services, QObject* parent = nullptr);

    void handle(net::Client& client, const QJsonObject& message);
    void handleRemote(const QJsonObject& message, Reply reply);
    // A local connection closed: a task it owns is stopped.
    void clientClosed(net::Client& client);

private:
    struct Road {
        bool local;
        QPointer<net::Client> client; // the local sender, while it is connected
        QObject* sender; // the sender's identity for task ownership
        Reply reply;
    };

    void route(const Road& road, const QJsonObject& message);
    void act(const Road& road, const IgnoredRequest& request);
    void act(const Road& road, const HelloRequest& request);
    void act(const Road& road, const ConnectRequest& request);
    void act(const Road& road, const InventoryRequest& request);
    void act(const Road& road, const SystemRequest& request);
    void act(const Road& road, const OpenAppRequest& request);
    void act(const Road& road, const CallRequest& request);
    void act(const Road& road, const TaskRequest& request);
    void act(const Road& road, const AnswerRequest& request);
    void act(const Road& road, const NoteRequest& request);
    void act(const Road& road, const StopRequest& request);
    QCoro::Task<bool> gateOpen(Road road);
    QCoro::Task<> hello(Road road, HelloRequest request);
    QCoro::Task<> inventory(Road road, InventoryRequest request);
    QCoro::Task<> system(Road road, SystemRequest request);
    QCoro::Task<> openApp(Road road, OpenAppRequest request);

    RouterServices services_;
    // The one identity all remote senders share as a task's owner.
    QObject remoteSender_;
    LatestCall call_;
};

} // namespace app
