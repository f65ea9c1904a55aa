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
// TLS failure, timeout, a body that broke off after its status line) counts
// as a transport failure, whatever status came first.
struct HttpAnswer {
    bool transportFailed = false;
    int status = 0;
    QByteArray body;
    // The body passed the size limit and was cut off: it is not the answer.
    bool cutOff = false;
};

inline constexpr qint64 kLargestAnswer = 16 * 1024 * 1024;

// Whether the account key may travel to `address`: over TLS, or in the clear
// only to this machine.
bool safeForKey(const QUrl& address);

// Sends one request (a POST when `body` is given, else a GET) and waits for the
// answer. An answer longer than `largestBody` is cut off and then unreadable.
// Redirects are followed only within the same origin, so a key in the request
// never reaches another server; a request with a key for an address that is
// not safe for it is never sent and reads as no response.
// `inFlight`, when given, is pointed at the request so the caller can abort it.
QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager& network, QNetworkRequest request,
    std::optional<QByteArray> body, qint64 largestBody = kLargestAnswer, QPointer<QNetworkReply>* inFlight = nullptr);

} // namespace net
