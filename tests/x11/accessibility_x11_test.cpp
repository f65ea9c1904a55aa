/*
 * Runs the AT-SPI accessibility backend against real applications on a private X server and checks
 * the labels under a point, whether the focused field is secure, and the name of the front window.
 * AccessibleDesk starts the server first and then opens the backend's connection to it; the
 * applications come later and find the same server through DISPLAY. They register on the
 * accessibility bus with a delay, so a test polls with labelsOnceRegistered before it relies on a
 * single call to labels. Points handed to the backend are global, counted from the primary
 * monitor, while the applications are placed in root coordinates.
 */
#include "TestApp.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/x11/AtspiAccessibility.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using platform::Accessibility;
using platform::x11::AtspiAccessibility;
using platform::x11::XcbConnection;

namespace {

// Handed to the backend as its limit for an answer. The hung application test allows 500 ms on top
// of it.
constexpr int kTimeLimitMs = 1000;

// A desktop of its own: an X server and the backend reading it.
struct AccessibleDesk {
    explicit AccessibleDesk(QSize size = QSize(1920, 1080))
        : server(size)
    {
    }
    // The order of these members matters. The server must come first, because its constructor sets
    // DISPLAY, which open() needs. Each later member is built on the one before it and stays null
    // if that is null, so ready() needs to look only at the server and the last. Destruction runs
    // backwards, so the connection closes while the server still lives.
    XvfbServer server;
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    platform::linux_desktop::InstalledEntries installed;
    std::unique_ptr<AtspiAccessibility> backend
        = x ? std::make_unique<AtspiAccessibility>(*x, installed, kTimeLimitMs) : nullptr;
    std::unique_ptr<Accessibility> accessibility = backend ? std::make_unique<Accessibility>(*backend) : nullptr;
    bool ready() const { return server.running() && accessibility; }

    QStringList labels(QPointF at) { return QCoro::waitFor(accessibility->labels(at)); }
    // An application joins the accessibility bus a little after its window shows.
    QStringList labelsOnceRegistered(QPointF at)
    {
        // Asks again every 50 ms until there is at least one label, for up to 10 s. After that it
        // returns the empty list, so a caller sees a failed comparison and not a hang.
        QStringList found;
        QDeadlineTimer deadline(10000);
        while ((found = labels(at)).isEmpty() && !deadline.hasExpired())
            QTest::qWait(50);
        return found;
    }
};

QPointF centre(QRect area)
{
    return QRectF(area).center();
}

// Keeps the labels that the risky pattern matches, in their order, so a test can compare them with
// a plain list.
QStringList riskyOnes(const QStringList& labels)
{
    QStringList risky;
    for (const QString& label : labels) {
        if (Accessibility::risky().match(label).hasMatch())
            risky.append(label);
    }
    return risky;
}

} // namespace

class AccessibilityX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelsNameTheButtonAndItsGroup_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QPoint>("primaryInRoot");
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("one monitor") << QSize(1920, 1080) << QString() << QPoint(0, 0) << false;
        // Global points count from the primary monitor's corner, not the root's.
        QTest::newRow("primary right of another monitor")
            << QSize(3840, 1080) << QStringLiteral("1920/508x1080/286+1920+0") << QPoint(1920, 0) << false;
        // The window manager's frame is the root's child; the pid is on the client inside.
        QTest::newRow("in a window manager's frame") << QSize(1920, 1080) << QString() << QPoint(0, 0) << true;
    }
    void labelsNameTheButtonAndItsGroup()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, primary);
        QFETCH(QPoint, primaryInRoot);
        QFETCH(bool, windowManager);
        AccessibleDesk desk(screen);
        QVERIFY(desk.ready());
        // The monitor is defined before the application starts, so its window opens on the
        // finished layout. An empty geometry means the screen stays one monitor.
        if (!primary.isEmpty()) {
            QCOMPARE(desk.server.run("xrandr", { "--setmonitor", "*primary", primary, "screen" }), 0);
        }
        if (windowManager) {
            QVERIFY(desk.server.startClient("openbox", {}));
            QVERIFY(TestWindows().waitForWindowManager());
        }
        // The window is placed in root coordinates. With the primary at root x 1920 the corner is
        // (2020, 100), which is (100, 100) as a global point.
        const QPoint corner = primaryInRoot + QPoint(100, 100);
        TestApp app({ "--geometry", QStringLiteral("%1,%2,640,480").arg(corner.x()).arg(corner.y()) });
        QVERIFY(app.ready());

        // The area is in root coordinates too, so taking off the primary's corner gives the global
        // point the backend expects. Without this the second row would ask 1920 pixels too far
        // right.
        const QPointF button = centre(app.area("send")) - primaryInRoot;
        const QStringList labels = desk.labelsOnceRegistered(button);
        // Labels run from the innermost element outwards: the button, its group, the window.
        QCOMPARE(labels, QStringList({ "Send Message", "Checkout", "Vantoro Test Window" }));
        QCOMPARE(riskyOnes(labels), QStringList({ "Send Message", "Checkout" }));
        QCOMPARE(desk.labels(centre(app.area("field")) - primaryInRoot).value(0), QStringLiteral("Message"));
        // Root point (10, 10) lies outside the window, which starts at (100, 100). In the second
        // row it is the global point (-1910, 10), so a negative coordinate is tried as well.
        QCOMPARE(desk.labels(QPointF(10, 10) - primaryInRoot), QStringList());
    }

    void labelsComeFromTheWindowThatTakesTheClick_data()
    {
        QTest::addColumn<bool>("clickThrough");
        QTest::addColumn<QString>("first");
        QTest::newRow("an overlay that lets clicks through") << true << "Send Message";
        QTest::newRow("a window on top") << false << "";
    }
    void labelsComeFromTheWindowThatTakesTheClick()
    {
        QFETCH(bool, clickThrough);
        QFETCH(QString, first);
        AccessibleDesk desk;
        QVERIFY(desk.ready());
        TestApp app;
        QVERIFY(app.ready());
        const QPointF button = centre(app.area("send"));
        // Read before anything covers the button. It proves the application has registered, so an
        // empty answer later comes from the cover and not from a slow start.
        QCOMPARE(desk.labelsOnceRegistered(button).value(0), QStringLiteral("Send Message"));

        TestWindows windows;
        // The cover spans the whole screen and belongs to a connection that offers no accessible
        // elements. While it takes clicks there is nothing to name; once its input shape is empty,
        // the click and the label belong to the button beneath.
        const xcb_window_t cover = windows.picture(QRect(0, 0, 1920, 1080), TestWindows::quadrants());
        if (clickThrough)
            windows.letClicksThrough(cover);
        QCOMPARE(desk.labels(button).value(0), first);
    }

    void aGtkWindowIsReadToo()
    {
        AccessibleDesk desk;
        QVERIFY(desk.ready());
        // Debian's interpreter, the one python3-gi is installed for.
        TestApp app(
            QStringLiteral("/usr/bin/python3"), { QStringLiteral(VANTORO_GTK_WINDOW) }, TestApp::defaultEnvironment());
        QVERIFY(app.ready());
        const QStringList labels = desk.labelsOnceRegistered(centre(app.area("pay")));
        QCOMPARE(labels, QStringList({ "Pay now", "Checkout" }));
        QCOMPARE(riskyOnes(labels), labels);
        // GTK gives a label's text as its name and as its text: one label.
        QCOMPARE(desk.labels(centre(app.area("note"))), QStringList({ "Delete my card", "Checkout" }));
    }

    void onlyThePasswordFieldIsSecure_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("secure");
        QTest::newRow("message field") << "field" << false;
        QTest::newRow("password field") << "password" << true;
        QTest::newRow("button") << "send" << false;
    }
    void onlyThePasswordFieldIsSecure()
    {
        QFETCH(QString, focus);
        QFETCH(bool, secure);
        AccessibleDesk desk;
        QVERIFY(desk.ready());
        // With no application running there is no focused element, and that counts as not secure.
        QVERIFY(!QCoro::waitFor(desk.accessibility->focusedIsSecure()));
        TestApp app({ "--focus", focus });
        QVERIFY(app.ready());
        // Waits for registration, since a focus query before it would find nothing.
        QVERIFY(!desk.labelsOnceRegistered(centre(app.area("send"))).isEmpty());
        const std::optional<platform::AccessibleNode> focused = QCoro::waitFor(desk.backend->focusedElement());
        // Needed for the rows that expect false: a missing focused element also gives false, and
        // those rows would pass without having read any field.
        QVERIFY(focused);
        QCOMPARE(QCoro::waitFor(desk.accessibility->focusedIsSecure()), secure);
    }

    void frontWindowNamesTheApplicationAndItsWindow_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<bool>("desktopEntry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("front");
        QTest::newRow("no window manager") << false << false << "Vantoro Test Window"
                                           << "vantoro-test-window: Vantoro Test Window";
        QTest::newRow("openbox") << true << false << "Vantoro Test Window"
                                 << "vantoro-test-window: Vantoro Test Window";
        QTest::newRow("a desktop entry names it") << true << true << "Vantoro Test Window"
                                                  << "Window Tester: Vantoro Test Window";
        QTest::newRow("a title beyond Latin-1") << false << false << "Entwürfe – 草稿"
                                                << "vantoro-test-window: Entwürfe – 草稿";
    }
    void frontWindowNamesTheApplicationAndItsWindow()
    {
        QFETCH(bool, windowManager);
        QFETCH(bool, desktopEntry);
        QFETCH(QString, title);
        QFETCH(QString, front);
        AccessibleDesk desk;
        QVERIFY(desk.ready());
        if (windowManager) {
            QVERIFY(desk.server.startClient("openbox", {}));
            QVERIFY(TestWindows().waitForWindowManager());
        }
        QTemporaryDir data;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // Made before the variable changes, so a failed check that leaves the function early still
        // puts the old value back for the tests that follow.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // The entry matches the test window by its StartupWMClass. Its Name, "Window Tester", then
        // replaces the class name in front of the colon.
        if (desktopEntry) {
            QVERIFY(QDir().mkpath(data.filePath("applications")));
            QFile entry(data.filePath("applications/tester.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Window Tester\nName[de]=Fenstertester\n"
                        "Exec=vantoro-test-window\nStartupWMClass=vantoro-test-window\n");
        }
        // Nothing is in front before the application starts, so the name found later is that of
        // its window.
        QCOMPARE(QCoro::waitFor(desk.accessibility->frontWindow()), QString());
        TestApp app({ "--title", title });
        QVERIFY(app.ready());
        // Tried repeatedly, because the window may not be in front yet when the application
        // reports ready.
        QTRY_COMPARE(QCoro::waitFor(desk.accessibility->frontWindow()), front);
    }

    void aHungApplicationAnswersNothingInTime()
    {
        AccessibleDesk desk;
        QVERIFY(desk.ready());
        TestApp app;
        QVERIFY(app.ready());
        const QPointF button = centre(app.area("send"));
        // The application must have answered once, or the empty list below could mean it had not
        // registered yet.
        QVERIFY(!desk.labelsOnceRegistered(button).isEmpty());

        app.suspend();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(desk.labels(button), QStringList());
        // The limit bounds the whole query: 1000 ms plus 500 ms of slack. If each call to the hung
        // application could wait that long in turn, the sum would soon pass 1500 ms.
        QVERIFY2(clock.elapsed() < kTimeLimitMs + 500, qPrintable(QString::number(clock.elapsed())));
        clock.restart();
        QVERIFY(!QCoro::waitFor(desk.accessibility->focusedIsSecure()));
        QVERIFY2(clock.elapsed() < kTimeLimitMs + 500, qPrintable(QString::number(clock.elapsed())));
        // The front window comes from X alone.
        QCOMPARE(QCoro::waitFor(desk.accessibility->frontWindow()),
            QStringLiteral("vantoro-test-window: Vantoro Test Window"));

        // A timeout must not shut the application out for good: once it runs again, its labels
        // come back.
        app.resume();
        QCOMPARE(desk.labelsOnceRegistered(button).value(0), QStringLiteral("Send Message"));
    }
};

VANTORO_TEST(AccessibilityX11Test, QCoreApplication)
#include "accessibility_x11_test.moc"
