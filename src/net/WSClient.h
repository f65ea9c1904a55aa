#pragma once

#include "core/Clock.h"
#include "net/Client.h"
#include "net/WatchedSocket.h"

#include <QPointer>
#include <QWebSocket>

#include <functional>

namespace net {

// One admitted loopback connection from a web page.
class WSClient final : public Client {
    Q_OBJECT
public:
    // Replies and pongs the page has not read yet.
    static constexpr qint64 kMostUnsentBytes = 4 * 1024 * 1024;
    // A page that sends more than this many messages or pings within one
    // second is flooding, not talking: it is closed (a real page speaks a few a second).
    static constexpr int kMostMessagesPerSecond = 200;

    // `connection` is the socket under `socket`, which sees the pongs Qt sends by itself.
    WSClient(core::Clock& clock, QWebSocket* socket, WatchedSocket& connection, QString origin);
    ~WSClient() override;

    void send(const QJsonObject& message) override;
    std::optional<QString> origin() const override { return origin_; }

    // Ends the connection; the close callback runs once, whoever closes first.
    void close();

    std::function<void(WSClient&)> onFirstMessage;
    std::function<void(WSClient&, const QJsonObject&)> onMessage;
    std::function<void(WSClient&)> onClose;

private:
    void received(const QByteArray& text, bool isText);
    void controlFrameWritten();
    bool tooFast();
    void closeFlooding();
    bool tooMuchUnsent() const;

    core::Clock& clock_;
    QPointer<QWebSocket> socket_;
    QPointer<WatchedSocket> connection_;
    QString origin_;
    bool gotFirst_ = false;
    bool closed_ = false;
    double secondStartedAt_ = 0;
    int inThisSecond_ = 0;
};

} // namespace net
