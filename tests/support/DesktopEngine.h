#pragma once

#include "DevServer.h"
#include "FakeDialogs.h"
#include "FakeGlowWindow.h"
#include "FakeShell.h"

#include "FakeSetupWindow.h"
#include "agent/Agent.h"
#include "agent/ServiceStepClient.h"
#include "app/OverlayWindows.h"
#include "app/TaskPresenter.h"
#include "core/RealClock.h"
#include "platform/Platform.h"
#include "ui/motion/FrameTicker.h"

#include <QTimer>

#include <optional>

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
// development server for its steps; the dialogs are stand-ins, and so are the
// overlays unless they are asked for on screen.
struct DesktopEngine {
    enum class Overlays { standIn, onScreen };

    DesktopEngine(platform::Platform& desktop, const DevServer& service, Overlays overlays = Overlays::standIn)
        : dialogs(clock, person)
        , island(clock, desktop.workspace(), QUrl(QStringLiteral("https://app.vantoro.example/app")))
        , overlayWindows(overlays == Overlays::onScreen
                  ? std::make_optional<app::OverlayWindows>(
                        desktop.overlayHost(), island, clock, desktop.workspace(), ticker)
                  : std::nullopt)
        , glow(clock, desktop.workspace(), overlayWindows ? overlayWindows->glow() : glowWindow)
        , stepClient(network, account, desktop.workspace(), clock)
        , input(clock, desktop.poster(), desktop.keyboardLayout())
        , accessibility(desktop.accessibility())
        , systemControl(desktop.system(), clock)
        , engine(agent::AgentServices { clock, desktop.capture(), desktop.permissions(), desktop.workspace(), setup,
              dialogs, stepClient, input, desktop.poster(), accessibility, desktop.launcher(), systemControl })
        , presenter(engine, island, glow, app::TaskPresenterServices { clock, desktop.workspace(), desktop.capture(),
              [this](const std::optional<QRectF>& area) {
                  if (overlayWindows)
                      overlayWindows->follow(area);
              } })
    {
        account.baseAddress = service.base();
        account.accountKey = QString::fromLatin1(DevServer::kKey);
        if (overlayWindows) {
            overlayWindows->watch(glow.model());
            engine.windowIDs = [this] { return overlayWindows->shown(); };
        }
    }

    core::RealClock clock;
    PressingDialogFactory person;
    agent::Dialogs dialogs;
    FakeSetupWindow setup;
    FakeGlowWindow glowWindow;
    ui::FrameTicker ticker { clock };
    ui::IslandModel island;
    std::optional<app::OverlayWindows> overlayWindows;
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
