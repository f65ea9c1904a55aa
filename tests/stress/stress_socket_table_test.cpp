// The machine holds 30,000 idle loopback sockets, and another user knocks on
// the host's port twenty times a second: a new page's hello is still answered
// within 100 ms, since telling who a peer is costs the same however many
// sockets there are.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

namespace {

// Holds `pairs` connected pairs on loopback (two sockets each) until killed.
const char* const kIdleSockets = R"(
import resource, socket, sys, time
pairs = int(sys.argv[1])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
listener = socket.socket()
listener.bind(('127.0.0.1', 0))
listener.listen(4096)
port = listener.getsockname()[1]
held = []
try:
    for _ in range(pairs):
        client = socket.create_connection(('127.0.0.1', port))
        server, _ = listener.accept()
        held += [client, server]
except OSError:
    pass
print(len(held), flush=True)
time.sleep(600)
)";

// Connects to the host's port and lets go, `rate` times a second, until killed.
const char* const kKnocker = R"(
import socket, sys, time
port, rate = int(sys.argv[1]), int(sys.argv[2])
print('knocking', flush=True)
while True:
    try:
        socket.create_connection(('127.0.0.1', port), timeout=1).close()
    except OSError:
        pass
    time.sleep(1 / rate)
)";

// Runs a Python script, as another user when this process may.
std::unique_ptr<QProcess> python(const char* script, const QStringList& arguments, bool asStranger)
{
    auto process = std::make_unique<QProcess>();
    QStringList command { "/usr/bin/python3", "-c", QString::fromUtf8(script) };
    command += arguments;
    if (asStranger && getuid() == 0)
        command = QStringList { "--reuid=65534", "--regid=65534", "--clear-groups" } + command;
    process->start(asStranger && getuid() == 0 ? QStringLiteral("setpriv") : command.takeFirst(), command);
    return process;
}

} // namespace

class StressSocketTableTest : public QObject {
    Q_OBJECT

    // Two holders: one process may open 20,000 descriptors at most here.
    static constexpr int kHolders = 2;
    static constexpr int kPairsEach = 7500;
    static constexpr int kKnocksPerSecond = 20;
    static constexpr int kHellos = 50;
    static constexpr qint64 kSlowestHelloMs = 100;

private Q_SLOTS:
    void aFullSocketTableDoesNotSlowAHello()
    {
        PairedHost host;
        QVERIFY(host.started());
        std::vector<std::unique_ptr<QProcess>> holders;
        int held = 0;
        for (int i = 0; i < kHolders; ++i) {
            holders.push_back(python(kIdleSockets, { QString::number(kPairsEach) }, false));
            QVERIFY(holders.back()->waitForReadyRead(120000));
            held += holders.back()->readAllStandardOutput().trimmed().toInt();
        }
        const std::unique_ptr<QProcess> knocker
            = python(kKnocker, { QString::number(host.port()), QString::number(kKnocksPerSecond) }, true);
        QVERIFY(knocker->waitForReadyRead(10000));

        QList<qint64> hellos;
        for (int i = 0; i < kHellos; ++i) {
            const std::optional<qint64> ms = freshHelloMs(host.port());
            QVERIFY2(ms, "a new page's hello went unanswered");
            hellos.append(*ms);
            QTest::qWait(100);
        }
        knocker->kill();
        knocker->waitForFinished(3000);
        for (const auto& holder : holders) {
            holder->kill();
            holder->waitForFinished(3000);
        }
        std::sort(hellos.begin(), hellos.end());
        qInfo("%d idle loopback sockets, %d knocks a second from %s: %d hellos, median %lld ms, worst %lld ms", held,
            kKnocksPerSecond, getuid() == 0 ? "another user" : "this user", kHellos, hellos.at(hellos.size() / 2),
            hellos.last());
        QVERIFY2(
            held == 2 * kHolders * kPairsEach, qPrintable(QStringLiteral("only %1 sockets could be held").arg(held)));
        QVERIFY2(hellos.last() <= kSlowestHelloMs,
            qPrintable(QStringLiteral("the slowest hello took %1 ms").arg(hellos.last())));
    }
};

VANTORO_TEST(StressSocketTableTest, QApplication)
#include "stress_socket_table_test.moc"
