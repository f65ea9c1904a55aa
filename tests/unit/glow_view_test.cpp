/*
 * Paints the glow into images and compares them with reference pictures, with single pixels and
 * with the formulas for its flash, breathing and ripples. Scene pairs a view with a model that is
 * already on, and its render() paints one moment. Time is a plain number passed in, not read from
 * a clock, so a test sets an age by giving the model a time that lies that far before the moment
 * it paints. The last test paints nothing and checks only the region that stays solid without a
 * compositor.
 */
#include "ReferenceImage.h"

#include "TestRegistry.h"
#include "ui/glow/GlowView.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

using ui::GlowMode;

namespace {

constexpr double kNow = 1000; // breathing is at 0.5 + 0.45 × 0.5 × (1 + sin(2π × 1000 / 3.6))

struct Scene {
    ui::GlowModel model;
    ui::GlowView view;

    Scene()
    {
        model.setActive(true);
        // Puts the last mode change far before any moment painted here, so no cross-fade is
        // running unless a test sets one up.
        model.setModeAt(-10);
    }

    QImage render(QSize size, const ui::GlowMoment& moment)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill, pixels the view leaves alone
        // would be random.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.paint(painter, size, 1, model, moment);
        return image;
    }
};

// How far from `centre` along +x the ripple's blue stroke is strongest, past `from`.
double strongestRadius(const QImage& image, QPoint centre, int from, int to)
{
    // Strength is read from the alpha channel, as the image starts out transparent. Only a
    // strictly stronger pixel replaces the best one, so among equals the smallest radius wins, and
    // a row without a stroke yields `from`.
    int best = -1, bestBlue = -1;
    for (int r = from; r <= to; ++r) {
        const QRgb pixel = image.pixel(centre.x() + r, centre.y());
        if (qAlpha(pixel) > bestBlue) {
            bestBlue = qAlpha(pixel);
            best = r;
        }
    }
    return best;
}

} // namespace

class GlowViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachMomentLooksLikeItsReference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("previous");
        QTest::addColumn<double>("sinceModeChange");
        QTest::addColumn<double>("sinceShot");
        QTest::addColumn<bool>("reduce");
        // An age of 10 s is past both the 0.6 s cross-fade and the 0.45 s flash, so rows with 10.0
        // in a column show that effect at rest.
        QTest::newRow("calm") << "calm" << int(GlowMode::calm) << int(GlowMode::calm) << 10.0 << 10.0 << false;
        QTest::newRow("thinking") << "thinking" << int(GlowMode::thinking) << int(GlowMode::thinking) << 10.0 << 10.0
                                  << false;
        // 0.3 s is half of the 0.6 s cross-fade, so both modes are drawn at weight 0.5.
        QTest::newRow("halfway from calm to thinking")
            << "calm-to-thinking" << int(GlowMode::thinking) << int(GlowMode::calm) << 0.3 << 10.0 << false;
        QTest::newRow("done") << "done" << int(GlowMode::done) << int(GlowMode::done) << 10.0 << 10.0 << false;
        QTest::newRow("error") << "error" << int(GlowMode::error) << int(GlowMode::error) << 10.0 << 10.0 << false;
        QTest::newRow("flash at its peak")
            << "flash" << int(GlowMode::calm) << int(GlowMode::calm) << 10.0 << 0.0 << false;
        QTest::newRow("thinking, less motion")
            << "thinking-reduced" << int(GlowMode::thinking) << int(GlowMode::thinking) << 10.0 << 10.0 << true;
    }
    void eachMomentLooksLikeItsReference()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(int, previous);
        QFETCH(double, sinceModeChange);
        QFETCH(double, sinceShot);
        QFETCH(bool, reduce);
        Scene scene;
        scene.model.setPrevMode(GlowMode(previous));
        scene.model.setMode(GlowMode(mode));
        scene.model.setModeAt(kNow - sinceModeChange);
        scene.model.setShotAt(kNow - sinceShot);
        const QImage image = scene.render(QSize(320, 200), { kNow, reduce, 1, 1 });
        // Receives the reason for a mismatch, which QVERIFY2 prints when the comparison fails.
        QString why;
        QVERIFY2(matchesReference(image, QStringLiteral(VANTORO_REFERENCES "/glow/%1.png").arg(name), &why),
            qPrintable(why));
    }

    // The strength falls as (1 − age / 0.45)²: at 0.225 s that is 0.5² = 0.25, and at 0.45 s it
    // reaches 0.
    void theFlashFadesInAQuarterOfASecondAndAHalf()
    {
        ui::GlowModel model;
        model.setShotAt(kNow - 0.225);
        QCOMPARE(ui::GlowView::flashStrength(model, kNow), 0.25);
        model.setShotAt(kNow - 0.45);
        QCOMPARE(ui::GlowView::flashStrength(model, kNow), 0.0);
        model.setShotAt(kNow);
        QCOMPARE(ui::GlowView::flashStrength(model, kNow), 1.0);
    }

    void breathingAndTheClickBoost_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("sinceClick");
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<double>("opacity");
        // The breath is 0.5 + 0.45 × 0.5 × (1 + sin(2πt / 3.6)). At 0.9 s the sine is 1, giving
        // 0.95; at 2.7 s it is −1, giving 0.5.
        QTest::newRow("breath in") << 0.9 << 10.0 << false << 0.95;
        QTest::newRow("breath out") << 2.7 << 10.0 << false << 0.5;
        // A click lifts the low point of the breath from 0.5 to full opacity, and 0.3 s later 0.3
        // of that lift is still left.
        QTest::newRow("breath out, just clicked") << 2.7 << 0.0 << false << 1.0;
        QTest::newRow("breath out, clicked 0.3 s ago") << 2.7 << 0.3 << false << 0.8;
        // With less motion the sine drops out and the opacity rests at the middle, 0.5 + 0.225 =
        // 0.725, whatever the time.
        QTest::newRow("less motion") << 0.9 << 10.0 << true << 0.725;
        QTest::newRow("less motion, later") << 2.7 << 10.0 << true << 0.725;
    }
    void breathingAndTheClickBoost()
    {
        QFETCH(double, t);
        QFETCH(double, sinceClick);
        QFETCH(bool, reduce);
        QFETCH(double, opacity);
        ui::GlowModel model;
        // The click's time is flashAt; the flash tested above runs on shotAt. The two are set
        // separately and drive different effects.
        model.setFlashAt(t - sinceClick);
        QVERIFY(std::abs(ui::GlowView::layerOpacity(model, t, reduce) - opacity) < 1e-9);
    }

    void aRippleGrowsAlongItsCurve_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("radius");
        // r = 10 + 44 × (1 − (1 − p)³), p = age / 0.45
        QTest::newRow("a tenth of a second") << 0.1 << 10 + 44 * (1 - std::pow(1 - 0.1 / 0.45, 3));
        // p = 0.5 gives 10 + 44 × (1 − 0.125) = 48.5.
        QTest::newRow("halfway") << 0.225 << 48.5;
        QTest::newRow("two thirds") << 0.3 << 10 + 44 * (1 - std::pow(1 - 0.3 / 0.45, 3));
    }
    void aRippleGrowsAlongItsCurve()
    {
        QFETCH(double, age);
        QFETCH(double, radius);
        Scene scene;
        // Global points are twice the view's units here, as on a doubled screen.
        scene.model.setRipples({ { QUuid::createUuid(), QPointF(640, 400), kNow - age } });
        const QImage image = scene.render(QSize(640, 400), { kNow, false, 1, 2 });
        // The echo 0.09 s behind is smaller: the outermost ring is the first circle.
        const double found = strongestRadius(image, QPoint(320, 200), int(radius) - 3, 60);
        // The search goes in whole pixels along a stroke that has some width, hence the tolerance
        // of 1.5. Starting 3 pixels inside the expected radius keeps the echo out: at an age of
        // 0.225 s the echo is at about 39, while the search starts at 45.
        QVERIFY2(
            std::abs(found - radius) <= 1.5, qPrintable(QString("ring at %1, expected %2").arg(found).arg(radius)));
    }

    void noRipplesWithLessMotionAndNothingWhenOff()
    {
        Scene scene;
        // At 0.2 s the ring would have a radius of about 46, well inside the stretch from 10 to 59
        // scanned below.
        scene.model.setRipples({ { QUuid::createUuid(), QPointF(320, 200), kNow - 0.2 } });
        const QImage reduced = scene.render(QSize(640, 400), { kNow, true, 1, 1 });
        QCOMPARE(qAlpha(reduced.pixel(320 + 43, 200)), 0);
        for (int r = 10; r < 60; ++r)
            QCOMPARE(qAlpha(reduced.pixel(320 + r, 200)), 0);

        scene.model.setActive(false);
        const QImage off = scene.render(QSize(640, 400), { kNow, false, 1, 1 });
        // These two points lie at the top and left edges, where the glow itself would be; an
        // inactive model must leave them untouched.
        QCOMPARE(off.pixel(320, 0), qRgba(0, 0, 0, 0));
        QCOMPARE(off.pixel(2, 200), qRgba(0, 0, 0, 0));
    }

    void theRainbowTurnsOnlyWithMotion()
    {
        Scene scene;
        scene.model.setMode(GlowMode::thinking);
        scene.model.setPrevMode(GlowMode::thinking);
        const QSize size(320, 200);
        // With less motion two moments 1.5 s apart must match pixel for pixel, so neither the
        // breath nor the turn may depend on time.
        QCOMPARE(scene.render(size, { 10.0, true, 1, 1 }), scene.render(size, { 11.5, true, 1, 1 }));
        // Breathing is the same 3.6 s apart; only the turn differs.
        QVERIFY(scene.render(size, { 10.0, false, 1, 1 }) != scene.render(size, { 13.6, false, 1, 1 }));
    }

    void withoutACompositorOnlyTheInnerStrokeShows_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("depth");
        QTest::newRow("one pixel a point") << 1.0 << 4;
        QTest::newRow("two pixels a point") << 2.0 << 8;
    }
    void withoutACompositorOnlyTheInnerStrokeShows()
    {
        QFETCH(double, ratio);
        QFETCH(int, depth);
        const QSize device(qRound(1920 * ratio), qRound(1080 * ratio));
        const ui::GlowBand band(QSize(1920, 1080), ratio);
        // The region is in device pixels and the frame is 4 points deep: at ratio 2 the screen is
        // 3840 × 2160 pixels and the frame 8 deep. Taking it from the full screen must leave
        // exactly the inner rectangle, which checks all four sides at once.
        const QRegion solid = band.solidRegion();
        // A frame a few pixels deep on all four edges: panels and windows inside stay visible.
        QCOMPARE(QRegion(QRect(QPoint(), device)).subtracted(solid),
            QRegion(QRect(QPoint(), device).adjusted(depth, depth, -depth, -depth)));
    }
};

VANTORO_TEST(GlowViewTest, QApplication)
#include "glow_view_test.moc"
