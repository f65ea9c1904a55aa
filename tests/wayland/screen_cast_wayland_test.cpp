#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "core/RealClock.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/PipeWireFrames.h"

#include <QtTest>

// The compositor's screen cast of the monitor, read from PipeWire in the
// host's own process: the pictures show what is on the screen.
class ScreenCastWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesShowTheScreen()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.start()));
        platform::gnome::PipeWireFrames frames(*session.pipeWireNode());
        QVERIFY(frames.connected());
        QTRY_VERIFY_WITH_TIMEOUT(frames.frames() > 0, 10000);
        const std::optional<QImage> picture = frames.newest();
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(1920, 1080));
        if (const QByteArray keep = qgetenv("VANTORO_KEEP_PICTURE"); !keep.isEmpty())
            picture->save(QString::fromLocal8Bit(keep));
        // The text field is drawn light on the window's darker background.
        const QRect field = window.area("field");
        const QColor inside = picture->pixelColor(field.center());
        const QColor outside = picture->pixelColor(field.left() - 50, field.center().y());
        QVERIFY2(inside.lightness() > outside.lightness(),
            qPrintable(QStringLiteral("%1 vs %2").arg(inside.name(), outside.name())));
    }
};

VANTORO_TEST(ScreenCastWaylandTest, QCoreApplication)
#include "screen_cast_wayland_test.moc"
