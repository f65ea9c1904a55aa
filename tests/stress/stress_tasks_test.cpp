#include "TestRegistry.h"
// A thousand short tasks in a row from one page: each is answered, and the
// host's memory stays where it was after the first few.
#include "PairedHost.h"

#include <QElapsedTimer>
#include <QtTest>

class StressTasksTest : public QObject {
    Q_OBJECT

    static constexpr int kWarmUp = 50;
    static constexpr int kTasks = 1000;
    // Allocators keep some slack; a leak of a few kB a task would pass this by far.
    static constexpr qint64 kMostGrowthKb = 4 * 1024;

private Q_SLOTS:
    void aThousandTasksLeaveMemoryFlat()
    {
        // The service ends every task at its first step.
        PairedHost host;
        QVERIFY(host.started());
        Page page(host.port());
        QVERIFY(page.open());

        QElapsedTimer clock;
        qint64 before = 0;
        for (int i = 1; i <= kTasks; ++i) {
            if (i == kWarmUp + 1) {
                before = host.residentKb();
                clock.start();
            }
            const QString id = QStringLiteral("t%1").arg(i);
            page.received.clear();
            page.send({ { "type", "task" }, { "id", id }, { "goal", "say done" } });
            const std::optional<QJsonObject> done = page.waitFor("done", id, 20000);
            QVERIFY2(done, qPrintable(QStringLiteral("task %1 did not finish").arg(i)));
            QCOMPARE(done->value("success").toBool(), true);
        }
        const qint64 after = host.residentKb();
        qInfo("host RSS after %d tasks: %lld kB; after %d more: %lld kB (%+lld kB); %.1f ms a task", kWarmUp, before,
            kTasks - kWarmUp, after, after - before, double(clock.elapsed()) / (kTasks - kWarmUp));
        QVERIFY2(after - before <= kMostGrowthKb, "the host's memory grew with the tasks");
        QCOMPARE(host.service().records("/api/agent/step").size(), kTasks);
    }
};

VANTORO_TEST(StressTasksTest, QApplication)
#include "stress_tasks_test.moc"
