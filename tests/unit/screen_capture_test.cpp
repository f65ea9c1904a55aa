/*
 * Checks the pictures that ScreenCapture makes of a fake screen: which display is taken, what size
 * and scale a shot has, and what comes back when a grab fails. A test sets up the fake, lets the
 * capture choose a display by the pointer where that matters, and blocks in waitFor until the
 * coroutine has its answer. The fake records its grabs, so a test can check what was asked of the
 * screen as well as the picture returned.
 */
#include "TestRegistry.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/fake/FakeScreen.h"

#include <QtTest>

using platform::DisplayInfo;

namespace {

QImage decode(const QString& base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "JPEG");
}

// A main display and one placed to its left.
QList<DisplayInfo> twoDisplays()
{
    // The left display has negative x and meets the main one at x = 0. It is 180 points taller, so
    // a point can lie within its height and still be below the main display.
    return { DisplayInfo { 1, QRectF(0, 0, 1440, 900), 2 }, DisplayInfo { 2, QRectF(-1920, 0, 1920, 1080), 1 } };
}

} // namespace

class ScreenCaptureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStepPictureOfTheMainDisplay()
    {
        platform::fake::FakeScreen screen;
        platform::ScreenCapture capture(screen);
        capture.useDisplayUnderPointer();
        const std::optional<platform::Shot> shot = QCoro::waitFor(capture.shot({ 7, 9 }));
        QVERIFY(shot);
        QCOMPARE(shot->w, 1024);
        QCOMPARE(shot->h, 640);
        // Screen points per picture pixel: 1440 / 1024 = 1.40625, and 900 / 1.40625 gives the
        // height of 640.
        QCOMPARE(shot->scale, 1.40625);
        QCOMPARE(shot->origin, QPointF(0, 0));
        QCOMPARE(QByteArray::fromBase64(shot->base64.toLatin1()), shot->jpeg);
        QCOMPARE(decode(shot->base64).size(), QSize(1024, 640));
        QCOMPARE(screen.grabs.last().excluding, platform::WindowSet({ 7, 9 }));
        QVERIFY(capture.thumb(shot->jpeg));
    }

    void theDisplayUnderThePointer_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<quint32>("display");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("on the display to the left") << QPointF(-100, 500) << 2u << QPointF(-1920, 0);
        QTest::newRow("on the main display") << QPointF(700, 500) << 1u << QPointF(0, 0);
        // Here x is past the left display's edge at 0 and y is below the main one's bottom at 900,
        // so neither display holds the point.
        QTest::newRow("in a gap between displays: main") << QPointF(100, 1000) << 1u << QPointF(0, 0);
        QTest::newRow("below every display: main") << QPointF(100, 2000) << 1u << QPointF(0, 0);
    }
    void theDisplayUnderThePointer()
    {
        QFETCH(QPointF, pointer);
        QFETCH(quint32, display);
        QFETCH(QPointF, origin);
        platform::fake::FakeScreen screen;
        screen.screens = twoDisplays();
        screen.pointerAt = pointer;
        platform::ScreenCapture capture(screen);
        capture.useDisplayUnderPointer();
        QCOMPARE(capture.display(), std::optional<quint32>(display));
        const std::optional<platform::Shot> shot = QCoro::waitFor(capture.shot({}));
        QVERIFY(shot);
        QCOMPARE(shot->origin, origin);
        const QImage picture = decode(shot->base64);
        // JPEG shifts colours a little, so the hue only has to be close to the one the fake paints
        // for this display.
        QVERIFY(qAbs(picture.pixelColor(900, 500).hue() - platform::fake::FakeScreen::colourOf(display).hue()) < 8);
    }

    void aDisplayThatGoesAwayFallsBackToTheFirst()
    {
        platform::fake::FakeScreen screen;
        screen.screens = twoDisplays();
        screen.pointerAt = QPointF(-100, 500);
        platform::ScreenCapture capture(screen);
        capture.useDisplayUnderPointer();
        // The capture chose display 2 before it went away, so the next shot must notice that and
        // take the one that is left.
        screen.screens.removeLast();
        QCOMPARE(QCoro::waitFor(capture.shot({}))->origin, QPointF(0, 0));
        screen.screens.clear();
        QVERIFY(!QCoro::waitFor(capture.shot({})));
        QVERIFY(!QCoro::waitFor(capture.fingerprint({})));
    }

    void aFailedGrabFailsTheProductsQuietly()
    {
        platform::fake::FakeScreen screen;
        platform::ScreenCapture capture(screen);
        // One failure for each of the three calls below.
        screen.failuresLeft = 3;
        QVERIFY(!QCoro::waitFor(capture.shot({})));
        QVERIFY(!QCoro::waitFor(capture.fingerprint({})));
        platform::Shot shot;
        shot.w = 1024;
        shot.h = 640;
        QVERIFY(!QCoro::waitFor(capture.zoom(QRectF(QPointF(0, 0), QPointF(10, 10)), shot, {})));
    }

    void fingerprintsAre160Wide()
    {
        platform::fake::FakeScreen screen;
        platform::ScreenCapture capture(screen);
        const std::optional<QByteArray> first = QCoro::waitFor(capture.fingerprint({}));
        QVERIFY(first);
        // One byte for each pixel, in the 1440 by 900 display's own proportions.
        QCOMPARE(first->size(), 160 * 100);
        QCOMPARE(screen.grabs.last().size, QSize(160, 100));
    }

    void aZoomCapturesAtFullResolution()
    {
        platform::fake::FakeScreen screen;
        platform::ScreenCapture capture(screen);
        const platform::Shot shot = *QCoro::waitFor(capture.shot({}));
        // The corners are given in reverse, so width and height are negative until the rectangle
        // is normalized. It covers 200 by 100 picture pixels; at 1.40625 points each and 2 screen
        // pixels per point that is 562.5 by 281.25, rounded up to 563 by 282.
        const std::optional<QString> closer
            = QCoro::waitFor(capture.zoom(QRectF(QPointF(300, 200), QPointF(100, 100)), shot, { 3 }));
        QVERIFY(closer);
        QCOMPARE(screen.grabs.last().size, QSize(2880, 1800));
        QCOMPARE(screen.grabs.last().excluding, platform::WindowSet({ 3 }));
        QCOMPARE(decode(*closer).size(), QSize(563, 282));

        // A rectangle without area must still give a usable picture, 512 pixels wide.
        const QImage point
            = decode(*QCoro::waitFor(capture.zoom(QRectF(QPointF(100, 100), QPointF(100, 100)), shot, {})));
        QCOMPARE(point.width(), 512);
    }
};

VANTORO_TEST(ScreenCaptureTest, QCoreApplication)
#include "screen_capture_test.moc"
