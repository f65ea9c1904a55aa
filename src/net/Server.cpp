#include "net/Server.h"

#include "config/BuildConfig.h"
#include "core/Log.h"
#include "core/Spawn.h"

#include <QPointer>

namespace net {

namespace {

const QByteArray kForbidden = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The same connection seen as a TCP socket and later as a WebSocket.
template <typename Socket> QString peerOf(const Socket& socket)
{
    return socket.peerAddress().toString() + QLatin1Char(' ') + QString::number(socket.peerPort());
}

} // namespace

// A connection whose upgrade request has not been read to its end yet.
struct Server::Pending {
    QPointer<WatchedSocket> socket;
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
            accepted(static_cast<WatchedSocket*>(socket));
    });
    connect(&tcp6_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = tcp6_.nextPendingConnection())
            accepted(static_cast<WatchedSocket*>(socket));
    });
    connect(&tcp_, &QTcpServer::acceptError, this, [this] { acceptFailed(tcp_); });
    connect(&tcp6_, &QTcpServer::acceptError, this, [this] { acceptFailed(tcp6_); });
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

// A failed accept (most often no descriptor left) says nothing about the
// port: the listener stays, it only pauses and tries again.
void Server::acceptFailed(QTcpServer& listener)
{
    listener.pauseAccepting();
    if (!acceptFailing_)
        core::logLine(QStringLiteral("Vantoro: cannot accept a connection: %1").arg(listener.errorString()));
    acceptFailing_ = true;
    resumeAccepting_.start(clock_, kAcceptPauseMs, [this] {
        tcp_.resumeAccepting();
        tcp6_.resumeAccepting();
    });
}

void Server::accepted(WatchedSocket* socket)
{
    acceptFailing_ = false;
    if ((peerAllowed && !peerAllowed(*socket)) || connections_ >= kMostClients) {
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
    WatchedSocket* socket = pending->socket;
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
    // What came after the request (a page's first message in the same packet)
    // is kept back: Qt would read it while the WebSocket is made, before the
    // caps and the client are attached, and lose it.
    const QByteArray received = socket->read(socket->bytesAvailable());
    const qsizetype headSize = end + 4;
    for (qsizetype i = headSize - 1; i >= 0; --i)
        socket->ungetChar(received.at(i));
    const QString peer = peerOf(*socket);
    handovers_.insert(peer, Handover { *origin, pending->startedAt, socket, received.mid(headSize), pending->slot });
    connect(socket, &QObject::destroyed, &members_, [this, peer] { handovers_.remove(peer); });
    webSockets_.handleConnection(socket);
}

void Server::admit(QWebSocket* socket)
{
    socket->setMaxAllowedIncomingMessageSize(kLargestMessage);
    socket->setMaxAllowedIncomingFrameSize(kLargestMessage);
    const Handover handover = handovers_.take(peerOf(*socket));
    if (!handover.socket) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    handover.socket->watchFrames();
    auto* client = new WSClient(clock_, socket, *handover.socket, handover.origin);
    const QUuid id = QUuid::createUuid();
    clients_.insert(id, client);

    const int spentMs = int((clock_.now() - handover.startedAt) * 1000);
    const QPointer<QObject> slot = handover.slot;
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
    // What came with the request goes back in front, and is read now that the
    // caps and the client are in place: no new data would announce it.
    WatchedSocket* tcp = handover.socket;
    for (qsizetype i = handover.early.size() - 1; i >= 0; --i)
        tcp->ungetChar(handover.early.at(i));
    if (tcp->bytesAvailable() > 0)
        QMetaObject::invokeMethod(
            tcp, [tcp] { Q_EMIT tcp->readyRead(); }, Qt::QueuedConnection);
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
