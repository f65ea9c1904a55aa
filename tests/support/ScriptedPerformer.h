#pragma once

#include "agent/ActionPerformer.h"
#include "core/Json.h"

#include <QList>

#include <functional>

// Performs actions by a rule the test sets; by default every action works and
// its text is its `do` and `name`.
class ScriptedPerformer final : public agent::ActionPerformer {
public:
    using Rule = std::function<agent::StepResult(const QJsonObject&)>;

    QCoro::Task<agent::StepResult> perform(QJsonObject action) override
    {
        performed.append(action);
        if (beforeResult)
            beforeResult(action);
        co_return rule(action);
    }

    Rule rule = [](const QJsonObject& action) {
        const QString text = core::json::text(action, QStringLiteral("do")) + QLatin1Char(' ')
            + core::json::text(action, QStringLiteral("name"));
        return agent::StepResult { text, QStringLiteral("done"), std::nullopt, false, std::nullopt };
    };
    std::function<void(const QJsonObject&)> beforeResult;
    QList<QJsonObject> performed;
};
