#include "net/HttpExchange.h"

#include <QNetworkReply>
#include <QPointer>

#include <QCoroNetworkReply>

namespace net {

QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager& network, QNetworkRequest request,
    std::optional<QByteArray> body, qint64 largestBody, QPointer<QNetworkReply>* inFlight)
{
    // The manager owns its replies; a reply may go with it while we wait.
    QPointer<QNetworkReply> reply = body ? network.post(request, *body) : network.get(request);
    if (inFlight)
        *inFlight = reply;
    // A service that answers without end gets no more of our memory.
    QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(),
        [raw = reply.data(), largestBody](qint64 received, qint64) {
            if (received > largestBody)
                raw->abort();
        });
    co_await qCoro(reply.data()).waitForFinished();
    HttpAnswer answer;
    if (!reply) {
        answer.transportFailed = true;
        co_return answer;
    }
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.transportFailed = !status.isValid();
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}

} // namespace net
