#pragma once

#include "net/OutgoingFrames.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace net {

// A loopback connection that tells when a WebSocket control frame goes out on
// it. Qt answers every ping with a pong by itself, unseen by the code above
// it: a page that pings without end must still count against its limits.
class WatchedSocket final : public QTcpSocket {
    Q_OBJECT
public:
    using QTcpSocket::QTcpSocket;

    // Everything written from now on is WebSocket frames (the upgrade's
    // answer has gone out).
    void watchFrames() { watching_ = true; }

Q_SIGNALS:
    // Emitted while the frame is being written: act on it later, not inside.
    void controlFrameWritten();

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool watching_ = false;
    OutgoingFrames frames_;
};

// Accepts connections as watched sockets.
class WatchingListener final : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};

} // namespace net
