#pragma once

#include "agent/ScreenSettler.h"
#include "agent/StepResult.h"
#include "core/Clock.h"
#include "platform/Capture.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/input/Input.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointF>

namespace ui {
class IslandModel;
class GlowController;
} // namespace ui

namespace agent {

class Agent;

// What the computer-use actions work with besides the engine.
struct ComputerUseServices {
    core::Clock& clock;
    platform::Capture& capture;
    platform::Input& input;
    platform::EventPoster& poster;
    platform::Accessibility& accessibility;
    ui::IslandModel& island;
    ui::GlowController& glow;
};

// The mouse, keyboard, screen and timing actions the step service names
// ("left_click", "type", "zoom", ...), each with the exact texts the service
// reads back: it steers its next move by them.
class ComputerUse {
public:
    ComputerUse(Agent& agent, ComputerUseServices services);

    QCoro::Task<StepResult> run(QString name, QJsonObject input);

    // The modifiers named in `input.text` ("shift", "cmd+shift"); other words are ignored.
    static platform::ModifierFlags modifierFlags(const QJsonObject& input);
    // A text as one step line: spaces and tabs trimmed, at most 44 characters.
    static QString stepLine(const QString& text);

    // The screen point of a picture coordinate under `key`, kept on the captured display.
    std::optional<QPointF> point(const QJsonObject& input, const QString& key) const;
    // "[x,y]" in the newest picture's pixels.
    QString picCoords(QPointF screen) const;
    // Shows a step: status, calm glow, island line.
    void begin(const QString& verb, const QString& object);
    QCoro::Task<> settle(int ms);

private:
    QCoro::Task<StepResult> click(QString name, QJsonObject input);
    QCoro::Task<std::optional<StepResult>> consent(QString action, QPointF at);
    QCoro::Task<StepResult> drag(QJsonObject input);
    QCoro::Task<StepResult> mouseMove(QJsonObject input);
    QCoro::Task<StepResult> mouseButton(QString name, QJsonObject input);
    QCoro::Task<StepResult> scroll(QJsonObject input);
    QCoro::Task<StepResult> type(QJsonObject input);
    QCoro::Task<StepResult> key(QString name, QJsonObject input);
    QCoro::Task<StepResult> wait(QJsonObject input);
    QCoro::Task<StepResult> zoom(QJsonObject input);

    QPointF pointerOr(const std::optional<QPointF>& point) const;
    void tapFeedback(QPointF at);

    Agent& agent_;
    ComputerUseServices s_;
    ScreenSettler settler_;
};

} // namespace agent
