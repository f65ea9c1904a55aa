#include "platform/linux_desktop/LoopbackPeers.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <unistd.h>

class LoopbackPeersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theOwnerOfThePeerSocketIsRead_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("uid"); // -1: not found
        const QByteArray head = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
        // Our server listens on 47615 (0xB9FF); a page connected from 40000 (0x9C40).
        QTest::newRow("the peer's socket") << head
                + "   0: 0100007F:B9FF 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 1 1\n"
                  "   1: 0100007F:9C40 0100007F:B9FF 01 00000000:00000000 00:00000000 00000000  1001        0 2 1\n"
                  "   2: 0100007F:B9FF 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 3 1\n"
                                           << 1001;
        QTest::newRow("only our side") << head
                + "   2: 0100007F:B9FF 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 3 1\n"
                                       << -1;
        QTest::newRow("IPv6 mapped") << head
                + "   0: 0000000000000000FFFF00000100007F:9C40 0000000000000000FFFF00000100007F:B9FF 01 "
                  "00000000:00000000 00:00000000 00000000     0        0 4 1\n"
                                     << 0;
        QTest::newRow("garbage") << QByteArray("x\n: : :\n\n") << -1;
    }
    void theOwnerOfThePeerSocketIsRead()
    {
        QFETCH(QByteArray, table);
        QFETCH(int, uid);
        const std::optional<uint> owner = platform::linux_desktop::loopbackPeerUid(table, 47615, 40000);
        QCOMPARE(owner ? int(*owner) : -1, uid);
    }

    void ourOwnConnectionIsOurs()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(client.waitForConnected(3000));
        QVERIFY(platform::linux_desktop::loopbackPeerIsThisUser(server.serverPort(), client.localPort()));
        QVERIFY(!platform::linux_desktop::loopbackPeerIsThisUser(server.serverPort(), quint16(client.localPort() + 1)));
    }

    void anotherUsersConnectionIsNot()
    {
        if (getuid() != 0)
            QSKIP("needs root to connect as another user");
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QProcess stranger;
        stranger.start(QStringLiteral("setpriv"),
            { "--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
                QStringLiteral("import socket,time; s=socket.create_connection(('127.0.0.1',%1)); "
                               "print(s.getsockname()[1], flush=True); time.sleep(3)")
                    .arg(server.serverPort()) });
        QVERIFY(stranger.waitForReadyRead(5000));
        const quint16 theirs = quint16(stranger.readAllStandardOutput().trimmed().toUInt());
        QVERIFY(theirs != 0);
        QVERIFY(!platform::linux_desktop::loopbackPeerIsThisUser(server.serverPort(), theirs));
        stranger.kill();
        stranger.waitForFinished(3000);
    }
};

VANTORO_TEST(LoopbackPeersTest, QCoreApplication)
#include "loopback_peers_test.moc"
