#include "net/WSClient.h"

#include "core/Json.h"
#include "core/Log.h"

namespace net {

WSClient::WSClient(core::Clock& clock, QWebSocket* socket, WatchedSocket& connection, QString origin)
    : clock_(clock)
    , socket_(socket)
    , connection_(&connection)
    , origin_(std::move(origin))
{
    socket_->setParent(this);
    connect(socket_, &QWebSocket::textMessageReceived, this,
        [this](const QString& text) { received(text.toUtf8(), true); });
    connect(
        socket_, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { received(data, false); });
    // Decided on a later turn: the frame is being written inside Qt's own reading.
    connect(
        &connection, &WatchedSocket::controlFrameWritten, this, &WSClient::controlFrameWritten, Qt::QueuedConnection);
    connect(socket_, &QWebSocket::disconnected, this, &WSClient::close);
    connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &WSClient::close);
}

WSClient::~WSClient()
{
    if (socket_)
        socket_->disconnect(this);
}

void WSClient::send(const QJsonObject& message)
{
    if (closed_ || !socket_)
        return;
    socket_->sendTextMessage(QString::fromUtf8(core::json::serialize(message)));
    // A page that never reads would otherwise grow our memory without end.
    if (tooMuchUnsent())
        close();
}

bool WSClient::tooMuchUnsent() const
{
    return connection_ && connection_->bytesToWrite() > kMostUnsentBytes;
}

void WSClient::controlFrameWritten()
{
    if (closed_)
        return;
    if (tooMuchUnsent()) {
        core::logLine(QStringLiteral("Vantoro: a page left too many answers unread; closed it"));
        close();
    } else if (tooFast()) {
        closeFlooding();
    }
}

void WSClient::closeFlooding()
{
    core::logLine(QStringLiteral("Vantoro: a page sent more than %1 messages in a second; closed it")
                      .arg(kMostMessagesPerSecond));
    close();
}

void WSClient::close()
{
    if (closed_)
        return;
    closed_ = true;
    if (socket_)
        socket_->abort();
    if (onClose)
        onClose(*this);
}

void WSClient::received(const QByteArray& text, bool isText)
{
    if (closed_)
        return;
    if (tooFast()) {
        closeFlooding();
        return;
    }
    if (!gotFirst_) {
        gotFirst_ = true;
        if (onFirstMessage)
            onFirstMessage(*this);
    }
    if (!isText)
        return;
    // Anything but a JSON object is dropped; the connection stays open.
    if (const std::optional<QJsonObject> message = core::json::parseObject(text); message && onMessage)
        onMessage(*this, *message);
}

bool WSClient::tooFast()
{
    const double now = clock_.now();
    if (inThisSecond_ == 0 || now - secondStartedAt_ >= 1 || now < secondStartedAt_) {
        secondStartedAt_ = now;
        inThisSecond_ = 0;
    }
    return ++inThisSecond_ > kMostMessagesPerSecond;
}

} // namespace net
