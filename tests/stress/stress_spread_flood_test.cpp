// Sixty pages talk as fast as the rate limit lets each of them, for thirty
// seconds, while new pages keep arriving: each newcomer's hello is answered
// within 100 ms.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class StressSpreadFloodTest : public QObject {
    Q_OBJECT

    static constexpr int kPages = 60;
    // Under the host's 200 a second for each page.
    static constexpr int kPerPagePerTick = 15;
    static constexpr int kTickMs = 100;
    static constexpr int kFloodMs = 30000;
    static constexpr qint64 kSlowestHelloMs = 100;

private Q_SLOTS:
    void newPagesAreAnsweredWhileManyTalk()
    {
        PairedHost host;
        QVERIFY(host.started());
        std::vector<std::unique_ptr<Page>> pages;
        for (int i = 0; i < kPages; ++i) {
            pages.push_back(std::make_unique<Page>(host.port()));
            QVERIFY(pages.back()->open());
        }
        const QString call = QStringLiteral(R"({"type":"call","on":true,"phase":"listening","text":"%1"})");
        qint64 sent = 0;
        QTimer pump;
        connect(&pump, &QTimer::timeout, this, [&] {
            for (const auto& page : pages) {
                for (int i = 0; i < kPerPagePerTick; ++i, ++sent)
                    page->socket().sendTextMessage(call.arg(sent));
            }
        });
        QElapsedTimer flood;
        flood.start();
        pump.start(kTickMs);
        QList<qint64> hellos;
        int unanswered = 0;
        while (flood.elapsed() < kFloodMs) {
            if (const std::optional<qint64> ms = freshHelloMs(host.port()))
                hellos.append(*ms);
            else
                ++unanswered;
            QTest::qWait(200);
        }
        pump.stop();
        int stillOpen = 0;
        for (const auto& page : pages)
            stillOpen += page->connected() ? 1 : 0;
        std::sort(hellos.begin(), hellos.end());
        const qint64 worst = hellos.isEmpty() ? -1 : hellos.last();
        qInfo("%lld messages from %d pages in %lld ms (%d still open); %lld fresh hellos answered, %d not; "
              "median %lld ms, worst %lld ms",
            sent, kPages, flood.elapsed(), stillOpen, qint64(hellos.size()), unanswered,
            hellos.isEmpty() ? -1 : hellos.at(hellos.size() / 2), worst);
        QCOMPARE(unanswered, 0);
        QCOMPARE(stillOpen, kPages);
        QVERIFY2(worst <= kSlowestHelloMs, qPrintable(QStringLiteral("the slowest fresh hello took %1 ms").arg(worst)));
    }
};

VANTORO_TEST(StressSpreadFloodTest, QApplication)
#include "stress_spread_flood_test.moc"
