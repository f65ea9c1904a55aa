#include "net/HttpExchange.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QPointer>

#include <QCoroNetworkReply>

namespace net {

bool safeForKey(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host().toLower();
    return host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost"))
        || QHostAddress(host).isLoopback();
}

QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager& network, QNetworkRequest request,
    std::optional<QByteArray> body, qint64 largestBody, QPointer<QNetworkReply>* inFlight)
{
    HttpAnswer answer;
    if (request.hasRawHeader("Authorization") && !safeForKey(request.url())) {
        answer.transportFailed = true;
        co_return answer;
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The manager owns its replies; a reply may go with it while we wait.
    QPointer<QNetworkReply> reply = body ? network.post(request, *body) : network.get(request);
    if (inFlight)
        *inFlight = reply;
    // A service that answers without end gets no more of our memory.
    QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(),
        [raw = reply.data(), largestBody, &answer](qint64 received, qint64) {
            if (received > largestBody) {
                answer.cutOff = true;
                raw->abort();
            }
        });
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply) {
        answer.transportFailed = true;
        co_return answer;
    }
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.toInt();
    answer.body = reply->readAll();
    // A body that broke off after the status line (the connection dropped, a
    // decompression guard tripped) is no answer, whatever the status said.
    // Qt reports an error status as an error too: that one is an answer.
    const QNetworkReply::NetworkError error = reply->error();
    const bool brokeOff = error != QNetworkReply::NoError
        && (answer.status < 400 || error < QNetworkReply::ProxyConnectionRefusedError
            || error == QNetworkReply::ProtocolFailure);
    answer.transportFailed = !status.isValid() || (brokeOff && !answer.cutOff);
    co_return answer;
}

} // namespace net
