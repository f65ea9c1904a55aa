/*
 * Checks the coroutine clock and the two helpers used with it, a restartable delayed callback and
 * a one-value hand-over. The tests start coroutines that run until their first wait, then move
 * virtual time or deliver a value by hand and look at what resumed. One test also runs against the
 * real clock, where the Qt event loop has to turn before a timer can fire.
 */
#include "TestRegistry.h"
#include "core/DelayedAction.h"
#include "core/RealClock.h"
#include "core/Resumable.h"
#include "core/Spawn.h"
#include "core/VirtualClock.h"

#include <QtTest>

namespace {

// The name is taken by value because it is read after the pause, while clock and log are
// references and must outlive the coroutine.
QCoro::Task<> sleeper(core::Clock& clock, int ms, QStringList& log, QString name)
{
    co_await clock.sleep(ms);
    log.append(name);
}

QCoro::Task<> waiter(core::Resumable<int>& value, int& out)
{
    out = co_await value.wait();
}

} // namespace

class ClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pausesResumeInTimeOrderWhenTimeMoves()
    {
        // Time is counted in seconds here but sleep takes milliseconds, so the 3000 ms pause from
        // 100 is due at 103.0.
        core::VirtualClock clock(100);
        QStringList log;
        core::spawn(sleeper(clock, 3000, log, "c"), "c");
        core::spawn(sleeper(clock, 1000, log, "a"), "a");
        core::spawn(sleeper(clock, 1000, log, "b"), "b");
        // Pauses are listed in the order they were asked for, not the order they fall due.
        QCOMPARE(clock.pauses(), QList<int>({ 3000, 1000, 1000 }));
        QVERIFY(log.isEmpty());

        clock.advance(1.5);
        QCOMPARE(log, QStringList({ "a", "b" }));
        QCOMPARE(clock.now(), 101.5);
        QCOMPARE(clock.runPending(), 1);
        QCOMPARE(log, QStringList({ "a", "b", "c" }));
        QCOMPARE(clock.now(), 103.0);
    }

    void delayedActionCanBeCancelledOrReplaced()
    {
        core::VirtualClock clock;
        int fired = 0;
        {
            core::DelayedAction action;
            action.start(clock, 1000, [&] { fired += 1; });
            // The first callback would be due at 1.0 s, so fired still being 0 at 1.5 s shows it
            // was dropped.
            action.start(clock, 2000, [&] { fired += 10; }); // replaces the first
            clock.advance(1.5);
            QCOMPARE(fired, 0);
            clock.advance(1);
            QCOMPARE(fired, 10);
            QVERIFY(!action.pending());

            action.start(clock, 1000, [&] { fired += 100; });
            QVERIFY(action.pending());
        } // destroyed while pending: never runs
        clock.runPending();
        QCOMPARE(fired, 10);
    }

    void restartsAndCancelsLeaveNothingBehind_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("virtual clock") << false;
        QTest::newRow("real clock") << true;
    }
    void restartsAndCancelsLeaveNothingBehind()
    {
        // A flood of messages each restarting a wait must not pile up timers.
        QFETCH(bool, real);
        core::VirtualClock virtualClock;
        core::RealClock realClock;
        core::Clock& clock = real ? static_cast<core::Clock&>(realClock) : virtualClock;
        int fired = 0;
        core::DelayedAction action;
        for (int i = 0; i < 200000; ++i) {
            action.start(clock, 20, [&fired, i] { fired = i; });
            // The last i, 199999, is odd, so the loop ends with a cancel and nothing pending.
            if (i % 2)
                action.cancel();
        }
        if (!real)
            QCOMPARE(virtualClock.pendingCount(), 0); // the last run was cancelled
        action.start(clock, 20, [&] { fired = -1; });
        if (real)
            QTRY_COMPARE_WITH_TIMEOUT(fired, -1, 2000);
        else
            virtualClock.runPending();
        QCOMPARE(fired, -1);
        QVERIFY(!action.pending());
    }

    void resumableKeepsAnEarlyValue()
    {
        core::Resumable<int> value;
        value.deliver(7);
        int out = 0;
        waiter(value, out);
        QCOMPARE(out, 7);

        // The first wait used up the 7, so this one suspends until the next deliver.
        waiter(value, out);
        QVERIFY(value.waiting());
        value.deliver(9);
        QCOMPARE(out, 9);
        QVERIFY(!value.waiting());
    }
};

VANTORO_TEST(ClockTest, QCoreApplication)
#include "clock_test.moc"
