/*
 * Takes the place of the real performer: each action is logged, shown to an optional hook and then
 * answered by a replaceable rule. The default rule builds its text from kind() and name(), which
 * turn a parsed action back into the two words it was written with. Both go through written(), the
 * one place that knows how the action types map to those words.
 */
#pragma once

#include "agent/ActionPerformer.h"

#include <QList>

#include <functional>
#include <type_traits>

// Performs actions by a rule the test sets; by default every action works and
// its text is its `do` and `name`.
class ScriptedPerformer final : public agent::ActionPerformer {
public:
    using Rule = std::function<agent::StepResult(const agent::Action&)>;

    QCoro::Task<agent::StepResult> perform(agent::Action action) override
    {
        // Logged before the hook and the rule run, so both already find this action at the end of
        // `performed`, and it stays there even if one of them throws.
        performed.append(action);
        if (beforeResult)
            beforeResult(action);
        co_return rule(action);
    }

    // The `do` and the `name` the test wrote the action with.
    static QString kind(const agent::Action& action) { return written(action).first; }
    static QString name(const agent::Action& action) { return written(action).second; }

    // A left click gives the text "cu left_click". An action without a name keeps the space, so a
    // command gives "run_command " with a blank at its end; a test that compares texts has to
    // expect it.
    Rule rule = [](const agent::Action& action) {
        return agent::StepResult { kind(action) + QLatin1Char(' ') + name(action), QStringLiteral("done"), std::nullopt,
            false, std::nullopt };
    };
    // Runs between the logging and the rule, the place for a test to change something while an
    // action is under way. May be left empty.
    std::function<void(const agent::Action&)> beforeResult;
    QList<agent::Action> performed;

private:
    // Returns the `do` first and the `name` second. The branches compare exact types, so an action
    // type added to the variant without a branch here still compiles and falls through to the last
    // one, which gives two empty texts.
    static std::pair<QString, QString> written(const agent::Action& action)
    {
        return std::visit(
            [](const auto& a) -> std::pair<QString, QString> {
                using A = std::decay_t<decltype(a)>;
                const QString cu = QStringLiteral("cu");
                if constexpr (std::is_same_v<A, agent::UnknownAction>)
                    return { a.kind, a.name };
                else if constexpr (std::is_same_v<A, agent::Refused>) {
                    // A computer-use refusal names the action alone; the others add what they refused.
                    if (!a.action.contains(QLatin1Char(' ')))
                        return { cu, a.action };
                    return { a.action.section(QLatin1Char(' '), 0, 0), QString() };
                } else if constexpr (std::is_same_v<A, agent::Click>)
                    return { cu, a.name };
                else if constexpr (std::is_same_v<A, agent::MouseMove>)
                    return { cu, QStringLiteral("mouse_move") };
                else if constexpr (std::is_same_v<A, agent::MouseButton>)
                    return { cu, a.down ? QStringLiteral("left_mouse_down") : QStringLiteral("left_mouse_up") };
                else if constexpr (std::is_same_v<A, agent::Drag>)
                    return { cu, QStringLiteral("left_click_drag") };
                else if constexpr (std::is_same_v<A, agent::Scroll>)
                    return { cu, QStringLiteral("scroll") };
                else if constexpr (std::is_same_v<A, agent::Type>)
                    return { cu, QStringLiteral("type") };
                else if constexpr (std::is_same_v<A, agent::Key>)
                    return { cu, a.hold ? QStringLiteral("hold_key") : QStringLiteral("key") };
                else if constexpr (std::is_same_v<A, agent::Wait>)
                    return { cu, QStringLiteral("wait") };
                else if constexpr (std::is_same_v<A, agent::Screenshot>)
                    return { cu, QStringLiteral("screenshot") };
                else if constexpr (std::is_same_v<A, agent::CursorPosition>)
                    return { cu, QStringLiteral("cursor_position") };
                else if constexpr (std::is_same_v<A, agent::Zoom>)
                    return { cu, QStringLiteral("zoom") };
                else if constexpr (std::is_same_v<A, agent::OpenApp>)
                    return { QStringLiteral("open_app"), a.name };
                else if constexpr (std::is_same_v<A, agent::OpenUrl>)
                    return { QStringLiteral("open_url"), QString() };
                else if constexpr (std::is_same_v<A, agent::QuickCommand>)
                    return { QStringLiteral("system"), a.name.value_or(QString()) };
                else if constexpr (std::is_same_v<A, agent::RunCommand>)
                    return { QStringLiteral("run_command"), QString() };
                else
                    return { QString(), QString() }; // the loop's own: never performed
            },
            action);
    }
};
