#pragma once

#include "agent/TaskEvents.h"
#include "core/StopSignal.h"
#include "platform/Shot.h"

#include <QCoroTask>

#include <optional>

namespace agent {

// What an action may know of and ask from the task it runs in.
class TaskContext {
public:
    virtual ~TaskContext() = default;

    // The person asked to stop; long actions end early.
    virtual bool stopFlag() const = 0;
    // What a pause inside an action waits on, so that a stop ends it at once.
    virtual core::StopSignal& stopSignal() = 0;
    // The task came from the person's other device, not from this computer.
    virtual bool remote() const = 0;
    // The newest step picture: it maps the service's coordinates to the screen.
    virtual const std::optional<platform::Shot>& picture() const = 0;
    // Our own windows, which pictures leave out.
    virtual platform::WindowSet excludedWindows() const = 0;

    // Asks the person in the conversation; true only for a clear yes.
    virtual QCoro::Task<bool> confirmInCall(QString question) = 0;
    // Asks the person at this computer with a dialog; true only when `yes` was pressed.
    virtual QCoro::Task<bool> confirmOnMac(
        QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no)
        = 0;

    virtual void report(const TaskEvent& event) = 0;
};

} // namespace agent
