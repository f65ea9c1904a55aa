#include "StepEndpoint.h"

#include <QJsonDocument>
#include <QJsonObject>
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

StepEndpoint::StepEndpoint(QString key, Scenario scenario, const QString& recordPath)
    : key_(std::move(key))
    , scenario_(std::move(scenario))
{
    if (!recordPath.isEmpty()) {
        record_ = std::make_unique<QFile>(recordPath);
        record_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
}

void StepEndpoint::record(const HttpRequest& request)
{
    if (!record_)
        return;
    QJsonObject line {
        { QStringLiteral("method"), QString::fromLatin1(request.method) },
        { QStringLiteral("path"), QString::fromLatin1(request.path) },
        { QStringLiteral("authorization"), authorization(request) },
        { QStringLiteral("contentType"), QString::fromUtf8(request.headers.value("content-type")) },
    };
    QJsonParseError error {};
    const QJsonDocument body = QJsonDocument::fromJson(request.body, &error);
    if (error.error == QJsonParseError::NoError && body.isObject())
        line.insert(QStringLiteral("body"), body.object());
    else
        line.insert(QStringLiteral("raw"), QString::fromUtf8(request.body));
    record_->write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    record_->flush();
}

void StepEndpoint::handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    record(request);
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
