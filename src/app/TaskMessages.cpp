/*
 * Builds the JSON messages that tell a client how its task goes, each marked by its type. They
 * carry no task id: TaskPresenter::send adds it just before sending.
 */
#include "app/TaskMessages.h"

#include "core/Text.h"

namespace app::messages {

// Only the object is shortened, with a limit of 80; the other texts go out as given.
QJsonObject status(const QString& phase, const QString& verb, const QString& object, const QString& app, int step)
{
    return QJsonObject {
        { QStringLiteral("type"), QStringLiteral("status") },
        { QStringLiteral("phase"), phase },
        { QStringLiteral("verb"), verb },
        { QStringLiteral("object"), core::text::shorten(object, 80) },
        { QStringLiteral("app"), app },
        { QStringLiteral("step"), step },
    };
}

QJsonObject say(const QString& line)
{
    return QJsonObject { { QStringLiteral("type"), QStringLiteral("say") }, { QStringLiteral("line"), line } };
}

QJsonObject ask(const QString& question)
{
    return QJsonObject { { QStringLiteral("type"), QStringLiteral("ask") }, { QStringLiteral("question"), question } };
}

// A task that ended without reaching its goal can still be a done message, with success false;
// error is a separate type that carries just a message.
QJsonObject done(const QString& summary, bool success)
{
    return QJsonObject { { QStringLiteral("type"), QStringLiteral("done") }, { QStringLiteral("summary"), summary },
        { QStringLiteral("success"), success } };
}

QJsonObject error(const QString& message)
{
    return QJsonObject { { QStringLiteral("type"), QStringLiteral("error") }, { QStringLiteral("message"), message } };
}

} // namespace app::messages
