#pragma once

#include "agent/Agent.h"
#include "agent/TaskEvents.h"
#include "core/Clock.h"
#include "platform/Capture.h"
#include "platform/Workspace.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace app {

struct TaskPresenterServices {
    core::Clock& clock;
    platform::Workspace& workspace;
    platform::Capture& capture;
    // Sends the overlays to the monitor showing most of an area (global
    // points), or with nothing to the pointer's.
    std::function<void(const std::optional<QRectF>&)> overlaysFollow;
};

// Shows a task as it happens: turns the engine's events into the island's and
// the glow's changes and into the messages for whoever asked for the task.
class TaskPresenter : public QObject {
    Q_OBJECT
public:
    TaskPresenter(agent::Agent& agent, ui::IslandModel& island, ui::GlowController& glow,
        TaskPresenterServices services, QObject* parent = nullptr);

    // The task's steps so far, as a remote client hears of the newest.
    const QStringList& steps() const { return steps_; }

private:
    void show(const agent::TaskEvent& event);
    void on(const agent::TaskStarted& started);
    void on(const agent::PermissionsMissing& missing);
    void on(const agent::TurnsBegan&);
    void on(const agent::Looking&);
    void on(const agent::PictureTaken& taken);
    void on(const agent::Thinking&);
    void on(const agent::StepCounted& counted);
    void on(const agent::StepBegan& began);
    void on(const agent::Tapped& tapped);
    void on(const agent::Scrolled& scrolled);
    void on(const agent::TypedSoFar& typing);
    void on(const agent::AppOpened& opened);
    void on(const agent::AddressOpened&);
    void on(const agent::StepDone& done);
    void on(const agent::Asked& asked);
    void on(const agent::ConsentNeeded& needed);
    void on(const agent::ConfirmationAnswered&);
    void on(const agent::TaskFinished& finished);

    // The island's line and a status message, with the newest steps and picture for a remote client.
    void status(const QString& phase, const QString& verb, const QString& object);
    void showOnIsland(const QString& phase, const QString& verb, const QString& object, const QString& app);
    void send(QJsonObject message);

    ui::IslandModel& island_;
    ui::GlowController& glow_;
    TaskPresenterServices services_;

    QString taskId_;
    bool remote_ = false;
    std::function<void(const QJsonObject&)> reply_;
    int step_ = 0;
    QStringList steps_;
    std::optional<QString> pendingThumb_;
};

} // namespace app
