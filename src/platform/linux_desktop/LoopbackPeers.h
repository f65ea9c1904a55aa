#pragma once

#include <QByteArray>

#include <optional>

namespace platform::linux_desktop {

// Who owns the other end of a loopback TCP connection, from the kernel's
// socket table (/proc/net/tcp or tcp6 text): the user of the socket whose
// local port is `peerPort` and whose remote port is `ourPort`.
std::optional<uint> loopbackPeerUid(const QByteArray& socketTable, quint16 ourPort, quint16 peerPort);

// The connection to our `ourPort` from `peerPort` comes from a process of
// the user running the host; false when it cannot be told.
bool loopbackPeerIsThisUser(quint16 ourPort, quint16 peerPort);

} // namespace platform::linux_desktop
