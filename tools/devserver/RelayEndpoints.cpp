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
    : key_(std::move(key))
    , inboxTurns_(std::move(inbox))
    , outboxTurns_(std::move(outbox))
    , log_(log)
{
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &RelayEndpoints::answerHeldPoll);
}

bool RelayEndpoints::refused(const HttpRequest& request, const std::shared_ptr<HttpResponder>& responder)
{
    const bool authorized = key_.isEmpty() || request.headers.value("authorization") == "Bearer " + key_.toUtf8();
    log_.write(request, authorized && !key_.isEmpty() ? QStringLiteral("Bearer <the key>") : QString());
    if (!authorized)
        responder->respond(HttpResponse { 401, "application/json", R"({"error":"That key is not valid."})" });
    return !authorized;
}

void RelayEndpoints::answerTurn(const Turn& turn, std::shared_ptr<HttpResponder> responder)
{
    if (turn.hang)
        return;
    auto answer = [turn, responder] {
        responder->respond(HttpResponse { turn.status, "application/json", turn.body });
    };
    if (turn.delayMs > 0)
        QTimer::singleShot(turn.delayMs, answer);
    else
        answer();
}

void RelayEndpoints::inbox(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    if (refused(request, responder))
        return;
    if (inboxTurns_.remaining() > 0)
        return answerTurn(inboxTurns_.next(), std::move(responder));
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
        return answerTurn(outboxTurns_.next(), std::move(responder));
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
