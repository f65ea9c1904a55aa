#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <optional>

namespace devserver {

struct HttpRequest {
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query; // after "?", still encoded
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QByteArray location {}; // sent as a Location header when not empty
    QByteArray contentEncoding {}; // sent as a Content-Encoding header when not empty
};

// Hands a handler's answer back to its connection, now or later (or never:
// a handler that does not answer leaves the client waiting, as a hung service would).
class HttpResponder {
public:
    virtual ~HttpResponder() = default;
    virtual void respond(const HttpResponse& response) = 0;
};

using HttpHandler = std::function<void(const HttpRequest&, std::shared_ptr<HttpResponder>)>;

// A small HTTP/1.1 server on 127.0.0.1, plain or TLS, keeping connections
// alive between requests. Enough HTTP for the host's own client; no more.
class HttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLargestHeader = 64 * 1024;
    static constexpr qsizetype kLargestBody = 64 * 1024 * 1024;

    explicit HttpServer(QObject* parent = nullptr);

    void route(const QByteArray& method, const QByteArray& path, HttpHandler handler);
    void useTls(const QSslConfiguration& tls) { tls_ = tls; }
    bool listen(quint16 port);
    quint16 port() const;

private:
    class Listener;
    class Connection;
    void dispatch(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);

    Listener* listener_;
    QHash<QByteArray, HttpHandler> routes_; // "METHOD path"
    std::optional<QSslConfiguration> tls_;
};

} // namespace devserver
