#include "net/WatchedSocket.h"

namespace net {

qint64 WatchedSocket::writeData(const char* data, qint64 size)
{
    const qint64 written = QTcpSocket::writeData(data, size);
    if (watching_ && written > 0) {
        for (int controls = frames_.read(data, written); controls > 0; --controls)
            Q_EMIT controlFrameWritten();
    }
    return written;
}

void WatchingListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new WatchedSocket(this);
    socket->setSocketDescriptor(descriptor);
    addPendingConnection(socket);
}

} // namespace net
