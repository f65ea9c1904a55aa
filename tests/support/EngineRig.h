#pragma once

#include "FakeClient.h"
#include "FakeDialogs.h"
#include "FakeGlowWindow.h"
#include "FakeShell.h"
#include "FakeStepClient.h"
#include "ScriptedPerformer.h"
#include "StepActions.h"

#include "FakeSetupWindow.h"
#include "app/Engine.h"
#include "app/Router.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakePlatform.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

#include <QJsonArray>
#include <QJsonObject>

// What the engine runs on in a rig: fakes and a virtual clock, made before it.
struct FakeSurroundings {
    core::VirtualClock clock;
    platform::fake::FakePlatform platform { clock };
    FakeSetupWindow setup;
    FakeDialogFactory dialogFactory;
    FakeGlowWindow glowWindow;
    ui::IslandModel island { clock, platform.fakeWorkspace, QUrl(QStringLiteral("https://app.vantoro.example/app")) };
    ui::GlowController glow { clock, platform.fakeWorkspace, glowWindow };
    FakeStepClient stepClient;
    ScriptedPerformer performer;
    // Where the presenter sent the overlays.
    QList<std::optional<QRectF>> followed;
};

// The whole engine on fakes and a virtual clock, assembled as the host
// assembles it.
struct EngineRig : FakeSurroundings, app::Engine {
    // `stepService` replaces the scripted step client; `scriptedActions`
    // false lets the engine perform actions itself on the fake platform.
    explicit EngineRig(agent::StepClient* stepService = nullptr, bool scriptedActions = true);

    FakeAccount account;
    FakeQuickCommands commands;
    FakePairing pairing;
    app::Router router;

    // A local client whose origin passes the gate.
    FakeClient webApp { QStringLiteral("https://app.vantoro.example") };

    // Starts a local task from the web app.
    void startTask(const QString& id = QStringLiteral("t1"), const QString& goal = QStringLiteral("do the thing"));
};

// "status:looking", "ask", "done" ... : the shape of a message sequence.
QStringList shape(const QList<QJsonObject>& messages);

// The messages of one type.
QList<QJsonObject> ofType(const QList<QJsonObject>& messages, const QString& type);
