#include "platform/linux_desktop/LoopbackPeers.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace platform::linux_desktop {

namespace {

// An address in the kernel's inet_diag form: network byte order, IPv4 in the first word.
bool fill(std::array<__be32, 4>& words, const QHostAddress& address, int family)
{
    words = {};
    if (family == AF_INET) {
        bool ok = false;
        const quint32 ip = address.toIPv4Address(&ok);
        if (!ok)
            return false;
        words[0] = htonl(ip);
        return true;
    }
    const Q_IPV6ADDR ip = address.toIPv6Address();
    std::memcpy(words.data(), ip.c, sizeof(ip.c));
    return true;
}

// Closes the descriptor however the lookup ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<uint> loopbackPeerUid(const TcpConnection& connection)
{
    const bool v4 = connection.peerAddress.protocol() == QAbstractSocket::IPv4Protocol;
    if (connection.ourAddress.protocol() != connection.peerAddress.protocol())
        return std::nullopt;
    const int family = v4 ? AF_INET : AF_INET6;

    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message {};
    message.header.nlmsg_len = sizeof(message);
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without NLM_F_DUMP the kernel looks up the one socket the id names.
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = __u8(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0U;
    // The peer's own socket: its local end is the peer's end of our connection.
    inet_diag_sockid& id = message.request.id;
    id.idiag_sport = htons(connection.peerPort);
    id.idiag_dport = htons(connection.ourPort);
    std::array<__be32, 4> source {};
    std::array<__be32, 4> destination {};
    if (!fill(source, connection.peerAddress, family) || !fill(destination, connection.ourAddress, family))
        return std::nullopt;
    std::memcpy(id.idiag_src, source.data(), sizeof(id.idiag_src));
    std::memcpy(id.idiag_dst, destination.data(), sizeof(id.idiag_dst));
    id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    const Descriptor socket { ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG) };
    if (socket.fd < 0)
        return std::nullopt;
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.fd, &message, sizeof(message), 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof(kernel))
        != ssize_t(sizeof(message)))
        return std::nullopt;
    // The kernel answers within the send: the reply is waiting, or there is none.
    alignas(nlmsghdr) std::array<char, 8192> reply {};
    const ssize_t received = ::recv(socket.fd, reply.data(), reply.size(), MSG_DONTWAIT);
    if (received <= 0)
        return std::nullopt;
    const auto* header = reinterpret_cast<const nlmsghdr*>(reply.data());
    if (!NLMSG_OK(header, quint32(received)) || header->nlmsg_type != SOCK_DIAG_BY_FAMILY
        || header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
        return std::nullopt;
    const auto* answer = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
    // Only the connected socket of exactly this connection speaks for the peer:
    // not a listener or a closing socket the lookup may fall back on.
    const bool same = answer->idiag_family == family && answer->id.idiag_sport == id.idiag_sport
        && answer->id.idiag_dport == id.idiag_dport
        && std::memcmp(answer->id.idiag_src, id.idiag_src, sizeof(id.idiag_src)) == 0
        && std::memcmp(answer->id.idiag_dst, id.idiag_dst, sizeof(id.idiag_dst)) == 0;
    if (!same || answer->idiag_state != TCP_ESTABLISHED || answer->idiag_inode == 0)
        return std::nullopt;
    return answer->idiag_uid;
}

bool loopbackPeerIsThisUser(const TcpConnection& connection)
{
    const std::optional<uint> uid = loopbackPeerUid(connection);
    return uid && *uid == uint(getuid());
}

} // namespace platform::linux_desktop
