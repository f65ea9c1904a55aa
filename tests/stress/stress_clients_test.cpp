// Two hundred clients at once, half of them silent: the silent ones (bare
// connections and pages that never speak) are let go, and every page that
// speaks is answered, waiting at most for a free place.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

class StressClientsTest : public QObject {
    Q_OBJECT

    static constexpr int kSilentSockets = 50;
    static constexpr int kSilentPages = 50;
    static constexpr int kTalkingPages = 100;

private Q_SLOTS:
    void silentClientsAreLetGoAndTheRestAnswered()
    {
        PairedHost host;
        QVERIFY(host.started());
        const qint64 before = host.residentKb();

        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < kSilentSockets; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, host.port());
        }
        std::vector<std::unique_ptr<Page>> silent;
        for (int i = 0; i < kSilentPages; ++i) {
            silent.push_back(std::make_unique<Page>(host.port()));
            silent.back()->open(2000);
        }

        // Each talking page knocks until it is let in, says hello once and leaves.
        QElapsedTimer clock;
        clock.start();
        qint64 slowest = 0;
        int refusals = 0;
        for (int i = 0; i < kTalkingPages; ++i) {
            QElapsedTimer wait;
            wait.start();
            std::optional<QJsonObject> reply;
            while (!reply && wait.elapsed() < 30000) {
                Page page(host.port());
                if (page.open(2000)) {
                    page.send({ { "type", "hello" }, { "id", i } });
                    reply = page.waitFor("reply", i, 5000);
                }
                if (!reply) {
                    ++refusals;
                    QTest::qWait(100);
                }
            }
            QVERIFY2(reply, qPrintable(QStringLiteral("page %1 was never answered").arg(i)));
            slowest = std::max(slowest, wait.elapsed());
        }

        // The silent ones are gone by now, closed by the host.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(silent.begin(), silent.end(), [](const auto& page) { return !page->connected(); }), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(sockets.begin(), sockets.end(),
                [](const auto& socket) { return socket->state() == QAbstractSocket::UnconnectedState; }),
            10000);
        qInfo("%d talking pages answered in %lld ms (slowest %lld ms from its first knock, %d refused knocks); "
              "host RSS %lld kB before, %lld kB after",
            kTalkingPages, clock.elapsed(), slowest, refusals, before, host.residentKb());
    }
};

VANTORO_TEST(StressClientsTest, QApplication)
#include "stress_clients_test.moc"
