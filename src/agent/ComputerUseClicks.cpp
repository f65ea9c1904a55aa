#include "agent/Agent.h"
#include "agent/ComputerUse.h"
#include "core/Json.h"
#include "core/PersonWords.h"
#include "core/Text.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

namespace agent {

namespace {

const QString kQuote = QStringLiteral("\"");

// The first label that names a press which sends, pays or deletes.
std::optional<QString> riskyLabel(const QStringList& labels)
{
    for (const QString& label : labels) {
        if (platform::Accessibility::risky().match(label).hasMatch())
            return label;
    }
    return std::nullopt;
}

} // namespace

void ComputerUse::tapFeedback(QPointF at)
{
    s_.glow.model().setFlashAt(s_.clock.now());
    s_.glow.ripple(at);
    s_.island.setTypingOn(false);
    s_.island.addTapTick();
    s_.island.refresh();
}

QCoro::Task<StepResult> ComputerUse::click(QString name, QJsonObject input)
{
    const QPointF p = pointerOr(point(input, QStringLiteral("coordinate")));
    const platform::Input::Button button = name == QLatin1String("right_click") ? platform::Input::Button::right
        : name == QLatin1String("middle_click")                                 ? platform::Input::Button::middle
                                                                                : platform::Input::Button::left;
    const int count = name == QLatin1String("double_click") ? 2 : name == QLatin1String("triple_click") ? 3 : 1;
    const QString verb = name == QLatin1String("right_click") ? QStringLiteral("Right-clicking")
        : name == QLatin1String("double_click")               ? QStringLiteral("Double-clicking")
                                                              : QStringLiteral("Clicking");

    const QStringList labels = co_await s_.accessibility.labels(p);
    const QString label = labels.value(0);
    QString action = name + QLatin1Char(' ') + picCoords(p);
    if (!label.isEmpty())
        action += QLatin1Char(' ') + kQuote + core::text::shorten(label, 40) + kQuote;

    if (button == platform::Input::Button::left) {
        const std::optional<StepResult> refused = co_await consent(action, p);
        if (refused)
            co_return *refused;
    }

    begin(verb, label);
    tapFeedback(p);
    const QString before = co_await s_.accessibility.frontWindow();
    co_await s_.input.click(p, button, count, modifierFlags(input));
    QString result;
    if (button == platform::Input::Button::left) {
        result = co_await settler_.settleScreen(before);
    } else {
        co_await settle(450);
        result = QStringLiteral("done");
    }
    const QString line = core::text::shorten(
        QString(verb).replace(QStringLiteral("ing"), QStringLiteral("ed")) + QLatin1Char(' ') + label, 40);
    co_return StepResult { action, result, line, false, {} };
}

QCoro::Task<std::optional<StepResult>> ComputerUse::consent(QString action, QPointF at)
{
    // Asked again: the screen may have changed while the first answer came.
    const QStringList labels = co_await s_.accessibility.labels(at);
    const std::optional<QString> risky = riskyLabel(labels);
    if (!risky)
        co_return std::nullopt;
    bool allowed = false;
    if (agent_.remote()) {
        const QString question = core::words::forPerson(QStringLiteral("On your %computer, should I press ")) + kQuote
            + core::text::shorten(*risky, 40) + kQuote + QStringLiteral("? Say yes or no.");
        allowed = co_await agent_.confirmInCall(question);
    } else {
        const QString spoken = QStringLiteral("Press ") + kQuote + core::text::shorten(*risky, 40) + kQuote
            + core::words::forPerson(QStringLiteral(" on your %computer to go on."));
        const QString title = QStringLiteral("Press ") + core::text::shorten(*risky, 60) + QStringLiteral(" now?");
        allowed = co_await agent_.confirmOnMac(spoken, title, QStringLiteral("Vantoro is about to press this button."),
            std::nullopt, QStringLiteral("Press"), QStringLiteral("Don't Press"));
    }
    if (allowed)
        co_return std::nullopt;
    const QString result = agent_.stopFlag()
        ? QStringLiteral("stopped")
        : QStringLiteral("the person did not allow the click on the Mac. Did not click");
    co_return StepResult::failure(action, result);
}

QCoro::Task<StepResult> ComputerUse::drag(QJsonObject input)
{
    const std::optional<QPointF> end = point(input, QStringLiteral("coordinate"));
    if (!end)
        co_return StepResult::failure(QStringLiteral("left_click_drag"), QStringLiteral("no coordinate"));
    const QPointF start = pointerOr(point(input, QStringLiteral("start_coordinate")));
    const QStringList labels = co_await s_.accessibility.labels(start);
    begin(QStringLiteral("Dragging"), labels.value(0));
    tapFeedback(start);
    co_await s_.input.drag(start, *end, modifierFlags(input));
    co_await settle(400);
    co_return StepResult { QStringLiteral("left_click_drag ") + picCoords(start) + QStringLiteral(" to ")
            + picCoords(*end),
        QStringLiteral("done"), QStringLiteral("Dragged"), false, {} };
}

} // namespace agent
