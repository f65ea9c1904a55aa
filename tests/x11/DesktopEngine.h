#pragma once

#include "DevServer.h"
#include "FakeDialogs.h"
#include "FakeGlowWindow.h"
#include "FakeShell.h"

#include "FakeSetupWindow.h"
#include "agent/Agent.h"
#include "agent/ServiceStepClient.h"
#include "app/TaskPresenter.h"
#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"

#include <QTimer>

// The person, as the dialogs see them: presses the first button of every
// confirmation once it shows.
class PressingDialogFactory final : public agent::ModalDialogFactory {
public:
    std::unique_ptr<agent::ModalDialog> create(const agent::ConfirmRequest& request) override
    {
        auto dialog = std::make_unique<FakeModalDialog>(request);
        asked.append(request.title);
        QTimer::singleShot(50, dialog.get(), [d = dialog.get()] { d->press(0); });
        return dialog;
    }
    QStringList asked;
};

// The task engine wired as the host wires it, on a real desktop, asking the
// development server for its steps; only the dialogs and the overlays' windows
// are stand-ins.
struct DesktopEngine {
    DesktopEngine(platform::x11::X11Platform& desktop, const DevServer& service)
        : dialogs(clock, person)
        , island(clock, desktop.workspace(), QUrl(QStringLiteral("https://app.vantoro.example/app")))
        , glow(clock, desktop.workspace(), glowWindow)
        , stepClient(network, account, desktop.workspace(), clock)
        , input(clock, desktop.poster(), desktop.keyboardLayout())
        , accessibility(desktop.accessibility())
        , systemControl(desktop.system(), clock)
        , engine(agent::AgentServices { clock, desktop.capture(), desktop.permissions(), desktop.workspace(), setup,
              dialogs, stepClient, input, desktop.poster(), accessibility, desktop.launcher(), systemControl })
        , presenter(engine, island, glow, app::TaskPresenterServices { clock, desktop.workspace(), desktop.capture() })
    {
        account.baseAddress = service.base();
        account.accountKey = QString::fromLatin1(DevServer::kKey);
    }

    core::RealClock clock;
    PressingDialogFactory person;
    agent::Dialogs dialogs;
    FakeSetupWindow setup;
    FakeGlowWindow glowWindow;
    ui::IslandModel island;
    ui::GlowController glow;
    FakeAccount account;
    QNetworkAccessManager network;
    agent::ServiceStepClient stepClient;
    platform::Input input;
    platform::Accessibility accessibility;
    sys::SystemControl systemControl;
    agent::Agent engine;
    app::TaskPresenter presenter;
};
