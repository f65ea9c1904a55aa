#include "EngineRig.h"

#include "core/Json.h"

EngineRig::EngineRig(agent::StepClient* stepService, bool scriptedActions)
    : agent(agent::AgentServices { clock, platform.fakeCapture, platform.fakePermissions, platform.fakeWorkspace, setup,
        dialogs, stepService ? *stepService : stepClient, input, platform.fakePoster, accessibility,
        platform.fakeLauncher, systemControl })
    , presenter(agent, island, glow, app::TaskPresenterServices { clock, platform.fakeWorkspace, platform.fakeCapture,
                                             [this](const std::optional<QRectF>& area) { followed.append(area); } })
    , router(app::RouterServices { agent, island, platform.fakePermissions, account, commands, pairing })
{
    if (scriptedActions)
        agent.setPerformer(performer);
}

void EngineRig::startTask(const QString& id, const QString& goal)
{
    router.handle(webApp,
        QJsonObject { { QStringLiteral("type"), QStringLiteral("task") }, { QStringLiteral("id"), id },
            { QStringLiteral("goal"), goal } });
}

QStringList shape(const QList<QJsonObject>& messages)
{
    QStringList result;
    for (const QJsonObject& message : messages) {
        const QString type = core::json::text(message, QStringLiteral("type"));
        result.append(type == QLatin1String("status")
                ? type + QLatin1Char(':') + core::json::text(message, QStringLiteral("phase"))
                : type);
    }
    return result;
}

QList<QJsonObject> ofType(const QList<QJsonObject>& messages, const QString& type)
{
    QList<QJsonObject> result;
    for (const QJsonObject& message : messages) {
        if (core::json::text(message, QStringLiteral("type")) == type)
            result.append(message);
    }
    return result;
}
