/*
 * Puts the pieces of an action into one JSON object; cu() is act() with a name and an input.
 */
#include "StepActions.h"

QJsonObject act(const QString& kind, const QJsonObject& fields)
{
    QJsonObject action = fields;
    // Inserted last, so `kind` replaces any "do" among the fields.
    action.insert(QStringLiteral("do"), kind);
    return action;
}

QJsonObject cu(const QString& name, const QJsonObject& input)
{
    return act(QStringLiteral("cu"), { { QStringLiteral("name"), name }, { QStringLiteral("input"), input } });
}
