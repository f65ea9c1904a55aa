#include "HttpServer.h"

#include <QPointer>
#include <QSslSocket>

namespace devserver {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

class HttpServer::Listener final : public QTcpServer {
public:
    explicit Listener(HttpServer& server)
        : QTcpServer(&server)
        , server_(server)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    HttpServer& server_;
};

// One client connection: reads a request, waits for its answer, then reads the next.
// It lives as the socket's child, so it ends with the socket.
class HttpServer::Connection final : public QObject {
public:
    Connection(HttpServer& server, QTcpSocket* socket)
        : QObject(socket)
        , server_(server)
        , socket_(socket)
    {
        QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { readMore(); });
        QObject::connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
        readMore();
    }

    void respond(const HttpResponse& response)
    {
        if (!socket_ || !busy_)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
            + "\r\nContent-Type: " + response.contentType
            + (response.location.isEmpty() ? QByteArray() : "\r\nLocation: " + response.location)
            + (response.contentEncoding.isEmpty() ? QByteArray() : "\r\nContent-Encoding: " + response.contentEncoding)
            + "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: keep-alive\r\n\r\n";
        socket_->write(head + response.body);
        busy_ = false;
        readMore();
    }

private:
    class Responder final : public HttpResponder {
    public:
        explicit Responder(Connection* connection)
            : connection_(connection)
        {
        }
        void respond(const HttpResponse& response) override
        {
            if (connection_)
                connection_->respond(response);
        }

    private:
        QPointer<Connection> connection_;
    };

    void fail(int status)
    {
        busy_ = true;
        respond(HttpResponse { status, "text/plain", reasonPhrase(status) });
        if (socket_)
            socket_->disconnectFromHost();
    }

    void readMore()
    {
        if (!socket_ || busy_)
            return;
        buffer_ += socket_->readAll();
        const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (buffer_.size() > kLargestHeader)
                fail(413);
            return;
        }
        const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return fail(400);
        HttpRequest request;
        request.method = requestLine[0];
        const QByteArray target = requestLine[1];
        const qsizetype mark = target.indexOf('?');
        request.path = mark < 0 ? target : target.left(mark);
        request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        bool sized = true;
        const qsizetype length = request.headers.value("content-length", "0").toLongLong(&sized);
        if (!sized || length < 0)
            return fail(400);
        if (length > kLargestBody)
            return fail(413);
        if (buffer_.size() < headEnd + 4 + length)
            return;
        request.body = buffer_.mid(headEnd + 4, length);
        buffer_.remove(0, headEnd + 4 + length);
        busy_ = true;
        server_.dispatch(request, std::make_shared<Responder>(this));
    }

    HttpServer& server_;
    QPointer<QTcpSocket> socket_;
    QByteArray buffer_;
    bool busy_ = false;
};

void HttpServer::Listener::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (server_.tls_) {
        auto* secure = new QSslSocket(this);
        secure->setSslConfiguration(*server_.tls_);
        secure->setSocketDescriptor(descriptor);
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    new Connection(server_, socket);
}

HttpServer::HttpServer(QObject* parent)
    : QObject(parent)
    , listener_(new Listener(*this))
{
}

void HttpServer::route(const QByteArray& method, const QByteArray& path, HttpHandler handler)
{
    routes_.insert(method + ' ' + path, std::move(handler));
}

bool HttpServer::listen(quint16 port)
{
    return listener_->listen(QHostAddress::LocalHost, port);
}

quint16 HttpServer::port() const
{
    return listener_->serverPort();
}

void HttpServer::dispatch(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    const auto handler = routes_.constFind(request.method + ' ' + request.path);
    if (handler == routes_.constEnd()) {
        responder->respond(HttpResponse { 404, "application/json", R"({"error":"No such endpoint."})" });
        return;
    }
    (*handler)(request, std::move(responder));
}

} // namespace devserver
