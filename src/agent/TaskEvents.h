#pragma once

#include "agent/TaskEnd.h"
#include "platform/Shot.h"

#include <QJsonObject>
#include <QMetaType>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace agent {

// What happens in a task, as the engine reports it. The engine never shows or
// sends anything itself; whoever watches turns these into views and messages.

// A task was accepted; `reply` is the road back to whoever asked for it.
struct TaskStarted {
    QString id;
    bool remote = false;
    std::function<void(const QJsonObject&)> reply;
};

// The permissions are missing; the engine waits for them.
struct PermissionsMissing {
    QString line; // a sentence for the person
};

// The permissions are there: the turns begin.
struct TurnsBegan { };

// A turn begins by looking at the screen.
struct Looking { };

struct PictureTaken {
    platform::Shot shot;
};

// The engine waits for the step service.
struct Thinking { };

// The loop starts its `step`th action of the task.
struct StepCounted {
    int step = 0;
};

// An action shows what it does: "Clicking" "Send".
struct StepBegan {
    QString verb;
    QString object;
};

// A press or a drag starts at this screen point.
struct Tapped {
    QPointF at;
};

struct Scrolled {
    QString direction;
};

// Typing goes on; `typed` is the text so far.
struct TypedSoFar {
    QString typed;
};

// An application was opened, during a task or without one.
struct AppOpened {
    QString name;
    std::optional<QString> location;
};

// A web address was opened in the browser.
struct AddressOpened { };

// An action ended; `shown` is its step text, none when it failed.
struct StepDone {
    std::optional<QString> shown;
};

// A question to the person, answered in the conversation.
struct Asked {
    QString question;
};

// The person's okay is needed at this computer; `spoken` says what to press.
struct ConsentNeeded {
    QString spoken;
};

// A confirmation was answered and the task goes on.
struct ConfirmationAnswered { };

struct TaskFinished {
    TaskEnd end;
};

using TaskEvent = std::variant<TaskStarted, PermissionsMissing, TurnsBegan, Looking, PictureTaken, Thinking,
    StepCounted, StepBegan, Tapped, Scrolled, TypedSoFar, AppOpened, AddressOpened, StepDone, Asked, ConsentNeeded,
    ConfirmationAnswered, TaskFinished>;

} // namespace agent

Q_DECLARE_METATYPE(agent::TaskEvent)
