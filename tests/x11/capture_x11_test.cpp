/*
 * Takes pictures of a private X server's screen and compares single pixels with what was put
 * there. Desk holds the server, a second connection that draws windows as another application
 * would, and the capture code on its own connection. A typical test draws coloured quadrants,
 * moves the pointer to choose the display, takes a shot and uses pictureAt to turn a screen point
 * into a picture pixel. Colours from a JPEG are compared loosely with near, while raw grabs are
 * compared exactly. Several tests run with and without a compositing manager, since translucent
 * windows look different in the two cases.
 */
#include "TestWindows.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "platform/capture/CaptureMath.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/x11/X11Screen.h"

#include <QtTest>

using platform::Shot;
using platform::WindowSet;
using platform::x11::X11Screen;
using platform::x11::XcbConnection;

namespace {

QImage decode(const Shot& shot)
{
    return QImage::fromData(shot.jpeg, "JPEG");
}

// The picture pixel that shows a screen point.
QPoint pictureAt(const Shot& shot, QPointF screen)
{
    // The shot's origin is the global point of its top left pixel, and its scale is screen pixels
    // per picture pixel. At scale 1.875 and origin (0, 0), screen point (600, 425) becomes (320,
    // 226.67) and is cut to pixel (320, 226).
    const QPointF p = (screen - shot.origin) / shot.scale;
    return QPoint(int(p.x()), int(p.y()));
}

// The alpha byte as stored: QImage::pixel says 255 for any RGB32 pixel, but
// painting a scaled RGB32 picture reads the byte as it is.
int storedAlpha(const QImage& image, QPoint at)
{
    return int(reinterpret_cast<const QRgb*>(image.constScanLine(at.y()))[at.x()] >> 24);
}

// Each channel may differ by less than 40, which leaves room for JPEG loss and scaling but still
// tells 128 from 255. Alpha is not compared.
bool near(QRgb actual, QColor expected)
{
    return qAbs(qRed(actual) - expected.red()) < 40 && qAbs(qGreen(actual) - expected.green()) < 40
        && qAbs(qBlue(actual) - expected.blue()) < 40;
}

QString describe(QRgb rgb)
{
    return QColor(rgb).name();
}

// Everything one capture test needs, against its own server.
struct Desk {
    explicit Desk(QSize size = QSize(1920, 1080), int depth = 24)
        : server(size, depth)
    {
    }
    // The server must be built first: it sets DISPLAY, which both connections below read when they
    // open. The later members each use the one before and stay null when it failed. On destruction
    // the connections close before the server ends.
    XvfbServer server;
    TestWindows windows;
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    std::unique_ptr<X11Screen> screen = x ? std::make_unique<X11Screen>(*x) : nullptr;
    std::unique_ptr<platform::ScreenCapture> capture
        = screen ? std::make_unique<platform::ScreenCapture>(*screen) : nullptr;
    bool ready() const { return server.running() && windows.connected() && capture; }
    // Waits until the manager owns the screen, as a picture taken before that would still show
    // unblended windows.
    bool startCompositor() { return server.startClient(QStringLiteral("xcompmgr"), {}) && windows.waitForCompositor(); }
};

} // namespace

class CaptureX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void picturePixelsShowTheScreenPointsTheyMapTo_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("24-bit screen, 32 bits a pixel") << 24;
        QTest::newRow("16-bit screen, 5-6-5") << 16;
    }
    void picturePixelsShowTheScreenPointsTheyMapTo()
    {
        QFETCH(int, depth);
        Desk desk(QSize(1920, 1080), depth);
        QVERIFY(desk.ready());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        // Puts the cursor far from the sampled points, so it cannot tint them. The pointer also
        // decides which display is captured.
        desk.windows.warpPointer(QPoint(1800, 1000));
        desk.capture->useDisplayUnderPointer();
        const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(shot);
        // The screen is shrunk by 1.875 in both directions: 1920 / 1.875 = 1024 and 1080 / 1.875 =
        // 576.
        QCOMPARE(QSize(shot->w, shot->h), QSize(1024, 576));
        QCOMPARE(shot->scale, 1.875);
        QCOMPARE(shot->origin, QPointF(0, 0));
        const QImage picture = decode(*shot);
        // The centres of the four quadrants. The window starts at (300, 200) and a quadrant is 200
        // x 150, so the red centre is (300 + 100, 200 + 75) = (400, 275). Sampling there keeps
        // clear of the edges, where scaling mixes colours.
        const QList<std::pair<QPointF, QColor>> expected = { { { 400, 275 }, Qt::red }, { { 600, 275 }, Qt::green },
            { { 400, 425 }, Qt::blue }, { { 600, 425 }, Qt::yellow } };
        for (const auto& [point, colour] : expected) {
            const QRgb seen = picture.pixel(pictureAt(*shot, point));
            QVERIFY2(near(seen, colour), qPrintable(describe(seen)));
        }
    }

    void theKeptPictureShowsWhatTheJpegShows_data()
    {
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("overlay");
        QTest::newRow("the screen as it is") << false << false;
        QTest::newRow("our overlay left out") << false << true;
        QTest::newRow("our overlay left out, with a compositing manager") << true << true;
    }
    // The island paints the kept picture itself: it must show the same screen, opaque.
    void theKeptPictureShowsWhatTheJpegShows()
    {
        QFETCH(bool, compositor);
        QFETCH(bool, overlay);
        Desk desk;
        QVERIFY(desk.ready());
        if (compositor)
            QVERIFY(desk.startCompositor());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        WindowSet ours;
        // The overlay covers the whole screen, so every point sampled below lies under it.
        if (overlay)
            ours.insert(desk.windows.translucent(QRect(0, 0, 1920, 1080), QColor(0, 0, 255, 60)));
        const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot(ours));
        QVERIFY(shot);
        QCOMPARE(shot->image.size(), QSize(shot->w, shot->h));
        const QImage decoded = decode(*shot);
        // Two points lie in the quadrants and the last on the bare desktop, where no window
        // supplies the pixels.
        for (const QPointF point : { QPointF(400, 275), QPointF(600, 425), QPointF(1500, 900) }) {
            const QRgb kept = shot->image.pixel(pictureAt(*shot, point));
            QCOMPARE(storedAlpha(shot->image, pictureAt(*shot, point)), 255);
            // The decoded JPEG is the reference here, so the two pictures are compared with each
            // other and not with a fixed colour.
            QVERIFY2(near(kept, QColor(decoded.pixel(pictureAt(*shot, point)))), qPrintable(describe(kept)));
        }
    }

    void ourOverlaysAreLeftOutAndOthersShow_data()
    {
        QTest::addColumn<bool>("compositor");
        // A half-transparent blue window over green: the server alone shows
        // its premultiplied colour opaque; a compositing manager blends it.
        QTest::newRow("bare X server") << false;
        QTest::newRow("with a compositing manager") << true;
    }
    void ourOverlaysAreLeftOutAndOthersShow()
    {
        QFETCH(bool, compositor);
        Desk desk;
        QVERIFY(desk.ready());
        if (compositor)
            QVERIFY(desk.startCompositor());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        // Covers x 320 to 479 and y 220 to 329, around the red centre (400, 275). The next window
        // does the same around the green centre (600, 275), but it is not in the set of windows to
        // leave out.
        const xcb_window_t ours = desk.windows.translucent(QRect(320, 220, 160, 110), QColor(0, 0, 255, 128));
        desk.windows.translucent(QRect(520, 220, 160, 110), QColor(0, 0, 255, 128));
        desk.capture->useDisplayUnderPointer();

        const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot(WindowSet { ours }));
        QVERIFY(shot);
        const QImage picture = decode(*shot);
        const QRgb underOurs = picture.pixel(pictureAt(*shot, QPointF(400, 275)));
        QVERIFY2(near(underOurs, Qt::red), qPrintable(describe(underOurs)));
        const QRgb underTheirs = picture.pixel(pictureAt(*shot, QPointF(600, 275)));
        // Alpha 128 stores blue premultiplied, as (0, 0, 128). Blending adds about half of the
        // green beneath, which gives (0, 128, 128); without a manager the stored colour shows as
        // it is.
        const QColor theirs = compositor ? QColor(0, 128, 128) : QColor(0, 0, 128);
        QVERIFY2(near(underTheirs, theirs), qPrintable(describe(underTheirs)));
        // The blue quadrant is under neither overlay, so it must be unchanged.
        const QRgb outside = picture.pixel(pictureAt(*shot, QPointF(400, 425)));
        QVERIFY2(near(outside, Qt::blue), qPrintable(describe(outside)));

        // The counterpart: with nothing left out our overlay must appear. Otherwise the red seen
        // earlier could just mean it was never drawn. Over red the blend is (128, 0, 128).
        const std::optional<Shot> everything = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(everything);
        const QRgb ourOverlayShown = decode(*everything).pixel(pictureAt(*everything, QPointF(400, 275)));
        const QColor ourColour = compositor ? QColor(128, 0, 128) : QColor(0, 0, 128);
        QVERIFY2(near(ourOverlayShown, ourColour), qPrintable(describe(ourOverlayShown)));
    }

    void anOverlayInAWindowManagersFrameIsLeftOut()
    {
        Desk desk;
        QVERIFY(desk.ready());
        QVERIFY(desk.server.startClient(QStringLiteral("openbox"), {}));
        QVERIFY(desk.windows.waitForWindowManager());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants(), true);
        // The id returned is the client window's, but under openbox the root's child is the frame
        // around it. Leaving out the client must therefore leave out its frame as well.
        const xcb_window_t ours = desk.windows.translucent(QRect(320, 220, 160, 110), QColor(0, 0, 255, 128), true);
        desk.capture->useDisplayUnderPointer();
        const std::optional<Shot> without = QCoro::waitFor(desk.capture->shot(WindowSet { ours }));
        const std::optional<Shot> with = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(without && with);
        const QRgb left = decode(*without).pixel(pictureAt(*without, QPointF(400, 275)));
        QVERIFY2(near(left, Qt::red), qPrintable(describe(left)));
        const QRgb shown = decode(*with).pixel(pictureAt(*with, QPointF(400, 275)));
        // Only asks that the point is no longer red, because the frame's decoration may move the
        // contents and a fixed colour would be too strict.
        QVERIFY2(!near(shown, Qt::red), qPrintable(describe(shown)));
    }

    void theDesktopShowsWhereOurOverlayWas()
    {
        Desk desk;
        QVERIFY(desk.ready());
        // Draws a fine grid on the desktop. On a plain colour, a background restored a pixel out
        // of place would look right; on a grid it shows.
        QCOMPARE(desk.server.run(QStringLiteral("xsetroot"),
                     { QStringLiteral("-mod"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("-fg"),
                         QStringLiteral("#336699") }),
            0);
        // Keeps the cursor outside the compared area, so it plays no part in the comparison.
        desk.windows.warpPointer(QPoint(1900, 1000));
        const platform::DisplayInfo display = desk.screen->displays().first();
        // Grabbing at the screen's own size avoids scaling, so the pixels can be compared exactly.
        const QSize full(1920, 1080);
        const std::optional<QImage> before = QCoro::waitFor(desk.screen->grab(display, full, {}));
        const xcb_window_t ours = desk.windows.translucent(QRect(100, 100, 600, 400), QColor(255, 0, 0, 200));
        const std::optional<QImage> after = QCoro::waitFor(desk.screen->grab(display, full, WindowSet { ours }));
        QVERIFY(before && after);
        // The area reaches 50 pixels beyond the overlay on each side, so damage along its edges
        // would be caught too.
        QCOMPARE(after->copy(QRect(50, 50, 700, 500)), before->copy(QRect(50, 50, 700, 500)));
    }

    void theBareDesktopShowsAsThePersonSeesIt_data()
    {
        QTest::addColumn<bool>("compositor");
        QTest::newRow("bare X server") << false;
        QTest::newRow("with a compositing manager") << true;
    }
    void theBareDesktopShowsAsThePersonSeesIt()
    {
        QFETCH(bool, compositor);
        Desk desk;
        QVERIFY(desk.ready());
        QCOMPARE(
            desk.server.run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#336699") }), 0);
        if (compositor)
            QVERIFY(desk.startCompositor());
        const xcb_window_t ours = desk.windows.translucent(QRect(100, 100, 300, 200), QColor(255, 0, 0, 200));
        desk.capture->useDisplayUnderPointer();
        // A compositing manager paints its own background where no wallpaper is published.
        const QPoint bare(1500, 800);
        const QColor seen = compositor ? QColor(128, 128, 128) : QColor(0x33, 0x66, 0x99);
        // Establishes what a person sees before the capture is judged. It is polled because the
        // manager may own the screen before it has painted it.
        QTRY_COMPARE(desk.windows.rootPicture(QRect(bare, QSize(1, 1))).pixelColor(0, 0), seen);
        // Leaving windows out may take another path than a plain capture, so the desktop is
        // checked both ways. The bare point lies outside the overlay, so both must give the same
        // colour.
        for (const WindowSet& left : { WindowSet {}, WindowSet { ours } }) {
            const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot(left));
            QVERIFY(shot);
            const QRgb desktop = decode(*shot).pixel(pictureAt(*shot, bare));
            QVERIFY2(near(desktop, seen), qPrintable(describe(desktop)));
        }
    }

    void aMonitorLeftOfThePrimaryHasNegativeCoordinates()
    {
        Desk desk(QSize(3840, 1080));
        QVERIFY(desk.ready());
        QCOMPARE(desk.server.run(QStringLiteral("xrandr"),
                     { QStringLiteral("--setmonitor"), QStringLiteral("*primary"),
                         QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("screen") }),
            0);
        QCOMPARE(desk.server.run(QStringLiteral("xrandr"),
                     { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1920/508x1080/286+0+0"),
                         QStringLiteral("none") }),
            0);
        const QList<platform::DisplayInfo> displays = desk.screen->displays();
        QCOMPARE(displays.size(), 2);
        // The primary is listed first and starts the global coordinates, although it begins at
        // root x 1920. The monitor at root x 0 therefore starts at 0 - 1920 = -1920.
        QCOMPARE(displays[0].bounds, QRectF(0, 0, 1920, 1080));
        QCOMPARE(displays[1].bounds, QRectF(-1920, 0, 1920, 1080));

        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        desk.windows.warpPointer(QPoint(1000, 900));
        // Windows and pointer are placed in root coordinates but read back as global ones: 1000 -
        // 1920 = -920.
        QCOMPARE(desk.screen->pointer(), QPointF(-920, 900));
        desk.capture->useDisplayUnderPointer();
        const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(shot);
        QCOMPARE(shot->origin, QPointF(-1920, 0));
        QCOMPARE(shot->scale, 1.875);
        // The yellow centre is root (600, 425), so global (-1320, 425). Taking off the origin
        // -1920 gives 600 again, and 600 / 1.875 is picture column 320.
        const QRgb seen = decode(*shot).pixel(pictureAt(*shot, QPointF(-1920 + 600, 425)));
        QVERIFY2(near(seen, Qt::yellow), qPrintable(describe(seen)));

        // Root x 3000 lies on the right monitor, so choosing the display again must switch the
        // capture to the primary.
        desk.windows.warpPointer(QPoint(3000, 500));
        desk.capture->useDisplayUnderPointer();
        const std::optional<Shot> primary = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(primary);
        QCOMPARE(primary->origin, QPointF(0, 0));
    }

    void thePointerIsDrawnIn()
    {
        Desk desk;
        QVERIFY(desk.ready());
        desk.windows.picture(QRect(0, 0, 400, 300), TestWindows::quadrants());
        const platform::DisplayInfo display = desk.screen->displays().first();
        const QSize full(1920, 1080);
        // The first grab has the pointer away from the window, the second has it at the centre of
        // the red quadrant. Nothing else changes between them.
        desk.windows.warpPointer(QPoint(1000, 1000));
        const std::optional<QImage> without = QCoro::waitFor(desk.screen->grab(display, full, {}));
        desk.windows.warpPointer(QPoint(100, 75));
        const std::optional<QImage> with = QCoro::waitFor(desk.screen->grab(display, full, {}));
        QVERIFY(without && with);
        const QRect around(90, 65, 20, 20);
        // The patch spans 10 pixels or so around the pointer, on plain red, so a difference there
        // can come only from the cursor.
        QVERIFY(without->copy(around) != with->copy(around));
        // A patch away from the pointer must be identical, which shows that the grabs do not
        // simply differ everywhere.
        QCOMPARE(without->copy(QRect(300, 200, 20, 20)), with->copy(QRect(300, 200, 20, 20)));
    }

    void aStillScreenIsUnchangedAndANewWindowIsNot()
    {
        Desk desk;
        QVERIFY(desk.ready());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        const std::optional<QByteArray> first = QCoro::waitFor(desk.capture->fingerprint({}));
        const std::optional<QByteArray> second = QCoro::waitFor(desk.capture->fingerprint({}));
        QVERIFY(first);
        // The fingerprint holds one byte for each cell of a 160 x 90 grid, 14400 in all.
        QCOMPARE(first->size(), 160 * 90);
        QVERIFY(platform::capture::unchanged(first, second));
        // The new window covers about 3 % of the screen (300 x 200 of 1920 x 1080), and that must
        // already count as a change.
        desk.windows.picture(QRect(900, 500, 300, 200), TestWindows::quadrants());
        const std::optional<QByteArray> third = QCoro::waitFor(desk.capture->fingerprint({}));
        QVERIFY(!platform::capture::unchanged(second, third));
    }

    void aZoomIsSharpAtFullResolution()
    {
        Desk desk;
        QVERIFY(desk.ready());
        desk.windows.picture(QRect(300, 200, 400, 300), TestWindows::quadrants());
        desk.capture->useDisplayUnderPointer();
        const std::optional<Shot> shot = QCoro::waitFor(desk.capture->shot({}));
        QVERIFY(shot);
        // The picture region that shows the window's centre, where four colours meet.
        const QRectF region(QPointF(450, 300) / 1.875, QPointF(550, 400) / 1.875);
        // The region is given in pixels of the earlier shot, which is passed along to map it back
        // to the screen. Here it runs from (240, 160) to about (293, 213), or 100 x 100 screen
        // pixels around the window's centre (500, 350).
        const std::optional<QString> closer = QCoro::waitFor(desk.capture->zoom(region, *shot, {}));
        QVERIFY(closer);
        // The zoom comes back as base64 text holding a JPEG, so it is decoded twice.
        const QImage image = QImage::fromData(QByteArray::fromBase64(closer->toLatin1()), "JPEG");
        QCOMPARE(image.width(), 512);
        // Opposite corners show opposite quadrants, so the zoom is centred where the four colours
        // meet and is not mirrored.
        QVERIFY(near(image.pixel(10, 10), Qt::red));
        QVERIFY(near(image.pixel(image.width() - 10, image.height() - 10), Qt::yellow));
    }

    void noPictureOnceTheServerIsGone()
    {
        Desk desk;
        QVERIFY(desk.ready());
        desk.capture->useDisplayUnderPointer();
        // A working shot first, so that the failures below are due to the server's end and not to
        // a bad start.
        QVERIFY(QCoro::waitFor(desk.capture->shot({})));
        desk.server.kill();
        // With the connection dead, each query must come back empty, not crash or hang: no shot,
        // no fingerprint, no displays.
        QVERIFY(!QCoro::waitFor(desk.capture->shot({})));
        QVERIFY(!QCoro::waitFor(desk.capture->fingerprint({})));
        QVERIFY(desk.screen->displays().isEmpty());
    }

    void noConnectionWithoutADisplay()
    {
        // No server listens on this display number, so open() has nothing to connect to and must
        // return null.
        qputenv("DISPLAY", ":99999");
        QVERIFY(!XcbConnection::open());
    }
};

VANTORO_TEST(CaptureX11Test, QCoreApplication)
#include "capture_x11_test.moc"
