#pragma once

#include "agent/Agent.h"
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
    QCoro::Task<bool> gateOpen(Road road);
    QCoro::Task<> hello(Road road, QJsonObject message);
    void connectClient(const Road& road, const QJsonObject& message);
    QCoro::Task<> inventory(Road road, QJsonObject message);
    QCoro::Task<> system(Road road, QJsonObject message);
    QCoro::Task<> openApp(Road road, QJsonObject message);
    void call(const QJsonObject& message);
    void task(const Road& road, const QJsonObject& message);
    void answer(const Road& road, const QJsonObject& message);
    void note(const Road& road, const QJsonObject& message);
    void stop(const Road& road);

    RouterServices services_;
    // The one identity all remote senders share as a task's owner.
    QObject remoteSender_;
    LatestCall call_;
};

} // namespace app
