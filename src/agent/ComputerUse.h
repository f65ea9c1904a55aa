#pragma once

#include "agent/Action.h"
#include "agent/ScreenSettler.h"
#include "agent/StepResult.h"
#include "agent/TaskContext.h"
#include "core/Clock.h"
#include "platform/Capture.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/input/Input.h"

#include <QCoroTask>
#include <QPointF>

namespace agent {

// What the computer-use actions work with besides their task.
struct ComputerUseServices {
    core::Clock& clock;
    platform::Capture& capture;
    platform::Input& input;
    platform::EventPoster& poster;
    platform::Accessibility& accessibility;
};

// The mouse, keyboard, screen and timing actions, each with the exact texts
// the service reads back: it steers its next move by them.
class ComputerUse {
public:
    ComputerUse(TaskContext& task, ComputerUseServices services);

    QCoro::Task<StepResult> perform(Click click);
    QCoro::Task<StepResult> perform(MouseMove move);
    QCoro::Task<StepResult> perform(MouseButton button);
    QCoro::Task<StepResult> perform(Drag drag);
    QCoro::Task<StepResult> perform(Scroll scroll);
    QCoro::Task<StepResult> perform(Type type);
    QCoro::Task<StepResult> perform(Key key);
    QCoro::Task<StepResult> perform(Wait wait);
    QCoro::Task<StepResult> perform(Screenshot);
    QCoro::Task<StepResult> perform(CursorPosition);
    QCoro::Task<StepResult> perform(Zoom zoom);

    // Shows a step: "Clicking" "Send".
    void begin(const QString& verb, const QString& object);
    QCoro::Task<> settle(int ms);

private:
    QCoro::Task<std::optional<StepResult>> consent(QString action, QPointF at);
    // The screen point of a picture pixel; the pointer's place without one.
    QPointF screenPoint(const std::optional<QPointF>& pixel) const;
    // "[x,y]" in the newest picture's pixels.
    QString picCoords(QPointF screen) const;

    TaskContext& task_;
    ComputerUseServices s_;
    ScreenSettler settler_;
};

} // namespace agent
