#include "net/Server.h"

#include "config/BuildConfig.h"
#include "core/Log.h"
#include "core/Spawn.h"

#include <QPointer>

namespace net {

namespace {

const QByteArray kForbidden = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

} // namespace

// A connection whose upgrade request has not been read to its end yet.
struct Server::Pending {
    QPointer<QTcpSocket> socket;
    QPointer<QObject> slot;
    core::DelayedAction deadline;
    double startedAt = 0;
};

Server::Server(core::Clock& clock, quint16 port, QStringList allowedOrigins, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , port_(port)
    , allowed_(std::move(allowedOrigins))
    , webSockets_(QStringLiteral("Vantoro"), QWebSocketServer::NonSecureMode)
{
    connect(&tcp_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = tcp_.nextPendingConnection())
            accepted(socket);
    });
    connect(&tcp6_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = tcp6_.nextPendingConnection())
            accepted(socket);
    });
    connect(&tcp_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        core::logLine(QStringLiteral("Vantoro: server failed: %1").arg(tcp_.errorString()));
        retry();
    });
    connect(&webSockets_, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = webSockets_.nextPendingConnection())
            admit(socket);
    });
}

Server::~Server()
{
    for (WSClient* client : std::as_const(clients_)) {
        client->onClose = nullptr;
        delete client;
    }
}

QStringList Server::defaultAllowedOrigins()
{
    return { QString::fromUtf8(config::kWebOrigin), QStringLiteral("http://app.localhost:3200"),
        QStringLiteral("http://localhost:3200") };
}

std::optional<QString> Server::admittedOrigin(const QByteArray& upgradeHead, const QStringList& allowed)
{
    std::optional<QString> origin;
    const QList<QByteArray> lines = upgradeHead.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "origin")
            continue;
        const QString value = QString::fromUtf8(line.mid(colon + 1).trimmed());
        // Two Origin headers that disagree leave no one origin to trust.
        if (origin && *origin != value)
            return std::nullopt;
        origin = value;
    }
    if (!origin || !allowed.contains(*origin))
        return std::nullopt;
    return origin;
}

void Server::start()
{
    if (tcp_.listen(QHostAddress::LocalHost, port_)) {
        // Best effort: a machine without IPv6 has no such door to hold.
        tcp6_.listen(QHostAddress::LocalHostIPv6, tcp_.serverPort());
        return;
    }
    core::logLine(QStringLiteral("Vantoro: cannot listen on 127.0.0.1:%1: %2").arg(port_).arg(tcp_.errorString()));
    retry();
}

void Server::retry()
{
    tcp_.close();
    tcp6_.close();
    ++tries_;
    if (tries_ <= kRetries) {
        QPointer<Server> self(this);
        core::spawn(
            [](core::Clock& clock, QPointer<Server> server) -> QCoro::Task<> {
                co_await clock.sleep(kRetryDelayMs);
                if (server)
                    server->start();
            }(clock_, self),
            "listen retry");
    } else if (tries_ == kRetries + 1 && onGaveUp) {
        onGaveUp();
    }
}

void Server::accepted(QTcpSocket* socket)
{
    if ((peerAllowed && !peerAllowed(socket->localPort(), socket->peerPort())) || connections_ >= kMostClients) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Counted until the connection is gone, as a page or before it is one. The
    // count rides on a child of the socket: the WebSocket layer drops every
    // connection made to the socket it takes over, ours included.
    ++connections_;
    auto* slot = new QObject(socket);
    connect(slot, &QObject::destroyed, &members_, [this] { --connections_; });
    auto pending = std::make_shared<Pending>();
    pending->socket = socket;
    pending->slot = slot;
    pending->startedAt = clock_.now();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, pending] { readUpgrade(pending); });
    // A page that never finishes asking is let go, so it holds nothing up.
    pending->deadline.start(clock_, kFirstMessageDeadlineMs, [pending] {
        if (pending->socket)
            pending->socket->abort();
    });
    readUpgrade(pending);
}

void Server::readUpgrade(const std::shared_ptr<Pending>& pending)
{
    QTcpSocket* socket = pending->socket;
    if (!socket)
        return;
    // Peek, not read: the WebSocket layer reads the request again.
    const QByteArray head = socket->peek(kLargestUpgrade);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() >= kLargestUpgrade) {
            pending->deadline.cancel();
            socket->write(kForbidden);
            socket->disconnectFromHost();
        }
        return;
    }
    socket->disconnect(this);
    pending->deadline.cancel();
    const std::optional<QString> origin = admittedOrigin(head.left(end), allowed_);
    if (!origin) {
        socket->write(kForbidden);
        socket->disconnectFromHost();
        return;
    }
    const quint16 peer = socket->peerPort();
    startedAt_.insert(peer, pending->startedAt);
    slots_.insert(peer, pending->slot);
    connect(socket, &QObject::destroyed, &members_, [this, peer] {
        startedAt_.remove(peer);
        slots_.remove(peer);
    });
    webSockets_.handleConnection(socket);
}

void Server::admit(QWebSocket* socket)
{
    socket->setMaxAllowedIncomingMessageSize(kLargestMessage);
    socket->setMaxAllowedIncomingFrameSize(kLargestMessage);
    // Our check already admitted this origin; the WebSocket layer's copy is the same text.
    auto* client = new WSClient(socket, socket->origin());
    const QUuid id = QUuid::createUuid();
    clients_.insert(id, client);

    const double startedAt = startedAt_.take(socket->peerPort());
    const QPointer<QObject> slot = slots_.take(socket->peerPort());
    const int spentMs = startedAt > 0 ? int((clock_.now() - startedAt) * 1000) : 0;
    auto deadline = std::make_shared<core::DelayedAction>();
    deadline->start(clock_, std::max(0, kFirstMessageDeadlineMs - spentMs), [client] { client->close(); });
    client->onFirstMessage = [deadline](WSClient&) { deadline->cancel(); };
    client->onMessage = [this](WSClient& sender, const QJsonObject& message) {
        if (onMessage)
            onMessage(sender, message);
    };
    client->onClose = [this, id, deadline, slot](WSClient&) {
        deadline->cancel();
        delete slot.data();
        closed(id);
    };
}

void Server::closed(const QUuid& id)
{
    WSClient* client = clients_.take(id);
    if (!client)
        return;
    if (onClientClosed)
        onClientClosed(*client);
    client->deleteLater();
}

} // namespace net
