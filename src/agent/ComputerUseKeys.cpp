#include "agent/ComputerUse.h"
#include "core/Text.h"

namespace agent {

namespace {

// Combinations after which the screen usually changes.
bool opensSomething(const QString& text)
{
    const QString lower = text.toLower();
    return lower == QLatin1String("return") || lower == QLatin1String("enter") || lower == QLatin1String("kp_enter")
        || lower.contains(QLatin1String("cmd")) || lower.contains(QLatin1String("super"));
}

} // namespace

QCoro::Task<StepResult> ComputerUse::perform(Type type)
{
    const QString text = type.text;
    const bool secure = co_await s_.accessibility.focusedIsSecure();
    if (secure) {
        co_return StepResult::failure(QStringLiteral("type"),
            QStringLiteral("this is a password field: I never type there. The person must type it themselves, then "
                           "say when they are done"));
    }
    begin(QStringLiteral("Typing"), core::text::shorten(text, 40));
    const platform::Input::Typing typing = co_await s_.input.type(
        text, [this] { return task_.stopFlag(); },
        [this](const QString& typed) { task_.report(TypedSoFar { typed }); });
    const QString action = QStringLiteral("type \"") + core::text::shorten(text, 60) + QLatin1Char('"');
    if (typing.focusMoved) {
        co_return StepResult::failure(action,
            QStringLiteral("the focused window changed while I typed: stopped after %1 characters")
                .arg(core::text::length(typing.typed)));
    }
    co_await settle(300);
    co_return StepResult { action, QStringLiteral("done"), QStringLiteral("Typed ") + core::text::shorten(text, 28),
        false, {} };
}

QCoro::Task<StepResult> ComputerUse::perform(Key key)
{
    const QString name = key.hold ? QStringLiteral("hold_key") : QStringLiteral("key");
    const QString text = key.combination;
    const std::optional<platform::Input::Combo> combo = s_.input.parse(text);
    if (!combo)
        co_return StepResult::failure(name + QLatin1Char(' ') + text, QStringLiteral("I don't know that key"));
    if (combo->printable) {
        const bool secure = co_await s_.accessibility.focusedIsSecure();
        if (secure) {
            co_return StepResult::failure(QStringLiteral("key ") + text,
                QStringLiteral("this is a password field: I never type there. The person must type it themselves"));
        }
    }
    begin(QStringLiteral("Pressing"), text);
    const QString before = co_await s_.accessibility.frontWindow();
    const bool stayed = co_await s_.input.press(*combo, key.holdMs, &task_.stopSignal());
    if (!stayed) {
        co_return StepResult::failure(name + QLatin1Char(' ') + text,
            QStringLiteral("the focused window changed while I held the key: let go of it early"));
    }
    QString result = QStringLiteral("done");
    if (opensSomething(text))
        result = co_await settler_.settleScreen(before);
    else
        co_await settle(350);
    co_return StepResult { name + QLatin1Char(' ') + text, result, QStringLiteral("Pressed ") + text, false, {} };
}

} // namespace agent
