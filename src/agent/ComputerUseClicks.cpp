#include "agent/ComputerUse.h"
#include "core/PersonWords.h"
#include "core/Text.h"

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

QCoro::Task<StepResult> ComputerUse::perform(Click click)
{
    const QPointF p = screenPoint(click.at);
    const QString verb = click.button == platform::MouseButton::right ? QStringLiteral("Right-clicking")
        : click.count == 2                                            ? QStringLiteral("Double-clicking")
                                                                      : QStringLiteral("Clicking");

    const QStringList labels = co_await s_.accessibility.labels(p);
    const QString label = labels.value(0);
    QString action = click.name + QLatin1Char(' ') + picCoords(p);
    if (!label.isEmpty())
        action += QLatin1Char(' ') + kQuote + core::text::shorten(label, 40) + kQuote;

    if (click.button == platform::MouseButton::left) {
        const std::optional<StepResult> refused = co_await consent(action, p);
        if (refused)
            co_return *refused;
    }

    begin(verb, label);
    task_.report(Tapped { p });
    const QString before = co_await s_.accessibility.frontWindow();
    co_await s_.input.click(p, click.button, click.count, click.modifiers);
    QString result;
    if (click.button == platform::MouseButton::left) {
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
    if (task_.remote()) {
        const QString question = core::words::forPerson(QStringLiteral("On your %computer, should I press ")) + kQuote
            + core::text::shorten(*risky, 40) + kQuote + QStringLiteral("? Say yes or no.");
        allowed = co_await task_.confirmInCall(question);
    } else {
        const QString spoken = QStringLiteral("Press ") + kQuote + core::text::shorten(*risky, 40) + kQuote
            + core::words::forPerson(QStringLiteral(" on your %computer to go on."));
        const QString title = QStringLiteral("Press ") + core::text::shorten(*risky, 60) + QStringLiteral(" now?");
        allowed = co_await task_.confirmOnMac(spoken, title, QStringLiteral("Vantoro is about to press this button."),
            std::nullopt, QStringLiteral("Press"), QStringLiteral("Don't Press"));
    }
    if (allowed)
        co_return std::nullopt;
    const QString result = task_.stopFlag()
        ? QStringLiteral("stopped")
        : QStringLiteral("the person did not allow the click on the Mac. Did not click");
    co_return StepResult::failure(action, result);
}

QCoro::Task<StepResult> ComputerUse::perform(Drag drag)
{
    const QPointF end = screenPoint(drag.to);
    const QPointF start = screenPoint(drag.from);
    const QStringList labels = co_await s_.accessibility.labels(start);
    begin(QStringLiteral("Dragging"), labels.value(0));
    task_.report(Tapped { start });
    co_await s_.input.drag(start, end, drag.modifiers);
    co_await settle(400);
    co_return StepResult { QStringLiteral("left_click_drag ") + picCoords(start) + QStringLiteral(" to ")
            + picCoords(end),
        QStringLiteral("done"), QStringLiteral("Dragged"), false, {} };
}

} // namespace agent
