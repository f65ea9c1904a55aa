// One page floods the host with 200,000 small messages while another page
// keeps asking "hello": every hello is answered within 100 ms. A page that
// pings without end and never reads leaves the host's memory as it was.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

class StressFloodTest : public QObject {
    Q_OBJECT

    static constexpr int kFlood = 200000;
    static constexpr qint64 kSlowestHelloMs = 100;
    static constexpr int kHelloGapMs = 50;
    static constexpr int kChunk = 2000;

private Q_SLOTS:
    void helloIsAnsweredDuringAFlood()
    {
        PairedHost host;
        QVERIFY(host.started());
        Page flooder(host.port());
        Page watcher(host.port());
        QVERIFY(flooder.open());
        QVERIFY(watcher.open());
        watcher.send({ { "type", "hello" }, { "id", 0 } });
        QVERIFY(watcher.waitFor("reply", 0, 5000));
        const qint64 before = host.residentKb();

        // Written a chunk a loop turn while the watcher keeps asking; the hello
        // after the flood tells when the host has read all of it.
        const QString call = QStringLiteral(R"({"type":"call","on":true,"phase":"listening","text":"%1"})");
        int sent = 0;
        QTimer pump;
        connect(&pump, &QTimer::timeout, this, [&] {
            for (int i = 0; i < kChunk && sent < kFlood; ++i, ++sent)
                flooder.socket().sendTextMessage(call.arg(sent));
            // Asked again now and then: a host that sheds a flood may shed this too.
            if (sent == kFlood) {
                pump.setInterval(500);
                flooder.send({ { "type", "hello" }, { "id", "end" } });
            }
        });
        QElapsedTimer flood;
        flood.start();
        pump.start(0);
        qint64 worst = 0;
        int hellos = 0;
        const auto floodOver = [&] { return !flooder.connected() || (sent == kFlood && !flooder.received.isEmpty()); };
        while (!floodOver() && flood.elapsed() < 120000) {
            ++hellos;
            QElapsedTimer latency;
            latency.start();
            watcher.send({ { "type", "hello" }, { "id", hellos } });
            const bool answered = watcher.waitFor("reply", hellos, 10000).has_value();
            worst = std::max(worst, latency.elapsed());
            QVERIFY2(answered, "a hello went unanswered during the flood");
            watcher.received.clear();
            QTest::qWait(kHelloGapMs);
        }
        qInfo("flood of %d messages over in %lld ms (%s); %d hellos meanwhile, the slowest answered in %lld ms; "
              "host RSS %lld kB before, %lld kB after",
            kFlood, flood.elapsed(), flooder.connected() ? "read to its end" : "the host closed the flooder", hellos,
            worst, before, host.residentKb());
        QVERIFY2(floodOver(), "the host was still reading the flood after two minutes");
        QVERIFY2(worst <= kSlowestHelloMs, qPrintable(QStringLiteral("the slowest hello took %1 ms").arg(worst)));
    }

    void aPingFloodLeavesMemoryFlat()
    {
        PairedHost host;
        QVERIFY(host.started());
        Page watcher(host.port());
        QVERIFY(watcher.open());
        QTest::qWait(500);
        const qint64 before = host.residentKb();

        // A raw page: it upgrades, then pings with the largest payload a ping
        // may carry and never reads a pong.
        QTcpSocket flooder;
        flooder.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        flooder.connectToHost(QHostAddress::LocalHost, host.port());
        QVERIFY(flooder.waitForConnected(3000));
        flooder.setReadBufferSize(1);
        flooder.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                      "Origin: http://localhost:3200\r\n\r\n");
        const QByteArray ping = QByteArray("\x89", 1) + char(0x80 | 125) + QByteArray(4, '\0') + QByteArray(125, 'p');
        const QByteArray burst = ping.repeated(1000);
        QElapsedTimer flood;
        flood.start();
        qint64 pings = 0;
        while (flooder.state() == QAbstractSocket::ConnectedState && pings < kFlood * 5 && flood.elapsed() < 60000) {
            flooder.write(burst);
            pings += 1000;
            QTest::qWait(1);
        }
        const bool closed = QTest::qWaitFor([&] { return flooder.state() != QAbstractSocket::ConnectedState; }, 5000);
        watcher.send({ { "type", "hello" }, { "id", 1 } });
        QVERIFY(watcher.waitFor("reply", 1, 5000));
        const qint64 after = host.residentKb();
        qInfo("%lld pings in %lld ms (%s); host RSS %lld kB before, %lld kB after", pings, flood.elapsed(),
            closed ? "the host closed the flooder" : "still open", before, after);
        QVERIFY(closed);
        QVERIFY2(after - before < 20 * 1024, "the host grew by more than 20 MB");
    }
};

VANTORO_TEST(StressFloodTest, QApplication)
#include "stress_flood_test.moc"
