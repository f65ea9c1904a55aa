#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "core/RealClock.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/ShellBus.h"
#include "platform/gnome/ShellWindows.h"

#include <QDBusUnixFileDescriptor>
#include <sys/mman.h>
#include <unistd.h>

#include <QtTest>

// On GNOME Shell with the host's extension: the host learns the windows,
// their places and focus, and where the pointer is, which no Wayland client
// is told.
class ShellExtensionWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theShellTellsWindowsAndThePointer()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.ensureStarted()));
        // A window a test starts may open without the focus: a click gives it.
        session.pointerTo(QPointF(700, 400));
        session.button(0x110, true);
        session.button(0x110, false);

        platform::gnome::ShellWindows shell;
        std::optional<QList<platform::gnome::ShellWindow>> windows;
        QTRY_VERIFY_WITH_TIMEOUT(
            (windows = QCoro::waitFor(shell.windows())) && !windows->isEmpty() && windows->first().focused, 3000);
        QCOMPARE(windows->size(), 1);
        const platform::gnome::ShellWindow& first = windows->first();
        QCOMPARE(qint64(first.pid), window.pid());
        QCOMPARE(first.title, QStringLiteral("Wayland Card Details"));
        QCOMPARE(first.frame, QRect(0, 0, 1920, 1080));
        QVERIFY(first.buffer.contains(first.frame));
        QCOMPARE(first.application, QStringLiteral("gtk_wayland_window.py"));
        QTRY_COMPARE_WITH_TIMEOUT(QCoro::waitFor(shell.pointer()), std::optional<QPoint>(QPoint(700, 400)), 3000);
    }

    // Anyone on the session bus can call the extension: a picture whose file
    // is shorter than it claims, or of no sensible size, is refused, and the
    // Shell goes on.
    void aBadPictureIsRefused_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bytes");
        QTest::newRow("short file") << 100 << 100 << 10;
        QTest::newRow("empty file") << 100 << 100 << 0;
        QTest::newRow("no width") << 0 << 100 << 400;
        QTest::newRow("absurd size") << 100000 << 100000 << 400;
    }
    void aBadPictureIsRefused()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bytes);
        const int fd = memfd_create("bad-picture", MFD_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, bytes), 0);
        const QDBusUnixFileDescriptor file(fd);
        ::close(fd);
        const QList<double> frame { 100, 100, 200, 200 };
        const QDBusMessage reply = QDBusConnection::sessionBus().call(platform::gnome::shellCall("IslandShow",
            { QVariant::fromValue(file), width, height, QVariant::fromValue(frame), QVariant::fromValue(frame) }));
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        platform::gnome::ShellWindows shell;
        QVERIFY(QCoro::waitFor(shell.pointer()).has_value());
    }
};

VANTORO_TEST(ShellExtensionWaylandTest, QCoreApplication)
#include "shell_extension_wayland_test.moc"
