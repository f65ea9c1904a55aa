// One page floods the host with 200,000 small messages while another page
// keeps asking "hello": every hello is answered within 100 ms.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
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
        const auto floodOver
            = [&] { return !flooder.connected() || (sent == kFlood && !flooder.received.isEmpty()); };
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
};

VANTORO_TEST(StressFloodTest, QApplication)
#include "stress_flood_test.moc"
