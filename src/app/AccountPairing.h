#pragma once

#include "agent/Dialogs.h"
#include "app/Pairing.h"
#include "net/Store.h"

#include <QSettings>

namespace app {

// Pairs this computer with the account a web page is signed in to: the page
// may pair only with its own origin, and the person approves each new origin
// on this computer before the key is kept.
class AccountPairing final : public Pairing {
public:
    AccountPairing(net::Store& store, QSettings& settings, agent::Dialogs& dialogs);

    QCoro::Task<QJsonObject> connect(net::Client* client, ConnectRequest request) override;

private:
    net::Store& store_;
    QSettings& settings_;
    agent::Dialogs& dialogs_;
    bool pairing_ = false;
};

} // namespace app
