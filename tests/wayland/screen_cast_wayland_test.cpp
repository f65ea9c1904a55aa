#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "core/RealClock.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/gnome/GnomeScreen.h"
#include "platform/gnome/MutterSession.h"

#include <QtTest>

// The step picture on GNOME Wayland: the compositor's screen cast of the
// monitor, read from PipeWire in the host's own process, through the same
// capture logic as on X11.
class ScreenCastWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStepPictureShowsTheScreen()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.ensureStarted()));
        platform::gnome::ShellOverlayClient overlays;
        platform::gnome::GnomeScreen screen(clock, session, overlays);
        platform::ScreenCapture capture(screen);
        capture.useDisplayUnderPointer();
        QCOMPARE(capture.displayBounds(), std::optional<QRectF>(QRectF(0, 0, 1920, 1080)));

        // The window says it is ready before the compositor has drawn it:
        // pictures are taken until it shows.
        const QRect field = window.area("field");
        const QPoint inside = field.center() / 1.875;
        const QPoint outside = QPoint(field.left() - 60, field.center().y()) / 1.875;
        std::optional<platform::Shot> shot;
        QImage picture;
        const auto fieldShows = [&] {
            shot = QCoro::waitFor(capture.shot({}));
            picture = shot ? QImage::fromData(shot->jpeg) : QImage();
            // The text field is drawn light on the window's darker background.
            return !picture.isNull()
                && picture.pixelColor(inside).lightness() > picture.pixelColor(outside).lightness();
        };
        QVERIFY2(QTest::qWaitFor(fieldShows, 5000),
            qPrintable(picture.isNull()
                    ? QStringLiteral("no picture")
                    : picture.pixelColor(inside).name() + " vs " + picture.pixelColor(outside).name()));
        QCOMPARE(shot->w, 1024);
        QCOMPARE(shot->h, 576);
        QCOMPARE(shot->scale, 1.875);
        if (const QByteArray keep = qgetenv("VANTORO_KEEP_PICTURE"); !keep.isEmpty())
            picture.save(QString::fromLocal8Bit(keep));
        QVERIFY(QCoro::waitFor(capture.fingerprint({})).has_value());
    }
};

VANTORO_TEST(ScreenCastWaylandTest, QCoreApplication)
#include "screen_cast_wayland_test.moc"
