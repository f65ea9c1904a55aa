#pragma once

#include <QHostAddress>

#include <optional>

namespace platform::linux_desktop {

// The two ends of one TCP connection, as our side of it sees them.
struct TcpConnection {
    QHostAddress ourAddress;
    quint16 ourPort = 0;
    QHostAddress peerAddress;
    quint16 peerPort = 0;
};

// The user owning the peer's socket of exactly this connection (both
// addresses, both ports, the address family), asked of the kernel for that
// one socket: the cost does not grow with the sockets the machine holds.
// Nothing when the kernel cannot tell or the peer's socket is not connected.
std::optional<uint> loopbackPeerUid(const TcpConnection& connection);

// The connection comes from a process of the user running the host; false
// when it cannot be told.
bool loopbackPeerIsThisUser(const TcpConnection& connection);

} // namespace platform::linux_desktop
