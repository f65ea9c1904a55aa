#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <optional>

namespace net {

// What came back from one HTTP request. "No response" (refused, unreachable,
// TLS failure, timeout) has no status at all.
struct HttpAnswer {
    bool transportFailed = false;
    int status = 0;
    QByteArray body;
};

inline constexpr qint64 kLargestAnswer = 16 * 1024 * 1024;

// Sends one request (a POST when `body` is given, else a GET) and waits for the
// answer. An answer longer than `largestBody` is cut off and then unreadable.
// `inFlight`, when given, is pointed at the request so the caller can abort it.
QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager& network, QNetworkRequest request,
    std::optional<QByteArray> body, qint64 largestBody = kLargestAnswer, QPointer<QNetworkReply>* inFlight = nullptr);

} // namespace net
