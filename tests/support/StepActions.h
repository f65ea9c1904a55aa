#pragma once

#include <QJsonObject>

// Builds an action object of the step service.
QJsonObject act(const QString& kind, const QJsonObject& fields = {});

// A computer-use action ("do": "cu") with its input.
QJsonObject cu(const QString& name, const QJsonObject& input = {});
