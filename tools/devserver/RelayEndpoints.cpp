#include "RelayEndpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace devserver {

namespace {

QByteArray messagesBody(const QList<QJsonObject>& bodies)
{
    QJsonArray messages;
    for (const QJsonObject& body : bodies)
        messages.append(QJsonObject { { QStringLiteral("body"), body } });
    return QJsonDocument(QJsonObject { { QStringLiteral("messages"), messages } }).toJson(QJsonDocument::Compact);
}

} // namespace

RelayEndpoints::RelayEndpoints(QString key, Scenario inbox, Scenario outbox, RequestLog& log)
    : gate_(std::move(key))
    , inboxTurns_(std::move(inbox))
    , outboxTurns_(std::move(outbox))
    , log_(log)
{
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &RelayEndpoints::answerHeldPoll);
}

bool RelayEndpoints::refused(const HttpRequest& request, const std::shared_ptr<HttpResponder>& responder)
{
    log_.write(request, gate_.describe(request));
    if (gate_.allows(request))
        return false;
    KeyGate::refuse(*responder);
    return true;
}

void RelayEndpoints::inbox(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    if (refused(request, responder))
        return;
    if (inboxTurns_.remaining() > 0)
        return play(inboxTurns_.next(), std::move(responder));
    if (!queued_.isEmpty()) {
        responder->respond(HttpResponse { 200, "application/json", messagesBody(std::exchange(queued_, {})) });
        return;
    }
    // A newer poll replaces a held one, which gets an empty answer.
    answerHeldPoll();
    held_ = std::move(responder);
    const int wait = QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("wait")).toInt();
    holdTimer_.start(std::clamp(wait, 0, 30) * 1000);
}

void RelayEndpoints::answerHeldPoll()
{
    holdTimer_.stop();
    if (auto held = std::exchange(held_, {}))
        held->respond(HttpResponse { 200, "application/json", messagesBody(std::exchange(queued_, {})) });
}

void RelayEndpoints::outbox(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    if (refused(request, responder))
        return;
    if (outboxTurns_.remaining() > 0)
        return play(outboxTurns_.next(), std::move(responder));
    responder->respond(HttpResponse { 200, "application/json", "{}" });
}

void RelayEndpoints::control(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    for (const QJsonValue& body :
        QJsonDocument::fromJson(request.body).object().value(QStringLiteral("messages")).toArray()) {
        if (body.isObject())
            queued_.append(body.toObject());
    }
    responder->respond(HttpResponse { 200, "application/json", "{}" });
    if (held_ && !queued_.isEmpty())
        answerHeldPoll();
}

} // namespace devserver
