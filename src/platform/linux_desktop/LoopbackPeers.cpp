#include "platform/linux_desktop/LoopbackPeers.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace platform::linux_desktop {

namespace {

// "0100007F:1F90" (address:port, hex) -> the port.
std::optional<quint16> portOf(const QByteArray& endpoint)
{
    const qsizetype colon = endpoint.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    bool ok = false;
    const uint port = endpoint.mid(colon + 1).toUInt(&ok, 16);
    if (!ok || port > 0xffff)
        return std::nullopt;
    return quint16(port);
}

} // namespace

std::optional<uint> loopbackPeerUid(const QByteArray& socketTable, quint16 ourPort, quint16 peerPort)
{
    const QList<QByteArray> lines = socketTable.split('\n');
    // The first line names the columns: sl local_address rem_address st queues tr retrnsmt uid ...
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        if (portOf(fields.at(1)) != peerPort || portOf(fields.at(2)) != ourPort)
            continue;
        bool ok = false;
        const uint uid = fields.at(7).toUInt(&ok);
        if (ok)
            return uid;
    }
    return std::nullopt;
}

bool loopbackPeerIsThisUser(quint16 ourPort, quint16 peerPort)
{
    for (const char* path : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile table(QString::fromLatin1(path));
        if (!table.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<uint> uid = loopbackPeerUid(table.readAll(), ourPort, peerPort))
            return *uid == uint(getuid());
    }
    return false;
}

} // namespace platform::linux_desktop
