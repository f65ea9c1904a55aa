#include "TestRegistry.h"
#include "core/RealClock.h"
#include "ui/motion/FrameTicker.h"

#include <QSignalSpy>
#include <QtTest>

class FrameTickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesOnlyWhileSomethingMoves()
    {
        core::RealClock clock;
        ui::FrameTicker ticker(clock);
        QSignalSpy frames(&ticker, &ui::FrameTicker::frame);
        QVERIFY(!ticker.running());

        ticker.runUntil(clock.now() + 0.1);
        QVERIFY(ticker.running());
        QTRY_VERIFY_WITH_TIMEOUT(!ticker.running(), 2000);
        QVERIFY(frames.size() >= 2);
        // The last frame is at or after the end, so the motion is drawn at rest.
        QVERIFY(frames.last().first().toDouble() >= clock.now() - 1);

        int holder = 0;
        ticker.hold(&holder, true);
        ticker.runUntil(clock.now() + 0.01);
        QTest::qWait(150);
        QVERIFY(ticker.running()); // held past the end of the run
        ticker.hold(&holder, false);
        QTRY_VERIFY_WITH_TIMEOUT(!ticker.running(), 1000);
        const qsizetype after = frames.size();
        QTest::qWait(100);
        QCOMPARE(frames.size(), after);
    }
};

VANTORO_TEST(FrameTickerTest, QCoreApplication)
#include "frame_ticker_test.moc"
