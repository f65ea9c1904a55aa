/*
 * Drives the WebSocket server through real loopback sockets while its timeouts run on a virtual
 * clock that moves only when a test advances it. Tests usually build a Running, whose server
 * shares that clock, records what arrives and echoes it. Clients are either QWebSockets or
 * hand-written bytes on a QTcpSocket, and both live on the server's own thread, so nothing is
 * accepted or answered until the event loop spins. That is why the tests wait in real time for
 * traffic to settle before they advance the clock. The port retry tests at the end build clock and
 * server themselves, because they need a port that is already taken.
 */
#include "TestRegistry.h"
#include "core/Log.h"
#include "core/VirtualClock.h"
#include "net/Server.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Matched as whole strings: the rows of originRule_data show that another letter case or a
// trailing slash is enough to be refused.
const QStringList kAllowed { "https://app.vantoro.example", "http://app.localhost:3200", "http://localhost:3200" };

// Complete up to the blank line that ends the headers, so whatever a test appends after it is
// already WebSocket traffic.
const QByteArray kUpgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                            "Origin: http://localhost:3200\r\n\r\n";

// A short text frame as a page sends it, masked with a zero key.
QByteArray textFrame(const QByteArray& text)
{
    // 0x81 marks a final text frame, and the next byte is the mask bit plus the length. The length
    // fits there only up to 125, since 126 and 127 announce a longer length field. For {"n":5}, 7
    // bytes, that byte is 0x87.
    return QByteArray("\x81", 1) + char(0x80 | text.size()) + QByteArray(4, '\0') + text;
}

// A masked ping with the largest payload a control frame may carry.
QByteArray pingFrame()
{
    // 0x89 marks a final ping. One frame takes 1 + 1 + 4 + 125 = 131 bytes.
    return QByteArray("\x89", 1) + char(0x80 | 125) + QByteArray(4, '\0') + QByteArray(125, 'p');
}

// One server with its clock and a record of what it reported. The callbacks capture this object's
// address, so it must stay where it was built.
struct Running {
    // Declared before the server that runs on it, so that it is built first and destroyed last.
    core::VirtualClock clock;
    // Port 0 lets the system pick a free port, which url() and the raw clients read back through
    // port().
    net::Server server { clock, 0, kAllowed };
    QList<QPair<QString, QJsonObject>> received; // origin, message
    // Kept to count close reports. A closed client is deleted later, so an entry must not be
    // dereferenced once its callback has returned.
    QList<net::WSClient*> closedClients;

    Running()
    {
        // Tests tell replies apart by the echoed "n". A message without "n" is answered with an
        // empty object, because inserting an undefined value leaves the key out.
        server.onMessage = [this](net::WSClient& client, const QJsonObject& message) {
            received.append({ client.origin().value_or("?"), message });
            client.send(QJsonObject { { "echo", message.value("n") } });
        };
        server.onClientClosed = [this](net::WSClient& client) { closedClients.append(&client); };
        // Comes after the callbacks are set, and makes port() meaningful for the clients that
        // follow.
        server.start();
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port())); }

    // A hand-written page from a local origin that connects and asks to
    // upgrade, with `after` in the same write.
    bool rawPage(QTcpSocket& socket, const QByteArray& after = {})
    {
        // The blocking waits here do not spin the event loop. The connection succeeds because the
        // kernel completes it for the listening socket, before the server has accepted anything.
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        if (!socket.waitForConnected(3000))
            return false;
        // One write rather than two, so the server can find the first frame right behind the
        // headers.
        socket.write(kUpgrade + after);
        // True means the bytes went to the system, not that the server has read them. The caller
        // still has to spin the event loop.
        return socket.waitForBytesWritten(3000);
    }

    // A browser-like client from `origin`.
    std::unique_ptr<QWebSocket> open(const QString& origin)
    {
        // The constructor argument becomes the Origin header of the handshake.
        auto socket = std::make_unique<QWebSocket>(origin);
        // Only starts connecting. Callers can still attach signal handlers after this returns, and
        // must wait for ConnectedState before they send.
        socket->open(url());
        return socket;
    }

    // The raw answer to a hand-written upgrade request.
    QByteArray rawUpgrade(const QByteArray& headers)
    {
        // Local to this call, so even an admitted connection ends when the answer is returned.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        if (!socket.waitForConnected(3000))
            return {};
        socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
            + headers + "\r\n");
        QByteArray answer;
        // Waits by spinning the event loop, because the server that must answer runs on this same
        // thread.
        const bool answered = QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                // Ends at the blank line after the answer's headers, or when the server hangs up.
                // A connection closed without a word therefore yields an empty answer, as do a
                // failed connection and a timeout.
                return answer.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        if (!answered)
            return {};
        return answer;
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data fills the table for its
// namesake. Servers are built afresh inside the slots, but the system log hook is process-wide, so
// a test that sets it has to clear it again.
class LocalServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row holds raw header lines and the origin expected from them. A null string stands for
    // refusal, so the check uses isNull() and not isEmpty().
    void originRule_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("admitted"); // null: refused
        QTest::newRow("product origin") << QByteArray("Origin: https://app.vantoro.example\r\n")
                                        << "https://app.vantoro.example";
        QTest::newRow("local origin, header in capitals")
            << QByteArray("ORIGIN: http://localhost:3200\r\n") << "http://localhost:3200";
        QTest::newRow("no origin") << QByteArray() << QString();
        QTest::newRow("other origin") << QByteArray("Origin: https://evil.test\r\n") << QString();
        QTest::newRow("letter case differs") << QByteArray("Origin: http://LOCALHOST:3200\r\n") << QString();
        QTest::newRow("trailing slash") << QByteArray("Origin: http://localhost:3200/\r\n") << QString();
        QTest::newRow("loopback address instead of name")
            << QByteArray("Origin: http://127.0.0.1:3200\r\n") << QString();
        // A repeated header is accepted as long as its values agree, whatever the case of its
        // name.
        QTest::newRow("two that agree") << QByteArray(
            "Origin: http://localhost:3200\r\norigin: http://localhost:3200\r\n")
                                        << "http://localhost:3200";
        // The disagreeing pair is tried in both orders, so a rule that simply took the first or
        // the last value would fail one of the two rows.
        QTest::newRow("two that disagree, allowed first")
            << QByteArray("Origin: http://localhost:3200\r\nOrigin: https://evil.test\r\n") << QString();
        QTest::newRow("two that disagree, allowed last")
            << QByteArray("Origin: https://evil.test\r\nOrigin: http://localhost:3200\r\n") << QString();
    }
    void originRule()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QString, admitted);
        const QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers;
        // The rule is checked first as a plain function, then through a live server, which shows
        // that the server applies it to real requests.
        const std::optional<QString> origin = net::Server::admittedOrigin(head, kAllowed);
        QCOMPARE(origin.has_value(), !admitted.isNull());
        if (origin)
            QCOMPARE(*origin, admitted);

        Running running;
        const QByteArray answer = running.rawUpgrade(headers);
        // A refused page gets a proper 403 answer instead of a silent close, so an empty answer
        // fails here in both cases.
        QVERIFY2(answer.startsWith(admitted.isNull() ? "HTTP/1.1 403" : "HTTP/1.1 101"), answer.constData());
    }

    void admittedPagesTalkAndKeepTheirOrigins()
    {
        Running running;
        auto local = running.open("http://localhost:3200");
        auto product = running.open("https://app.vantoro.example");
        // The spies are attached before anything is sent, so that no reply can slip past them.
        QSignalSpy localReplies(local.get(), &QWebSocket::textMessageReceived);
        QSignalSpy productReplies(product.get(), &QWebSocket::textMessageReceived);
        QTRY_COMPARE(local->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(product->state(), QAbstractSocket::ConnectedState);

        local->sendTextMessage(R"({"n":1})");
        product->sendTextMessage(R"({"n":2})");
        // Two connections have no fixed order between them. The loop below therefore pairs each
        // origin with its message by "n" and not by position.
        QTRY_COMPARE(running.received.size(), 2);
        QTRY_COMPARE(localReplies.size(), 1);
        QTRY_COMPARE(productReplies.size(), 1);
        QCOMPARE(localReplies[0][0].toString(), QStringLiteral(R"({"echo":1})"));
        QCOMPARE(productReplies[0][0].toString(), QStringLiteral(R"({"echo":2})"));
        for (const auto& [origin, message] : running.received)
            QCOMPARE(origin, message.value("n").toInt() == 1 ? "http://localhost:3200" : "https://app.vantoro.example");
    }

    // Sends four unusable messages and then a good one. Messages on one connection arrive in
    // order, so once n = 7 has been recorded the earlier four have been handled, and a count of 1
    // shows that none of them reached onMessage.
    void badFramesAreDroppedAndTheConnectionStays()
    {
        Running running;
        auto page = running.open("http://localhost:3200");
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendBinaryMessage("\x01\x02");
        page->sendTextMessage("not json");
        // Valid JSON, as is the quoted string after it, but neither is an object, and onMessage
        // takes only objects.
        page->sendTextMessage("[1,2,3]");
        page->sendTextMessage(R"("just text")");
        page->sendTextMessage(R"({"n":7})");
        QTRY_COMPARE(running.received.size(), 1);
        QCOMPARE(running.received[0].second.value("n").toInt(), 7);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        QVERIFY(running.closedClients.isEmpty());
    }

    void oversizeMessageClosesOnlyThatPage()
    {
        Running running;
        auto big = running.open("http://localhost:3200");
        auto other = running.open("http://localhost:3200");
        QTRY_COMPARE(big->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(other->state(), QAbstractSocket::ConnectedState);
        // Shows that the page was being served normally before the large message.
        big->sendTextMessage(R"({"n":1})");
        QTRY_COMPARE(running.received.size(), 1);

        // 1000001 characters of one byte each, so the size in UTF-8 is the same number.
        big->sendTextMessage(QString(1000001, 'x'));
        QTRY_COMPARE_WITH_TIMEOUT(big->state(), QAbstractSocket::UnconnectedState, 10000);
        QTRY_COMPARE(running.closedClients.size(), 1);
        // The second page has to be heard after the first was closed, which makes two messages and
        // leaves one client.
        other->sendTextMessage(R"({"n":2})");
        QTRY_COMPARE(running.received.size(), 2);
        QCOMPARE(running.server.clientCount(), 1);
    }

    // Takes four kinds of connection to the three-second deadline: silent after the upgrade, slow
    // to ask, wholly mute, and stuck halfway through the request.
    void aSilentPageIsClosedAfterThreeSeconds()
    {
        Running running;
        auto silent = running.open("http://localhost:3200");
        auto talker = running.open("http://localhost:3200");
        QTRY_COMPARE(silent->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(talker->state(), QAbstractSocket::ConnectedState);
        // The first message lifts the talker's deadline, so only the silent page is closed when
        // the clock reaches 3 s.
        talker->sendTextMessage(R"({"n":1})");
        QTRY_COMPARE(running.received.size(), 1);

        // Stops just short of the limit, where both pages must still be there. The next 0.1 s
        // completes the 3 s.
        running.clock.advance(2.9);
        QCOMPARE(running.server.clientCount(), 2);
        running.clock.advance(0.1);
        QTRY_COMPARE(silent->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(running.closedClients.size(), 1);
        QCOMPARE(talker->state(), QAbstractSocket::ConnectedState);

        // The deadline counts from the connection, not from the upgrade: a page
        // that took 2 s to ask has 1 s left to speak.
        QTcpSocket slow;
        slow.connectToHost(QHostAddress::LocalHost, running.server.port());
        QVERIFY(slow.waitForConnected(3000));
        slow.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://localhost:3200\r\n");
        // Real time for the server to accept the connection and start its deadline. Without it the
        // 2 s could pass before the deadline was set, and the sums below would be wrong.
        QTest::qWait(50);
        running.clock.advance(2);
        slow.write("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n");
        QTRY_VERIFY(slow.bytesAvailable() > 0);
        QVERIFY(slow.readAll().startsWith("HTTP/1.1 101"));
        // 2 + 0.9 s leaves the page connected, and the last 0.1 s reaches the 3 s counted from its
        // connection.
        running.clock.advance(0.9);
        QCOMPARE(slow.state(), QAbstractSocket::ConnectedState);
        running.clock.advance(0.1);
        QTRY_COMPARE(slow.state(), QAbstractSocket::UnconnectedState);

        // A connection that never says a word, not even its upgrade request, is let go.
        QTcpSocket mute;
        mute.connectToHost(QHostAddress::LocalHost, running.server.port());
        QVERIFY(mute.waitForConnected(3000));
        QTest::qWait(50);
        running.clock.advance(2.9);
        // Gives a premature close time to reach this side. Without the wait the next check could
        // pass merely because the news had not arrived.
        QTest::qWait(50);
        QCOMPARE(mute.state(), QAbstractSocket::ConnectedState);
        running.clock.advance(0.1);
        QTRY_COMPARE(mute.state(), QAbstractSocket::UnconnectedState);

        // A connection that never finishes its upgrade request is let go too.
        QTcpSocket half;
        half.connectToHost(QHostAddress::LocalHost, running.server.port());
        QVERIFY(half.waitForConnected(3000));
        half.write("GET / HTTP/1.1\r\nOrigin: http://localhost:3200\r\n");
        QTest::qWait(50);
        running.clock.advance(3);
        QTRY_COMPARE(half.state(), QAbstractSocket::UnconnectedState);
    }

    void aPageThatSpokeMayStaySilentForHours()
    {
        // Pages send nothing to keep a connection: a page left open between
        // tasks is silent, and must still be there when the person asks.
        Running running;
        auto page = running.open("http://localhost:3200");
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendTextMessage(R"({"type":"hello"})");
        QTRY_COMPARE(running.received.size(), 1);
        // 28800 virtual seconds, far past the three-second deadline that the first message lifted.
        running.clock.advance(8 * 3600);
        // Lets a wrongful close reach the page before its state is checked.
        QTest::qWait(50);
        QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendTextMessage(R"({"n":2})");
        QTRY_COMPARE(running.received.size(), 2);
    }

    // The close callback itself sends to the client and closes it again. Neither call may lead to
    // a second report.
    void closeIsReportedOnceAndSendAfterCloseIsHarmless()
    {
        Running running;
        // Late words from the close report itself, while the closed client still exists.
        running.server.onClientClosed = [&running](net::WSClient& gone) {
            running.closedClients.append(&gone);
            gone.send(QJsonObject { { "late", true } });
            gone.close();
        };
        auto page = running.open("http://localhost:3200");
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendTextMessage(R"({"n":1})");
        QTRY_COMPARE(running.received.size(), 1);
        page->close();
        QTRY_COMPARE(running.closedClients.size(), 1);
        // The first report has already been seen. This leaves time for a second one to show up
        // before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(running.closedClients.size(), 1);
        QCOMPARE(running.server.clientCount(), 0);
    }

    void fiftyPagesAtOnce()
    {
        Running running;
        std::vector<std::unique_ptr<QWebSocket>> pages;
        for (int i = 0; i < 50; ++i) {
            pages.push_back(running.open(i % 2 ? "http://localhost:3200" : "http://app.localhost:3200"));
            // The handler captures the socket's own address because the vector moves its
            // unique_ptrs as it grows, while the sockets stay in place. Naming the socket as
            // context drops the handler along with it.
            QObject::connect(pages.back().get(), &QWebSocket::connected, pages.back().get(),
                [socket = pages.back().get(), i] { socket->sendTextMessage(QStringLiteral(R"({"n":%1})").arg(i)); });
        }
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), 50, 20000);
        for (const auto& [origin, message] : running.received)
            QCOMPARE(origin, message.value("n").toInt() % 2 ? "http://localhost:3200" : "http://app.localhost:3200");
        QCOMPARE(running.server.clientCount(), 50);
    }

    // The peer check comes before the upgrade: even with an allowed origin, a refused peer gets no
    // HTTP answer at all, not even the 403.
    void strangersAreTurnedAwayBeforeTheyAreHeard()
    {
        Running running;
        QList<QPair<quint16, quint16>> asked;
        running.server.peerAllowed = [&](const QAbstractSocket& connection) {
            // The ports are seen from the server's side, so the local one must be the port it
            // listens on.
            asked.append({ connection.localPort(), connection.peerPort() });
            return false;
        };
        QCOMPARE(running.rawUpgrade("Origin: http://localhost:3200\r\n"), QByteArray());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first, running.server.port());
        QVERIFY(running.received.isEmpty());
    }

    void atMostSixtyFourPagesAtOnce()
    {
        Running running;
        // Declared first: the pages report their disconnection as they are destroyed.
        int refused = 0;
        std::vector<std::unique_ptr<QWebSocket>> pages;
        // Six more than fit. Each page that gets in speaks at once, and the clock stands still, so
        // no deadline frees a place meanwhile.
        for (int i = 0; i < 70; ++i) {
            pages.push_back(running.open("http://localhost:3200"));
            QObject::connect(pages.back().get(), &QWebSocket::disconnected, [&] { ++refused; });
            QObject::connect(pages.back().get(), &QWebSocket::connected, pages.back().get(),
                [socket = pages.back().get()] { socket->sendTextMessage(QStringLiteral(R"({"n":1})")); });
        }
        // Waits until each attempt is either held or turned away: 64 + 6 = 70.
        QTRY_COMPARE_WITH_TIMEOUT(running.server.clientCount() + refused, 70, 20000);
        QCOMPARE(running.server.clientCount(), 64);
    }

    // Bytes that follow the headers in the same read must be passed on to the WebSocket side. If
    // they were dropped with the request, this message would never be heard.
    void aMessageInTheUpgradesPacketIsHeard()
    {
        Running running;
        // The upgrade and its first message in one write, as one packet.
        QTcpSocket socket;
        QVERIFY(running.rawPage(socket, textFrame(R"({"n":5})")));
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), 1, 5000);
        QCOMPARE(running.received[0].first, QStringLiteral("http://localhost:3200"));
        QCOMPARE(running.received[0].second.value("n").toInt(), 5);
        // Its answer comes back after the upgrade's: {"echo":5} in a text frame.
        QByteArray answer;
        // Collects the answer over several reads, since it may come in pieces. Frames from a
        // server are not masked, so the JSON can be found as plain text in the raw bytes.
        QVERIFY(QTest::qWaitFor([&] { return (answer += socket.readAll()).contains(R"({"echo":5})"); }, 5000));
        QVERIFY(answer.startsWith("HTTP/1.1 101"));
    }

    void aFloodingPageIsClosed_data()
    {
        QTest::addColumn<int>("first"); // messages sent at once
        QTest::addColumn<int>("second"); // messages sent a second later
        QTest::addColumn<int>("heard");
        QTest::addColumn<bool>("closed");
        QTest::newRow("200 in a second") << 200 << 0 << 200 << false;
        // The 201st message is not delivered, and it costs the page its connection.
        QTest::newRow("201 in a second") << 201 << 0 << 200 << true;
        // The allowance is for one second, so a second of virtual time makes room for 200 more,
        // 400 in all.
        QTest::newRow("200, and 200 more a second later") << 200 << 200 << 400 << false;
    }
    void aFloodingPageIsClosed()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, heard);
        QFETCH(bool, closed);
        Running running;
        auto page = running.open("http://localhost:3200");
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        for (int i = 0; i < first; ++i)
            page->sendTextMessage(QStringLiteral(R"({"n":%1})").arg(i));
        // The clock stands still while these arrive, so they all fall within one virtual second
        // however long delivery takes. With 201 sent, only 200 are awaited.
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), std::min(first, 200), 10000);
        // Moves on only after the first round was heard. Otherwise late messages would count
        // towards the next second.
        running.clock.advance(1);
        for (int i = 0; i < second; ++i)
            page->sendTextMessage(QStringLiteral(R"({"n":%1})").arg(first + i));
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), heard, 10000);
        if (closed)
            QTRY_COMPARE(page->state(), QAbstractSocket::UnconnectedState);
        // Leaves time for a message beyond the limit or an unexpected close to show before the
        // final counts.
        QTest::qWait(50);
        QCOMPARE(running.received.size(), heard);
        QCOMPARE(running.closedClients.size(), closed ? 1 : 0);
    }

    // Qt answers pings by itself: they count against the same limit.
    void pingsCountAsMessages_data()
    {
        QTest::addColumn<int>("pings");
        QTest::addColumn<bool>("closed");
        // 150 + 50 makes exactly the 200 allowed, and one more ping makes 201.
        QTest::newRow("150 pings and 50 messages in a second") << 150 << false;
        QTest::newRow("151 pings and 50 messages in a second") << 151 << true;
    }
    void pingsCountAsMessages()
    {
        QFETCH(int, pings);
        QFETCH(bool, closed);
        Running running;
        auto page = running.open("http://localhost:3200");
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        int pongs = 0;
        connect(page.get(), &QWebSocket::pong, this, [&] { ++pongs; });
        for (int i = 0; i < 50; ++i)
            page->sendTextMessage(QStringLiteral(R"({"n":%1})").arg(i));
        // The messages are counted before the pings start, so the pings alone decide whether the
        // limit is crossed.
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), 50, 10000);
        for (int i = 0; i < pings; ++i)
            page->ping();
        if (closed) {
            QTRY_COMPARE_WITH_TIMEOUT(page->state(), QAbstractSocket::UnconnectedState, 10000);
        } else {
            // A pong for each ping shows that the server handled them all, not only that the page
            // is still connected.
            QTRY_COMPARE_WITH_TIMEOUT(pongs, pings, 10000);
            QTest::qWait(50);
        }
        QCOMPARE(running.closedClients.size(), closed ? 1 : 0);
    }

    void aPageThatPingsButNeverReadsIsLetGo()
    {
        Running running;
        QStringList log;
        // The hook refers to a local list, so it is taken off again before this function ends.
        core::setSystemLog([&](const QString& line) { log.append(line); });
        QTcpSocket socket;
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        QVERIFY(running.rawPage(socket, textFrame(R"({"n":1})")));
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), 1, 5000);
        // Qt now takes at most one byte off the connection at a time, so the pongs back up in the
        // system's buffers and then in the server.
        socket.setReadBufferSize(1);
        // Without Nagle's wait for an acknowledgement that a full window delays.
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Half the rate limit a second, so that a round read late still keeps
        // under it, until the unread pongs pass the cap.
        const QByteArray pings = pingFrame().repeated(100);
        // Ends at the first close. The bound of 3000 rounds, about 38 MB of pongs, keeps the test
        // from running forever if no close comes.
        for (int second = 0; second < 3000 && running.closedClients.isEmpty(); ++second) {
            socket.write(pings);
            QTest::qWait(3);
            running.clock.advance(1);
        }
        core::setSystemLog({});
        QCOMPARE(running.closedClients.size(), 1);
        QCOMPARE(log, QStringList { "Vantoro: a page left too many answers unread; closed it" });
    }

    void pagesThatLeaveGiveTheirPlaceBack()
    {
        Running running;
        // More pages than fit at once, one after another: a page that speaks and
        // leaves, then a silent one the deadline closes.
        for (int i = 0; i < 70; ++i) {
            auto page = running.open("http://localhost:3200");
            QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
            if (i % 2) {
                // Closes the page that said nothing, by its deadline.
                running.clock.advance(3);
            } else {
                page->sendTextMessage(R"({"n":1})");
                // Only even rounds speak, so round 0 expects 1 message, round 2 expects 2 and
                // round 4 expects 3.
                QTRY_COMPARE(running.received.size(), i / 2 + 1);
                page->close();
            }
            QTRY_COMPARE(running.server.clientCount(), 0);
        }
        // The last closed client goes before the clock its deadline was set on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aPageThatNeverReadsIsLetGo()
    {
        Running running;
        net::WSClient* page = nullptr;
        // Keeps the server's side of the connection so that the test can send on it, and takes the
        // place of the usual echo.
        running.server.onMessage = [&](net::WSClient& client, const QJsonObject&) { page = &client; };
        // A raw client that upgrades, says one thing and then never reads again.
        QTcpSocket socket;
        QVERIFY(running.rawPage(socket));
        QByteArray answer;
        QVERIFY(QTest::qWaitFor([&] { return (answer += socket.readAll()).contains("\r\n\r\n"); }, 5000));
        QVERIFY(answer.startsWith("HTTP/1.1 101"));
        // Set after the upgrade's answer has been read in full, so only the later messages are
        // left unread.
        socket.setReadBufferSize(1);
        socket.write(textFrame(R"({"n":1})"));
        QTRY_VERIFY_WITH_TIMEOUT(page, 5000);
        const QString chunk(512 * 1024, QLatin1Char('x'));
        // Up to 200 messages of 512 KiB, about 100 MiB. The closed list is checked before each
        // send because the client may be deleted after it closes, which would leave the pointer
        // dangling.
        for (int i = 0; i < 200 && running.closedClients.isEmpty(); ++i) {
            page->send(QJsonObject { { "chunk", chunk } });
            QTest::qWait(1);
        }
        QCOMPARE(running.closedClients.size(), 1);
    }

    void outOfDescriptorsTheListenerWaitsAndStays()
    {
        Running running;
        int gaveUp = 0;
        running.server.onGaveUp = [&] { ++gaveUp; };
        QStringList logged;
        core::setSystemLog([&](const QString& line) { logged.append(line); });

        // A page connects and asks while the host has no descriptor left to take it with.
        QTcpSocket page;
        // The system completes this connection and queues it. The server's event loop has not run
        // yet, so the server still needs a new descriptor to accept it.
        QVERIFY(running.rawPage(page));
        rlimit usual {};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &usual), 0);
        // open() returns the lowest free descriptor number, so each number below it is in use.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        rlimit exhausted = usual;
        // The limit is one above the highest number allowed. If the lowest free one is 30, a limit
        // of 30 permits 0 to 29, which are all taken, so the next accept fails.
        exhausted.rlim_cur = rlim_t(lowestFree);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &exhausted), 0);

        QTest::qWait(200);
        running.clock.advance(0.5); // tries again, still out of descriptors
        QTest::qWait(200);
        // Read before the limit is lifted, and judged only after it. A failed check leaves the
        // function at once and would otherwise leave the whole process without descriptors.
        const QByteArray unanswered = page.readAll();
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &usual), 0);
        QVERIFY(unanswered.isEmpty());
        QVERIFY(running.server.listening());
        // Two attempts have failed by now, but only one line is logged.
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().startsWith("Vantoro: cannot accept a connection"), qPrintable(logged.first()));

        // The next retry finds a free descriptor and takes the connection that was waiting all
        // along, together with its request.
        running.clock.advance(0.5);
        QByteArray answer;
        QVERIFY(QTest::qWaitFor([&] { return (answer += page.readAll()).contains("\r\n\r\n"); }, 5000));
        QVERIFY(answer.startsWith("HTTP/1.1 101"));
        page.write(textFrame(R"({"n":9})"));
        QTRY_COMPARE_WITH_TIMEOUT(running.received.size(), 1, 5000);
        QCOMPARE(running.received.first().second.value("n").toInt(), 9);
        // A long quiet stretch shows that the earlier failures do not lead to giving up later.
        running.clock.advance(60);
        QCOMPARE(gaveUp, 0);
        QVERIFY(running.server.listening());
        // The hook refers to the local list and must not outlive it.
        core::setSystemLog(nullptr);
    }

    // The server waits 5 s between attempts on a taken port and reports once after twelve such
    // waits, a minute in all.
    void aTakenPortIsRetriedTwelveTimesThenReported()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        core::VirtualClock clock;
        net::Server server(clock, holder.serverPort(), kAllowed);
        int reports = 0;
        server.onGaveUp = [&] { ++reports; };
        server.start();
        // The clock advances in seconds while the recorded pauses are in milliseconds. After 25 s
        // the server is still trying.
        clock.advance(5 * 5);
        QVERIFY(!server.listening());
        // Runs out the waits that remain, so that the full list of pauses can be checked.
        clock.runPending();
        QCOMPARE(clock.pauses(), QList<int>(12, 5000));
        QCOMPARE(reports, 1);
        QVERIFY(!server.listening());
    }

    void aPortFreedMidwayIsTaken()
    {
        auto holder = std::make_unique<QTcpServer>();
        QVERIFY(holder->listen(QHostAddress::LocalHost, 0));
        const quint16 port = holder->serverPort();
        core::VirtualClock clock;
        net::Server server(clock, port, kAllowed);
        int reports = 0;
        server.onGaveUp = [&] { ++reports; };
        server.start();
        // Four waits end while the port is still held. It is freed at 20 s, and the attempt at 25
        // s succeeds, hence five pauses and no report.
        clock.advance(5 * 4);
        holder.reset();
        clock.advance(5);
        QVERIFY(server.listening());
        QCOMPARE(server.port(), port);
        // Would set off a retry still waiting, so the counts below show that none was left after
        // the port was taken.
        clock.runPending();
        QCOMPARE(reports, 0);
        QCOMPARE(clock.pauses().size(), 5);
    }
};

VANTORO_TEST(LocalServerTest, QApplication)
#include "local_server_test.moc"
