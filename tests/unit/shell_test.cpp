/*
 * Runs real programs through Shell::run and checks the status, the collected output and the two
 * limits, on time and on output size. Most cases are small scripts for /bin/sh, chosen so that a
 * wrong result differs from the right one in its text or status. Each run blocks until the
 * coroutine has its result.
 */
#include "TestRegistry.h"
#include "platform/Shell.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The default limit of 10 seconds turns a script that hangs into a failed check on timedOut.
platform::ShellResult run(const QString& path, const QStringList& arguments, double timeout = 10)
{
    return QCoro::waitFor(platform::Shell::run(path, arguments, timeout));
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runs_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::newRow("both outputs in arrival order")
            << "echo one; echo two 1>&2; echo three" << 0 << QStringLiteral("one\ntwo\nthree\n");
        QTest::newRow("its own exit status") << "echo bye; exit 3" << 3 << QStringLiteral("bye\n");
        // If input stayed open, cat would wait for it until the time limit.
        QTest::newRow("input is empty at once") << "cat; echo done" << 0 << QStringLiteral("done\n");
        // Octal 377 is the byte 0xFF, which can't occur in valid UTF-8.
        QTest::newRow("bad UTF-8 becomes replacement characters")
            << "printf 'a\\377b'" << 0 << QStringLiteral("a\uFFFDb");
        // After -c and the script, sh takes the next words as $0 and $1, and printf repeats its
        // format for each. "$HOME; rm" must come out unexpanded.
        QTest::newRow("arguments pass as they are")
            << "printf '%s|' \"$0\" \"$1\"" << 0 << QStringLiteral("sh|$HOME; rm|");
    }
    void runs()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, output);
        const QStringList arguments
            = script.contains("$1") ? QStringList { "-c", script, "sh", "$HOME; rm" } : QStringList { "-c", script };
        const platform::ShellResult result = run("/bin/sh", arguments);
        QCOMPARE(result.status, status);
        QCOMPARE(result.output, output);
        QVERIFY(!result.timedOut);
    }

    void outputIsCutWhileItIsRead_data()
    {
        QTest::addColumn<int>("bytes"); // what the program writes
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("cut");
        QTest::newRow("less than the most") << 500 << 1000 << false;
        QTest::newRow("exactly the most") << 1000 << 1000 << false;
        QTest::newRow("more than the most") << 5000 << 1000 << true;
        QTest::newRow("50 MB kept to 64 KB, the program never held up") << 50000000 << 65536 << true;
    }
    void outputIsCutWhileItIsRead()
    {
        QFETCH(int, bytes);
        QFETCH(int, most);
        QFETCH(bool, cut);
        const QString script = QStringLiteral("head -c %1 /dev/zero | tr '\\0' x; exit 4").arg(bytes);
        const platform::ShellResult result
            = QCoro::waitFor(platform::Shell::run("/bin/sh", { "-c", script }, 30, most));
        // The script gets to its exit only once the pipeline has written everything. Output past
        // the limit must therefore still be read and dropped, or the full pipe would block the
        // program.
        QCOMPARE(result.status, 4);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.output, QString(std::min(bytes, most), 'x'));
        QCOMPARE(result.cut, cut);
    }

    void aMissingProgramFailsAtOnce()
    {
        QElapsedTimer timer;
        timer.start();
        const platform::ShellResult result = run("/no/such/program", {});
        QCOMPARE(result.status, -1);
        QVERIFY(result.output.startsWith("could not start: "));
        QVERIFY(!result.timedOut);
        // Well under the 10 second limit, so the failure didn't come from waiting it out.
        QVERIFY(timer.elapsed() < 5000);
    }

    void theLimitEndsALongRun_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("a program that stops when asked") << "echo started; exec sleep 100";
        // An ignored signal stays ignored across exec, so sleep ignores TERM as well and has to be
        // killed after the grace period.
        QTest::newRow("a program that ignores the request") << "trap '' TERM; echo started; exec sleep 100";
    }
    void theLimitEndsALongRun()
    {
        QFETCH(QString, script);
        QElapsedTimer timer;
        timer.start();
        const platform::ShellResult result = run("/bin/sh", { "-c", script }, 0.5);
        QVERIFY(result.timedOut);
        QCOMPARE(result.output, QStringLiteral("started\n"));
        QVERIFY(timer.elapsed() < 0.5 * 1000 + platform::Shell::kKillGraceMs + 3000);
    }
};

VANTORO_TEST(ShellTest, QCoreApplication)
#include "shell_test.moc"
