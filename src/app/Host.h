#pragma once

#include "agent/Agent.h"
#include "agent/Dialogs.h"
#include "agent/ServiceStepClient.h"
#include "app/AccountPairing.h"
#include "app/HostOptions.h"
#include "app/HostQuickCommands.h"
#include "app/Router.h"
#include "app/Tray.h"
#include "core/RealClock.h"
#include "net/Relay.h"
#include "net/Server.h"
#include "net/Store.h"
#include "platform/Platform.h"
#include "ui/dialogs/MessageBoxDialog.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/island/IslandModel.h"
#include "ui/setup/SetupWindow.h"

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
        std::unique_ptr<platform::SecretStore> secrets);

    void launch();

private:
    void tellPortTaken();

    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<platform::SecretStore> secrets_;
    core::RealClock clock_;
    QSettings settings_;
    net::Store store_;
    ui::MessageBoxDialogFactory dialogFactory_;
    agent::Dialogs dialogs_;
    ui::SetupWindow setup_;
    ui::FrameTicker ticker_;
    ui::GlowPanel glowPanel_;
    ui::IslandModel island_;
    ui::GlowController glow_;
    QNetworkAccessManager network_;
    agent::ServiceStepClient stepClient_;
    platform::Input input_;
    platform::Accessibility accessibility_;
    sys::SystemControl systemControl_;
    agent::Agent agent_;
    AccountPairing pairing_;
    HostQuickCommands commands_;
    Router router_;
    net::Server server_;
    net::Relay relay_;
    std::unique_ptr<Tray> tray_;
};

} // namespace app
