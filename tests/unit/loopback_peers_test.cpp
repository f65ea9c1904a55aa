/*
 * Checks that the owner of a loopback connection is identified from both of its ends, address and
 * port alike. Doors listens on IPv4 and IPv6 under one port number, a test connects to it, and
 * endsOf turns the accepted socket into the four values that are looked up. A helper process under
 * another user id plays the stranger, and needs root. Both ends must stay open during a lookup, so
 * the tests hold on to the sockets and the process until their checks are done.
 */
#include "TestRegistry.h"
#include "platform/linux_desktop/LoopbackPeers.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <unistd.h>

using platform::linux_desktop::TcpConnection;

namespace {

// Seen from the accepting side: the local end is the host's door and the peer end is the page.
TcpConnection endsOf(const QTcpSocket& accepted)
{
    return { accepted.localAddress(), accepted.localPort(), accepted.peerAddress(), accepted.peerPort() };
}

// The host's two doors: the same port on IPv4 and IPv6 loopback.
struct Doors {
    QTcpServer v4;
    QTcpServer v6;
    // IPv4 goes first because its port is chosen by the system and then reused for IPv6. The
    // result is false if that port is taken on IPv6 or there is no IPv6 loopback.
    bool open()
    {
        return v4.listen(QHostAddress::LocalHost, 0) && v6.listen(QHostAddress::LocalHostIPv6, v4.serverPort());
    }
    quint16 port() const { return v4.serverPort(); }
    std::unique_ptr<QTcpSocket> next(QTcpServer& door)
    {
        // Looks for a connection already queued before it blocks for a new one, and gives up after
        // 5 s with null.
        if (!door.hasPendingConnections() && !door.waitForNewConnection(5000))
            return nullptr;
        // The socket is also a child of its server, so the returned pointer must be destroyed
        // before the Doors. The tests ensure this by declaring it later.
        return std::unique_ptr<QTcpSocket>(door.nextPendingConnection());
    }
};

// Another user of this machine (uid 65534) connects from `from`:`fromPort` to
// `to`:`port` and keeps the connection open a while.
std::unique_ptr<QProcess> stranger(
    const QString& family, const QString& from, quint16 fromPort, const QString& to, quint16 port)
{
    auto process = std::make_unique<QProcess>();
    // The script prints only after it has connected, and flushes because its output is a pipe. The
    // sleep then keeps its end open for the lookup. The two-argument arg() fills %1 and %2 in one
    // step, and each later call fills the lowest number left.
    process->start(QStringLiteral("setpriv"),
        { "--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
            QStringLiteral("import socket,time\n"
                           "s=socket.socket(socket.%1)\n"
                           "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                           "s.bind(('%2',%3)); s.connect(('%4',%5))\n"
                           "print('in', flush=True); time.sleep(5)")
                .arg(family, from)
                .arg(fromPort)
                .arg(to)
                .arg(port) });
    // Returned before the script has connected, so the caller must wait for its output first.
    return process;
}

} // namespace

class LoopbackPeersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePersonsOwnConnectionsAreTheirs_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("IPv4 loopback") << "127.0.0.1";
        QTest::newRow("IPv6 loopback") << "::1";
    }
    void thePersonsOwnConnectionsAreTheirs()
    {
        QFETCH(QString, address);
        Doors doors;
        QVERIFY(doors.open());
        QTcpSocket page;
        page.connectToHost(QHostAddress(address), doors.port());
        QVERIFY(page.waitForConnected(3000));
        const std::unique_ptr<QTcpSocket> accepted = doors.next(address == "::1" ? doors.v6 : doors.v4);
        QVERIFY(accepted);
        QCOMPARE(platform::linux_desktop::loopbackPeerUid(endsOf(*accepted)), std::optional<uint>(getuid()));
        QVERIFY(platform::linux_desktop::loopbackPeerIsThisUser(endsOf(*accepted)));

        TcpConnection otherPort = endsOf(*accepted);
        // No connection has this port, so the lookup must find nothing instead of settling for the
        // nearest match.
        ++otherPort.peerPort;
        QCOMPARE(platform::linux_desktop::loopbackPeerUid(otherPort), std::nullopt);
        TcpConnection mixed = endsOf(*accepted);
        // The ports still match, but the peer address now belongs to the other family, so the
        // match has to fail.
        mixed.peerAddress = QHostAddress(address == "::1" ? "127.0.0.1" : "::1");
        QVERIFY(!platform::linux_desktop::loopbackPeerIsThisUser(mixed));
    }

    // Two ways a stranger once passed a check that matched ports alone: its own
    // source port equal to the host's port, from another loopback address; and,
    // on IPv6, the source port of one of the person's live IPv4 connections.
    void anotherUsersTricksAreSeenThrough_data()
    {
        QTest::addColumn<bool>("v6");
        QTest::newRow("from 127.0.0.2 with the host's port") << false;
        QTest::newRow("from ::1 with the person's port") << true;
    }
    void anotherUsersTricksAreSeenThrough()
    {
        QFETCH(bool, v6);
        // As root the test itself has uid 0, which keeps it distinct from the stranger's 65534.
        if (getuid() != 0)
            QSKIP("needs root to connect as another user");
        Doors doors;
        QVERIFY(doors.open());
        QTcpSocket person;
        // A live IPv4 connection, whose source port the IPv6 stranger then uses as its own.
        person.connectToHost(QHostAddress::LocalHost, doors.port());
        QVERIFY(person.waitForConnected(3000));
        const std::unique_ptr<QTcpSocket> persons = doors.next(doors.v4);
        QVERIFY(persons);

        // With IPv6 both port numbers equal those of the person's connection, and only the
        // addresses differ. With IPv4 the stranger's source port equals the host's, so matching by
        // port alone could confuse the two ends.
        const std::unique_ptr<QProcess> process = v6
            ? stranger("AF_INET6", "::1", person.localPort(), "::1", doors.port())
            : stranger("AF_INET", "127.0.0.2", doors.port(), "127.0.0.1", doors.port());
        // Output means the connection is up. On failure the script's error text becomes the test's
        // message.
        QVERIFY2(process->waitForReadyRead(5000), process->readAllStandardError().constData());
        const std::unique_ptr<QTcpSocket> theirs = doors.next(v6 ? doors.v6 : doors.v4);
        QVERIFY(theirs);
        QCOMPARE(platform::linux_desktop::loopbackPeerUid(endsOf(*theirs)), std::optional<uint>(65534));
        QVERIFY(!platform::linux_desktop::loopbackPeerIsThisUser(endsOf(*theirs)));
        // The person's own connection must still be recognised while the stranger's lookalike is
        // open.
        QVERIFY(platform::linux_desktop::loopbackPeerIsThisUser(endsOf(*persons)));
        // Cuts the script's sleep short, then waits so that the process has ended before its
        // QProcess is destroyed.
        process->kill();
        process->waitForFinished(3000);
    }
};

VANTORO_TEST(LoopbackPeersTest, QCoreApplication)
#include "loopback_peers_test.moc"
