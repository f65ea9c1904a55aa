#pragma once

#include "app/ClientRequest.h"
#include "net/Client.h"

#include <QCoroTask>
#include <QJsonObject>

namespace app {

// Approves a "connect" request on this computer and stores the account key.
class Pairing {
public:
    virtual ~Pairing() = default;
    // The reply for the client: `ok`, and `error` when it is false.
    virtual QCoro::Task<QJsonObject> connect(net::Client* client, ConnectRequest request) = 0;
};

} // namespace app
