#pragma once

#include "agent/ServiceStepClient.h"
#include "app/AccountPairing.h"
#include "app/Engine.h"
#include "app/HostOptions.h"
#include "app/HostQuickCommands.h"
#include "app/MenuRequests.h"
#include "app/OverlayWindows.h"
#include "app/Router.h"
#include "app/Tray.h"
#include "core/RealClock.h"
#include "net/Relay.h"
#include "net/Server.h"
#include "net/Store.h"
#include "platform/LoginItem.h"
#include "platform/Platform.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"
#include "ui/setup/Setup.h"

#include <QNetworkAccessManager>
#include <QSettings>

#include <memory>

namespace app {

// Owns every long-lived part of the running host and wires them together,
// in the order they depend on each other.
class Host : public QObject {
    Q_OBJECT
public:
    Host(const HostOptions& options, std::unique_ptr<platform::Platform> platform,
        std::unique_ptr<platform::SecretStore> secrets, std::function<void()> releaseInstance);

    void launch();

private:
    void tellPortTaken();
    QCoro::Task<> showSetupIfMissing();
    void restart();
    StatusMenuState menuState();
    QCoro::Task<> readConnected();
    void runMenuAction(MenuAction action);

    HostOptions options_;
    std::function<void()> releaseInstance_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<platform::SecretStore> secrets_;
    core::RealClock clock_;
    QSettings settings_;
    net::Store store_;
    ui::ConfirmDialogFactory dialogFactory_;
    ui::Setup setup_;
    ui::FrameTicker ticker_;
    ui::IslandModel island_;
    OverlayWindows overlays_;
    ui::GlowController glow_;
    QNetworkAccessManager network_;
    agent::ServiceStepClient stepClient_;
    Engine engine_;
    AccountPairing pairing_;
    HostQuickCommands commands_;
    Router router_;
    net::Server server_;
    net::Relay relay_;
    std::unique_ptr<platform::LoginItem> loginItem_;
    ui::AboutBox about_;
    // The menu opens at once with the last answer of the secret store, which may be slow.
    bool connected_ = false;
    Tray tray_;
    MenuRequests menuRequests_;
};

} // namespace app
