#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "net/WSClient.h"
#include "net/WatchedSocket.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUuid>
#include <QWebSocketServer>

#include <functional>
#include <memory>
#include <optional>

namespace net {

// The WebSocket server the web app talks to, on 127.0.0.1 only. It admits a
// page only when its Origin is on the allow-list, reads the upgrade itself so
// that every Origin header is seen, and hands each JSON object a page sends to
// `onMessage`.
class Server : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 47615;
    static constexpr qint64 kLargestMessage = 1000000;
    static constexpr int kFirstMessageDeadlineMs = 3000;
    static constexpr int kRetryDelayMs = 5000;
    static constexpr int kRetries = 12;
    static constexpr int kMostClients = 64;
    static constexpr qsizetype kLargestUpgrade = 16 * 1024;
    // Out of descriptors, a listener waits this long before it accepts again:
    // the connection stays queued, and trying at once would only spin.
    static constexpr int kAcceptPauseMs = 500;

    Server(core::Clock& clock, quint16 port, QStringList allowedOrigins, QObject* parent = nullptr);
    ~Server() override;

    // The three origins a page may come from: the product's and the two local ones.
    static QStringList defaultAllowedOrigins();

    // The one Origin an upgrade request may be admitted under: present, the
    // same in every Origin header, and allowed (exact text). Nothing otherwise.
    static std::optional<QString> admittedOrigin(const QByteArray& upgradeHead, const QStringList& allowed);

    void start();
    bool listening() const { return tcp_.isListening(); }
    quint16 port() const { return tcp_.isListening() ? tcp_.serverPort() : port_; }
    int clientCount() const { return int(clients_.size()); }

    // Who may connect, by the accepted connection's two ends: loopback is shared
    // by every user of the machine, so the host admits only the person's own processes.
    std::function<bool(const QAbstractSocket& connection)> peerAllowed;
    std::function<void(WSClient&, const QJsonObject&)> onMessage;
    std::function<void(WSClient&)> onClientClosed;
    // The port stayed taken through every retry: tell the person once.
    std::function<void()> onGaveUp;

private:
    struct Pending;
    void accepted(WatchedSocket* socket);
    void readUpgrade(const std::shared_ptr<Pending>& pending);
    void admit(QWebSocket* socket);
    void closed(const QUuid& id);
    void retry();
    void acceptFailed(QTcpServer& listener);

    core::Clock& clock_;
    quint16 port_;
    QStringList allowed_;
    WatchingListener tcp_;
    // The same port on IPv6 loopback, held so that no other user can listen
    // there for a browser that tries "localhost" that way first.
    WatchingListener tcp6_;
    QWebSocketServer webSockets_;
    QHash<QUuid, WSClient*> clients_;
    // What the upgrade check learnt about each connection handed to the
    // WebSocket layer, by the peer's address and port, until it is admitted.
    struct Handover {
        QString origin; // the Origin that was checked, not Qt's own reading of it
        double startedAt = 0; // the first-message deadline counts from the connection
        QPointer<WatchedSocket> socket;
        QByteArray early; // what the page sent after its request, before the answer
        QPointer<QObject> slot; // its place among the most clients
    };
    QHash<QString, Handover> handovers_;
    int tries_ = 0;
    int connections_ = 0;
    core::DelayedAction resumeAccepting_;
    // Said once until a connection is accepted again.
    bool acceptFailing_ = false;
    // Context of what the sockets report when they go: destroyed first, so a
    // socket that outlives the members above (our children go last) reports to no one.
    QObject members_;
};

} // namespace net
