/*
 * Tests the small animated and painted pieces of the island apart from its window. The animated
 * ones are started on a virtual clock, which is then advanced so that their knobs can be read at
 * chosen moments; the reactions take explicit times instead. The shadow and the rim are each
 * painted in two ways and compared pixel by pixel, since a cheaper drawing must look like the full
 * one. One test goes through a whole rig, because the age of a screenshot matters when the island
 * opens.
 */
#include "IslandScenes.h"

#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "ui/island/CameraGlyph.h"
#include "ui/island/DrawnCheck.h"
#include "ui/island/IslandFx.h"
#include "ui/island/IslandShadow.h"
#include "ui/island/IslandShape.h"
#include "ui/island/LaunchBadge.h"
#include "ui/island/ShotPicture.h"
#include "ui/island/StateOutlines.h"

#include <QPainter>
#include <QtTest>

namespace {

// Mean brightness of the picture's place in the open working island.
double pictureBrightness(islandscenes::Rig& rig)
{
    const QImage image = islandscenes::render(rig);
    // The side margin of 50 and an inset of 16 put the left edge at x 66; the upper parts add up
    // to y 90. The width is the 380 wide open island less 16 on both sides. These numbers index
    // image pixels directly, so they hold for a picture rendered at pixel scale 1.
    const QRect picture(50 + 16, 38 + 2 + 28 + 22, 348, 195);
    double sum = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (picture.width() * picture.height());
}

// A shadow drawn on clear pixels around the island at `rect`, at pixel scale 2.
template <typename Draw> QImage shadowPicture(const QRectF& rect, Draw draw)
{
    // 40 units are left free on each side for the blur: a 90 x 37 rect gives 170 x 117 units, or
    // 340 x 234 pixels.
    QImage image(((rect.size() + QSizeF(80, 80)) * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Moves the rect's top left corner to (40, 40), wherever the rect itself lies.
    p.translate(40 - rect.left(), 40 - rect.top());
    draw(p);
    return image;
}

// A rim drawn over a grey island at `rect`; `frames` draws of the same shape
// before the one kept, so that a still island's rim is laid down.
QImage rimPicture(const QRectF& rect, double dpr, int frames, bool asking, double t, double opacity)
{
    // Lives across all the frames, because what it keeps from one draw to the next is what the
    // test is after.
    ui::StateOutlines outlines;
    const QPainterPath shape = ui::islandOutline(rect);
    QImage image(((rect.size() + QSizeF(40, 40)) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // Draws frames + 1 times: 0 gives a single first draw, 2 gives three draws of the same shape.
    for (int frame = 0; frame <= frames; ++frame) {
        // Wipes the previous frame, so that translucent rims do not add up.
        image.fill(QColor(60, 60, 64));
        QPainter p(&image);
        p.translate(20 - rect.left(), 20 - rect.top());
        if (asking)
            outlines.drawAsking(p, shape, t, false, opacity);
        else
            outlines.drawThinking(p, shape, t, false, opacity);
    }
    return image;
}

} // namespace

class IslandSubviewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launchBadgeDropsOutAndIsDrawnBack()
    {
        core::VirtualClock clock(10);
        ui::LaunchBadge badge(clock);
        ui::Knobs& k = badge.knobs();
        QCOMPARE(k.op.value(), 0.0);
        badge.launch(false);
        // At 0.2 s the badge is nearly opaque and larger than its final size; by 0.5 s the scale
        // has come back to about 1, and by 1 s the badge has faded out 30 units higher.
        clock.advance(0.2);
        QVERIFY(k.op.value() > 0.9);
        QVERIFY(k.scale.value() > 1.0);
        clock.advance(0.3);
        QVERIFY(qAbs(k.scale.value() - 1) < 0.05);
        clock.advance(0.5);
        QCOMPARE(k.op.value(), 0.0);
        QCOMPARE(k.dy.value(), -30.0);
    }

    void aSecondLaunchDropsTheFirstOnesRetreat()
    {
        core::VirtualClock clock(10);
        ui::LaunchBadge badge(clock);
        badge.launch(false);
        clock.advance(0.5);
        badge.launch(false);
        // Now 0.8 s after the first launch but 0.3 s after the second. A retreat left over from
        // the first would already have hidden the badge.
        clock.advance(0.3); // past the first launch's 0.6 s retreat
        QVERIFY(badge.knobs().op.value() > 0.9);
        // 0.9 s after the second launch, its own retreat at 0.6 s has run to the end.
        clock.advance(0.6);
        QCOMPARE(badge.knobs().op.value(), 0.0);
    }

    void reducedMotionNeverShowsTheBadge()
    {
        core::VirtualClock clock(10);
        ui::LaunchBadge badge(clock);
        badge.launch(true);
        // Samples a whole second in steps of 0.05 s, so that a short flash in between would be
        // noticed and not just a wrong final value.
        for (int i = 0; i < 20; ++i) {
            clock.advance(0.05);
            QCOMPARE(badge.knobs().op.value(), 0.0);
        }
    }

    void cameraBlinks_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<double>("peak");
        // With reduced motion the glyph keeps its size, but it still lights up: the test expects
        // the same lit value in both rows.
        QTest::newRow("motion") << false << 1.35;
        QTest::newRow("reduced motion") << true << 1.0;
    }
    void cameraBlinks()
    {
        QFETCH(bool, reduce);
        QFETCH(double, peak);
        core::VirtualClock clock(10);
        ui::CameraGlyph camera(clock);
        camera.blink(reduce);
        // 0.1 s is the moment of the peak; 1.5 s later both the size and the light must be back at
        // rest.
        clock.advance(0.1);
        QVERIFY(qAbs(camera.knobs().scale.value() - peak) < 1e-9);
        QCOMPARE(camera.knobs().lit.value(), 1.0);
        clock.advance(1.5);
        QVERIFY(qAbs(camera.knobs().scale.value() - 1) < 1e-3);
        QCOMPARE(camera.knobs().lit.value(), 0.0);
    }

    void checkDrawsItself()
    {
        core::VirtualClock clock(10);
        ui::DrawnCheck check(clock);
        check.appear(false);
        // The circle leads and the stroke follows: at 0.09 s the stroke has not begun, at 0.39 s
        // it is part way, and at 0.89 s it is complete.
        clock.advance(0.09);
        QCOMPARE(check.knobs().progress.value(), 0.0);
        QVERIFY(check.knobs().circle.value() > 0.5);
        clock.advance(0.3);
        QVERIFY(check.knobs().progress.value() > 0.3 && check.knobs().progress.value() < 1);
        clock.advance(0.5);
        QCOMPARE(check.knobs().progress.value(), 1.0);
    }

    void reducedMotionFillsTheCheckWithAPlainEaseOut()
    {
        core::VirtualClock clock(10);
        ui::DrawnCheck check(clock);
        check.appear(true);
        // Half of a 0.25 s cubic ease-out: 1 - (1 - 0.5)^3 = 0.875. Circle and stroke run together
        // here, without the delay of the full animation.
        clock.advance(0.125);
        QVERIFY(qAbs(check.knobs().circle.value() - 0.875) < 1e-6);
        QVERIFY(qAbs(check.knobs().progress.value() - 0.875) < 1e-6);
        clock.advance(0.125);
        QCOMPARE(check.knobs().progress.value(), 1.0);
    }

    void pictureFlashesAndGlidesIn_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("dy");
        QTest::newRow("motion") << false << 1.06 << 12.0;
        QTest::newRow("reduced motion") << true << 1.0 << 0.0;
    }
    void pictureFlashesAndGlidesIn()
    {
        QFETCH(bool, reduce);
        QFETCH(double, scale);
        QFETCH(double, dy);
        core::VirtualClock clock(10);
        ui::ShotPicture picture(clock);
        // The size is the offset the picture glides in from, so dy starts at 12; reduced motion
        // drops both the glide and the zoom. The start values must be in place at once, before the
        // clock moves.
        picture.play(QSizeF(0, 12), reduce);
        const ui::Knobs& k = picture.knobs();
        QCOMPARE(k.flash.value(), 0.9);
        QCOMPARE(k.rim.value(), 1.0);
        QCOMPARE(k.scale.value(), scale);
        QCOMPARE(k.dy.value(), dy);
        // By now the flash and the glide have ended, while the rim and the scale are given another
        // second.
        clock.advance(0.016 + 0.3);
        QCOMPARE(k.flash.value(), 0.0);
        QCOMPARE(k.dy.value(), 0.0);
        clock.advance(1);
        QCOMPARE(k.rim.value(), 0.0);
        // Compared with a tolerance, unlike the other knobs, because the scale need only come
        // close to 1.
        QVERIFY(qAbs(k.scale.value() - 1) < 1e-3);
    }

    void pictureFillsItsFrameWithoutStretching_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("shown");
        // The frame is 16:9; what overhangs it is cut off evenly on both sides.
        QTest::newRow("16:9 shows whole") << QSizeF(1024, 576) << QRectF(0, 0, 1024, 576);
        // At 1024 wide, 16:9 needs 1024 * 9 / 16 = 576 rows; the spare 64 are split into 32 above
        // and 32 below.
        QTest::newRow("16:10 loses top and bottom") << QSizeF(1024, 640) << QRectF(0, 32, 1024, 576);
        QTest::newRow("4:3 loses top and bottom") << QSizeF(1024, 768) << QRectF(0, 96, 1024, 576);
        // The width decides here: 576 * 9 / 16 = 324 rows, starting at (1024 - 324) / 2 = 350.
        QTest::newRow("portrait keeps its middle") << QSizeF(576, 1024) << QRectF(0, 350, 576, 324);
        // The height decides here: 576 * 16 / 9 = 1024 columns, starting at (2048 - 1024) / 2 =
        // 512.
        QTest::newRow("ultrawide loses its sides") << QSizeF(2048, 576) << QRectF(512, 0, 1024, 576);
    }
    void pictureFillsItsFrameWithoutStretching()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, shown);
        const QSizeF frame(ui::ShotPicture::kWidth, ui::ShotPicture::kHeight);
        const QRectF part = ui::ShotPicture::filledPart(picture, frame);
        QCOMPARE(part, shown);
        // Equal proportions mean that scaling the part up or down to the frame cannot distort it.
        QCOMPARE(part.width() / part.height(), frame.width() / frame.height());
    }

    void anOldPictureDoesNotFlashWhenTheIslandOpens()
    {
        // Opens the island `pictureAge` seconds after a screenshot and looks 0.1 s later.
        const auto openedAfter = [](double pictureAge) {
            islandscenes::Rig rig;
            rig.model.taskStart();
            // Starting a task opens the island, so it is closed again to let the screenshot arrive
            // unseen.
            rig.model.setOpen(false);
            rig.model.refresh();
            rig.wait(1);
            rig.model.setThumb(islandscenes::sampleScreenshot());
            rig.model.screenshotTaken();
            rig.wait(pictureAge);
            rig.model.setOpen(true);
            rig.model.refresh();
            rig.wait(0.1);
            return pictureBrightness(rig);
        };
        const double fresh = openedAfter(0.3);
        const double old = openedAfter(2.0);
        // Both runs look at the same picture 0.1 s after opening, so its age is what sets them
        // apart. Comparing the two means avoids relying on an absolute brightness.
        QVERIFY2(fresh > old * 1.2, qPrintable(QStringLiteral("%1 %2").arg(fresh).arg(old)));
    }

    void shakeMovesAndReddens_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("red");
        QTest::newRow("start") << 0.0 << 0.0 << 0.0;
        QTest::newRow("first swing") << 0.083 << -10.0 << 1.0;
        // Lies within the swing that ends at 0.332 s, four steps of 0.083 s. That step covers 12
        // units up to 5, so 0.032 s before its end x is 5 - 12 * 0.032 / 0.083, about 0.37.
        QTest::newRow("held red") << 0.3 << 5.0 - 12 * (0.332 - 0.3) / 0.083 << 1.0;
        // The movement is over before the colour is: x is back at 0 while the red is half faded.
        QTest::newRow("fading") << 0.63 << 0.0 << 0.5;
        QTest::newRow("over") << 0.9 << 0.0 << 0.0;
    }
    void shakeMovesAndReddens()
    {
        QFETCH(double, elapsed);
        QFETCH(double, x);
        QFETCH(double, red);
        ui::IslandReactions reactions;
        // Reactions are started and read with absolute times, so the start of 100 is added to each
        // elapsed value below.
        reactions.play(ui::IslandReaction::shake, 100);
        const ui::IslandFx fx = reactions.at(100 + elapsed);
        QVERIFY2(qAbs(fx.x - x) < 1e-6, qPrintable(QString::number(fx.x)));
        QVERIFY(qAbs(fx.red - red) < 1e-6);
        QCOMPARE(fx.scale, 1.0);
    }

    void stretchedShadowMatchesTheDrawnOne_data()
    {
        QTest::addColumn<QRectF>("rect");
        // The rows cover a rect too small for stretching, stretching in one direction, stretching
        // in both, and fractional coordinates.
        QTest::newRow("too small to stretch") << QRectF(10, 0, 90, 37);
        QTest::newRow("closed: stretched across") << QRectF(0, 0, 236, 37);
        QTest::newRow("open: stretched both ways") << QRectF(0, 0, 420, 290);
        QTest::newRow("between pixels") << QRectF(3.3, 0.6, 371.5, 203.5);
    }

    // Stretching must leave no seam, gap or step where the pieces meet.
    void stretchedShadowMatchesTheDrawnOne()
    {
        QFETCH(QRectF, rect);
        // Both shadows must get the same two values, or the pictures would differ for reasons
        // other than the stretching.
        ui::IslandShadow stretched(14, 6);
        ui::SoftShadow drawn(14, 6);
        const QImage a = shadowPicture(rect, [&](QPainter& p) { stretched.draw(p, rect, 1); });
        const QImage b = shadowPicture(rect, [&](QPainter& p) { drawn.draw(p, ui::islandOutline(rect), 1); });
        int worst = 0;
        int darkest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                worst = std::max(worst, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
                darkest = std::max(darkest, qAlpha(b.pixel(x, y)));
            }
        }
        // Two empty pictures would match perfectly, so the reference must first prove that it has
        // a visible shadow.
        QVERIFY2(darkest > 60, qPrintable(QString::number(darkest)));
        QVERIFY2(worst <= 6, qPrintable(QStringLiteral("alpha differs by %1").arg(worst)));
    }

    void aStillRimLooksAsAStrokedOne_data()
    {
        QTest::addColumn<bool>("asking");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("dpr");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("thinking") << false << 0.0 << 1.0 << 1.0 << QRectF(0, 0, 360, 120);
        QTest::newRow("thinking, turned") << false << 1.3 << 1.0 << 2.0 << QRectF(0, 0, 360, 120);
        QTest::newRow("thinking, fading, between pixels")
            << false << 2.7 << 0.4 << 2.0 << QRectF(3.3, 0.6, 241.5, 37.5);
        QTest::newRow("asking") << true << 0.6 << 1.0 << 1.0 << QRectF(0, 0, 420, 290);
        QTest::newRow("asking, fading") << true << 1.2 << 0.6 << 2.0 << QRectF(0, 0, 236, 37);
    }

    // The laid-down rim a still island shows must not be told from the stroked
    // one it shows while it springs: no jump when it comes to rest.
    void aStillRimLooksAsAStrokedOne()
    {
        QFETCH(bool, asking);
        QFETCH(double, t);
        QFETCH(double, opacity);
        QFETCH(double, dpr);
        QFETCH(QRectF, rect);
        // The same shape, time and opacity go into both pictures; the number of draws before the
        // kept one is the difference.
        const QImage stroked = rimPicture(rect, dpr, 0, asking, t, opacity);
        const QImage laid = rimPicture(rect, dpr, 2, asking, t, opacity);
        int worst = 0;
        int brightest = 0;
        for (int y = 0; y < stroked.height(); ++y) {
            for (int x = 0; x < stroked.width(); ++x) {
                const QRgb a = stroked.pixel(x, y);
                const QRgb b = laid.pixel(x, y);
                // The grey background is opaque, so a difference in the rim shows up in the colour
                // channels and alpha can be left out.
                worst = std::max({ worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)) });
                brightest = std::max(brightest, qMax(qRed(a), qMax(qGreen(a), qBlue(a))));
            }
        }
        // The background reaches at most 64 in a channel, so a value above 120 proves that a rim
        // was drawn at all.
        QVERIFY2(brightest > 120, qPrintable(QString::number(brightest)));
        QVERIFY2(worst <= 6, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
    }

    void reactionsCombine()
    {
        ui::IslandReactions reactions;
        QCOMPARE(reactions.at(5).scale, 1.0);
        // Both start at the same moment, and 0.06 s later the result must show a smaller scale and
        // a rotation together: the second reaction does not replace the first.
        reactions.play(ui::IslandReaction::tap, 10);
        reactions.play(ui::IslandReaction::jiggle, 10);
        const ui::IslandFx fx = reactions.at(10.06);
        QVERIFY(fx.scale < 1);
        QCOMPARE(fx.rot, 2.0);
        // The time returned is absolute and has to cover the longest running reaction, here at
        // least 0.4 s after the start. Asking for the state at that very time must give a scale at
        // rest.
        QVERIFY(reactions.stillFrom() >= 10.4);
        QVERIFY(qAbs(reactions.at(reactions.stillFrom()).scale - 1) < 1e-3);
    }
};

VANTORO_TEST(IslandSubviewsTest, QApplication)
#include "island_subviews_test.moc"
