#include "EngineRig.h"

#include "core/Json.h"

EngineRig::EngineRig(agent::StepClient* stepService, bool scriptedActions)
    : app::Engine(app::EngineParts { .clock = clock,
        .platform = platform,
        .person = dialogFactory,
        .setup = setup,
        .stepClient = stepService ? *stepService : stepClient,
        .island = island,
        .glow = glow,
        .follow = [this](const std::optional<QRectF>& area) { followed.append(area); },
        // Typing pauses are the shortest, so tests can count them.
        .typingPauses = [](int lowest, int) { return lowest; } })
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
