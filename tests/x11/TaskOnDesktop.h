#pragma once

#include "DevServer.h"
#include "FakeDialogs.h"
#include "FakeSetupWindow.h"
#include "FakeShell.h"

#include "agent/Agent.h"
#include "agent/ServiceStepClient.h"
#include "app/TaskPresenter.h"
#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/island/IslandPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

// The task engine with its glow and island on the real desktop, wired as the
// host wires them, asking `service` for its steps. Nobody answers dialogs.
class TaskOnDesktop {
public:
    explicit TaskOnDesktop(const DevServer& service);

    // Turns accessibility on, as the person does in the setup window, and runs
    // `goal` as a task from the local web app; what the app receives lands in `sent`.
    bool start(const QString& goal);

    // A step's left click on the middle of `area`, both in root points, where the
    // service sees the primary monitor in a picture 1024 wide.
    static QJsonObject leftClickOn(const QRect& area, const QRect& primary);

    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    core::RealClock clock;
    ui::FrameTicker ticker { clock };
    ui::GlowPanel glowPanel { clock, desktop->workspace(), desktop->overlays(), ticker };
    ui::IslandModel island { clock, desktop->workspace(), QUrl(QStringLiteral("https://app.example/app")) };
    ui::IslandPanel islandPanel { island, clock, desktop->workspace(), desktop->overlays(), ticker };
    ui::GlowController glow { clock, desktop->workspace(), glowPanel };
    QList<QJsonObject> sent;

private:
    FakeDialogFactory nobody_;
    agent::Dialogs dialogs_ { clock, nobody_ };
    FakeSetupWindow setup_;
    FakeAccount account_;
    QNetworkAccessManager network_;
    agent::ServiceStepClient stepClient_ { network_, account_, desktop->workspace(), clock };
    platform::Input input_ { clock, desktop->poster(), desktop->keyboardLayout() };
    platform::Accessibility accessibility_ { desktop->accessibility() };
    sys::SystemControl systemControl_ { desktop->system(), clock };

public:
    agent::Agent engine { agent::AgentServices { clock, desktop->capture(), desktop->permissions(),
        desktop->workspace(), setup_, dialogs_, stepClient_, input_, desktop->poster(), accessibility_,
        desktop->launcher(), systemControl_ } };
    app::TaskPresenter presenter { engine, island, glow,
        app::TaskPresenterServices { clock, desktop->workspace(), desktop->capture(),
            [this](const std::optional<QRectF>& area) { desktop->overlays().follow(area); } } };
};
