#include "StepEndpoint.h"

#include <QTimer>

namespace devserver {

namespace {

const QByteArray kBearer = "Bearer ";

} // namespace

bool StepEndpoint::authorized(const HttpRequest& request) const
{
    return key_.isEmpty() || request.headers.value("authorization") == kBearer + key_.toUtf8();
}

// The record names the key instead of holding it.
QString StepEndpoint::authorization(const HttpRequest& request) const
{
    const QByteArray header = request.headers.value("authorization");
    if (header.isEmpty())
        return QString();
    if (!key_.isEmpty() && header == kBearer + key_.toUtf8())
        return QStringLiteral("Bearer <the key>");
    return QStringLiteral("<another value>");
}

StepEndpoint::StepEndpoint(QString key, Scenario scenario, RequestLog& log)
    : key_(std::move(key))
    , scenario_(std::move(scenario))
    , log_(log)
{
}

void StepEndpoint::handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    log_.write(request, authorization(request));
    if (!authorized(request)) {
        responder->respond(HttpResponse { 401, "application/json", R"({"error":"That key is not valid."})" });
        return;
    }
    const Turn turn = scenario_.next();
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

} // namespace devserver
