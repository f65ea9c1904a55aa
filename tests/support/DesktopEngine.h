#pragma once

#include "DevServer.h"
#include "FakeDialogs.h"
#include "FakeGlowWindow.h"
#include "FakeShell.h"

#include "FakeSetupWindow.h"
#include "agent/ServiceStepClient.h"
#include "app/Engine.h"
#include "app/OverlayWindows.h"
#include "core/RealClock.h"
#include "platform/Platform.h"
#include "ui/motion/FrameTicker.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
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

// What the engine runs on in a rig on a real desktop: the development server
// for its steps, stand-ins for the dialogs and the setup window, and the
// overlays on screen or stood in for.
struct DesktopSurroundings {
    enum class Overlays { standIn, onScreen };

    DesktopSurroundings(platform::Platform& desktop, const DevServer& service, Overlays overlays);

    core::RealClock clock;
    PressingDialogFactory person;
    FakeSetupWindow setup;
    FakeGlowWindow glowWindow;
    ui::FrameTicker ticker { clock };
    ui::IslandModel island;
    std::optional<app::OverlayWindows> overlayWindows;
    ui::GlowController glow;
    FakeAccount account;
    QNetworkAccessManager network;
    agent::ServiceStepClient stepClient;
    app::EngineParts parts;
};

// The task engine assembled as the host assembles it, on a real desktop.
struct DesktopEngine : DesktopSurroundings, app::Engine {
    DesktopEngine(platform::Platform& desktop, const DevServer& service, Overlays overlays = Overlays::standIn);

    // Turns accessibility on, as the person does in the setup window, and runs
    // `goal` as a task from the local web app; what the app receives lands in `sent`.
    bool start(const QString& goal);
    QList<QJsonObject> sent;

    // The overlays' own windows, where the desktop lets us keep them above the others.
    ui::GlowPanel& glowPanel();
    ui::IslandPanel& islandPanel();

    // A step's left click on the middle of `area`, both in root points, where the
    // service sees the primary monitor in a picture 1024 wide.
    static QJsonObject leftClickOn(const QRect& area, const QRect& primary);
};
