#pragma once

#include <QJsonObject>
#include <QString>

// The messages a task sends to whoever asked for it.
namespace app::messages {

QJsonObject status(const QString& phase, const QString& verb, const QString& object, const QString& app, int step);
QJsonObject say(const QString& line);
QJsonObject ask(const QString& question);
QJsonObject done(const QString& summary, bool success);
QJsonObject error(const QString& message);

} // namespace app::messages
