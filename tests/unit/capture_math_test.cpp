#include "OptionalMetaTypes.h"
#include "TestRegistry.h"
#include "platform/capture/CaptureMath.h"
#include "platform/capture/DisplayChoice.h"
#include "platform/capture/ImageOps.h"
#include "platform/capture/StripedJpeg.h"

#include <QThread>
#include <QtTest>

using namespace platform::capture;

namespace {

// Two fingerprints of `length` bytes whose first `changed` positions differ by `by`.
std::pair<QByteArray, QByteArray> fingerprints(qsizetype length, qsizetype changed, int by)
{
    QByteArray before(length, char(100));
    QByteArray after = before;
    for (qsizetype i = 0; i < changed; ++i)
        after[i] = char(100 + by);
    return { before, after };
}

// Something with edges and colour everywhere, so that every block has work.
QImage detailed(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 7 + y * 3) % 256, (x ^ y) % 256, ((x / 9) * (y / 5) * 37) % 256);
    }
    return image;
}

QImage decoded(const QByteArray& jpeg)
{
    return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CaptureMathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayFor_data()
    {
        using Area = std::optional<QRectF>;
        using Pointer = std::optional<QPointF>;
        QTest::addColumn<Area>("area");
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<quint32>("chosen");
        const Area none;
        const Pointer nowhere;
        QTest::newRow("the pointer's display") << none << Pointer(QPointF(2500, 700)) << 2u;
        QTest::newRow("left of the main one") << none << Pointer(QPointF(-10, 5)) << 3u;
        QTest::newRow("no pointer: the main one") << none << nowhere << 1u;
        QTest::newRow("pointer off every display") << none << Pointer(QPointF(9000, 9000)) << 1u;
        QTest::newRow("a picture's display, wherever the pointer")
            << Area(QRectF(1920, 0, 2560, 1440)) << Pointer(QPointF(10, 10)) << 2u;
        QTest::newRow("an area over two: the one showing more") << Area(QRectF(1800, 100, 400, 100)) << nowhere << 2u;
        QTest::newRow("an area off every display: the pointer's")
            << Area(QRectF(9000, 0, 10, 10)) << Pointer(QPointF(-100, 100)) << 3u;
    }
    void displayFor()
    {
        QFETCH(std::optional<QRectF>, area);
        QFETCH(std::optional<QPointF>, pointer);
        QFETCH(quint32, chosen);
        const QList<platform::DisplayInfo> displays {
            { 1, QRectF(0, 0, 1920, 1080), 1 },
            { 2, QRectF(1920, 0, 2560, 1440), 1 },
            { 3, QRectF(-1280, 0, 1280, 1024), 1 },
        };
        const std::optional<platform::DisplayInfo> display = platform::capture::displayFor(displays, area, pointer);
        QVERIFY(display);
        QCOMPARE(display->id, chosen);
        QVERIFY(!platform::capture::displayFor({}, area, pointer));
    }

    void pictureSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("display");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("1512 x 982 points") << 1024 << QSizeF(1512, 982) << QSize(1024, 665);
        QTest::newRow("1440 x 900 points") << 1024 << QSizeF(1440, 900) << QSize(1024, 640);
        QTest::newRow("a half rounds up") << 1024 << QSizeF(2048, 1001) << QSize(1024, 501);
        QTest::newRow("fingerprint of 1920 x 1080") << 160 << QSizeF(1920, 1080) << QSize(160, 90);
        QTest::newRow("a sliver is at least 1 high") << 160 << QSizeF(100000, 10) << QSize(160, 1);
    }
    void pictureSize()
    {
        QFETCH(int, width);
        QFETCH(QSizeF, display);
        QFETCH(QSize, picture);
        QCOMPARE(platform::capture::pictureSize(width, display), picture);
    }

    void unchanged_data()
    {
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("by");
        QTest::addColumn<bool>("still");
        QTest::newRow("63 of 16000 changed visibly") << 63 << 13 << true;
        QTest::newRow("64 of 16000 changed visibly") << 64 << 13 << false;
        QTest::newRow("many changed by 12 or less") << 16000 << 12 << true;
        QTest::newRow("nothing changed") << 0 << 0 << true;
    }
    void unchanged()
    {
        QFETCH(int, changed);
        QFETCH(int, by);
        QFETCH(bool, still);
        const auto [before, after] = fingerprints(16000, changed, by);
        QCOMPARE(platform::capture::unchanged(before, after), still);
    }

    void differentOrMissingFingerprintsCountAsChanged()
    {
        const QByteArray some(16000, char(1));
        QVERIFY(!platform::capture::unchanged(some, QByteArray(14400, char(1))));
        QVERIFY(!platform::capture::unchanged(std::nullopt, some));
        QVERIFY(!platform::capture::unchanged(some, std::nullopt));
        QVERIFY(!platform::capture::unchanged(QByteArray(), QByteArray()));
    }

    void zoomCrop_data()
    {
        QTest::addColumn<QRectF>("region"); // [x1,y1,x2,y2] as left, top, right, bottom
        QTest::addColumn<double>("perPixel");
        QTest::addColumn<QRect>("crop");
        // A 1440-point display captured at 2x (2880 px): 2.8125 captured pixels per picture pixel.
        QTest::newRow("corners in order")
            << QRectF(QPointF(100, 100), QPointF(300, 200)) << 2.8125 << QRect(281, 281, 563, 282);
        QTest::newRow("corners swapped crop the same")
            << QRectF(QPointF(300, 200), QPointF(100, 100)) << 2.8125 << QRect(281, 281, 563, 282);
        QTest::newRow("a single point is 8 x 8")
            << QRectF(QPointF(100, 100), QPointF(100, 100)) << 2.0 << QRect(200, 200, 8, 8);
        QTest::newRow("fractional edges widen to whole pixels")
            << QRectF(QPointF(100, 100), QPointF(100, 100)) << 2.8125 << QRect(281, 281, 9, 9);
        QTest::newRow("past the right and bottom edges is cut")
            << QRectF(QPointF(1000, 600), QPointF(1200, 900)) << 2.8125 << QRect(2812, 1687, 68, 113);
        QTest::newRow("a sliver at the right edge keeps 8 pixels inside")
            << QRectF(QPointF(1023.5, 0), QPointF(1024, 640)) << 1.875 << QRect(1912, 0, 8, 1200);
        QTest::newRow("a sliver at the bottom edge keeps 8 pixels inside")
            << QRectF(QPointF(0, 640), QPointF(1024, 640)) << 1.875 << QRect(0, 1192, 1920, 8);
        QTest::newRow("wholly past the edge is nothing")
            << QRectF(QPointF(1100, 0), QPointF(1200, 10)) << 2.0 << QRect();
        QTest::newRow("negative coordinates start at 0")
            << QRectF(QPointF(-50, -20), QPointF(10, 10)) << 2.8125 << QRect(0, 0, 29, 29);
    }
    void zoomCrop()
    {
        QFETCH(QRectF, region);
        QFETCH(double, perPixel);
        QFETCH(QRect, crop);
        const QSize captured(int(1024 * perPixel), int(640 * perPixel));
        QCOMPARE(platform::capture::zoomCrop(region, QSize(1024, 640), perPixel, captured), crop);
    }

    void zoomOutputSize_data()
    {
        QTest::addColumn<QSize>("crop");
        QTest::addColumn<QSize>("output");
        QTest::newRow("8 x 8 is enlarged to 512 x 512") << QSize(8, 8) << QSize(512, 512);
        QTest::newRow("within the range is kept") << QSize(600, 300) << QSize(600, 300);
        QTest::newRow("wider than 1024 is reduced") << QSize(2048, 1001) << QSize(1024, 500);
        QTest::newRow("a tall sliver keeps its shape within the bound") << QSize(8, 1200) << QSize(13, 2048);
        QTest::newRow("tall but within the bound") << QSize(512, 2048) << QSize(512, 2048);
    }
    void zoomOutputSize()
    {
        QFETCH(QSize, crop);
        QFETCH(QSize, output);
        QCOMPARE(platform::capture::zoomOutputSize(crop), output);
    }

    void thumbnailQualityLadder_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // bytes at 0.55, 0.40, 0.28; -1: encoding fails
        QTest::addColumn<double>("chosen"); // 0: none
        QTest::newRow("0.55 small enough") << QList<int> { 20000, 15000, 9000 } << 0.55;
        QTest::newRow("40000 then 30000: 0.40") << QList<int> { 40000, 30000, 20000 } << 0.40;
        QTest::newRow("exactly 35000 is too large") << QList<int> { 35000, 35000, 34999 } << 0.28;
        QTest::newRow("a failing quality is skipped") << QList<int> { -1, 30000, 20000 } << 0.40;
        QTest::newRow("never small enough") << QList<int> { 90000, 80000, 70000 } << 0.0;
    }
    void thumbnailQualityLadder()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(double, chosen);
        QImage picture(1024, 640, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QList<double> asked;
        QSize encodedSize;
        const auto encoder = [&](const QImage& image, double quality) -> std::optional<QByteArray> {
            encodedSize = image.size();
            const int size = sizes.at(asked.size());
            asked.append(quality);
            if (size < 0)
                return std::nullopt;
            return QByteArray(size, char('0' + asked.size()));
        };
        const std::optional<QString> thumb = thumbnail(*jpeg(picture, 0.65), encoder);
        QCOMPARE(encodedSize, QSize(480, 300));
        QCOMPARE(thumb.has_value(), chosen > 0);
        if (thumb)
            QCOMPARE(asked.last(), chosen);
        QVERIFY(!thumbnail(QByteArray("not a jpeg"), encoder));
    }

    void stripesJoinIntoThePictureEncodedWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("stripeRows");
        QTest::newRow("two halves") << QSize(512, 400) << 208;
        QTest::newRow("a short last stripe, odd height") << QSize(512, 401) << 256;
        QTest::newRow("width not a whole block") << QSize(500, 300) << 160;
        QTest::newRow("three stripes") << QSize(400, 300) << 112;
    }
    // A decoder must read the joined stripes as the very picture encoded in one piece.
    void stripesJoinIntoThePictureEncodedWhole()
    {
        QFETCH(QSize, size);
        QFETCH(int, stripeRows);
        const QImage picture = detailed(size);
        QList<QByteArray> stripes;
        for (int top = 0; top < size.height(); top += stripeRows)
            stripes.append(*jpeg(picture.copy(0, top, size.width(), std::min(stripeRows, size.height() - top)), 0.65));
        const std::optional<QByteArray> joined = joinStripes(stripes, size, stripeRows);
        QVERIFY(joined);
        const QImage whole = decoded(*jpeg(picture, 0.65));
        QCOMPARE(whole.size(), size);
        QCOMPARE(decoded(*joined), whole);
    }

    void stripesThatDoNotFitAreRefused()
    {
        const QImage picture = detailed(QSize(320, 64));
        const QByteArray top = *jpeg(picture.copy(0, 0, 320, 32), 0.65);
        const QByteArray bottom = *jpeg(picture.copy(0, 32, 320, 32), 0.65);
        QVERIFY(joinStripes({ top, bottom }, QSize(320, 64), 32));
        QVERIFY2(!joinStripes({ top, *jpeg(picture.copy(0, 32, 320, 32), 0.4) }, QSize(320, 64), 32), "other tables");
        QVERIFY2(!joinStripes({ top, bottom }, QSize(320, 64), 30), "not whole blocks");
        QVERIFY2(!joinStripes({ top, bottom }, QSize(320, 80), 32), "taller than the stripes");
        QVERIFY2(!joinStripes({ top, QByteArray("not a jpeg") }, QSize(320, 64), 32), "garbage");
        QVERIFY2(!joinStripes({ top, bottom.left(bottom.size() - 2) }, QSize(320, 64), 32), "cut short");
    }

    // A step picture is encoded in stripes on two cores: it must still be one sound picture.
    void aStepPictureEncodedInStripesIsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("16:9") << QSize(1024, 576);
        QTest::newRow("odd height") << QSize(1024, 577);
        QTest::newRow("width not a whole block") << QSize(1000, 640);
    }
    void aStepPictureEncodedInStripesIsWhole()
    {
        QFETCH(QSize, size);
        const QImage picture = detailed(size);
        const QByteArray bytes = *jpeg(picture, 0.65);
        // Stripes are joined at restart markers, which a restart interval announces.
        if (QThread::idealThreadCount() > 1)
            QVERIFY(bytes.contains("\xFF\xDD"));
        const QImage seen = decoded(bytes);
        QCOMPARE(seen.size(), size);
        qint64 error = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                error += std::abs(qGreen(seen.pixel(x, y)) - qGreen(picture.pixel(x, y)));
        }
        const double mean = double(error) / (size.width() * size.height());
        QVERIFY2(mean < 12, qPrintable(QString::number(mean)));
    }

    // What the island paints must not show through where the screen left the fourth byte 0.
    void aKeptPictureIsOpaque()
    {
        QImage grabbed(4, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y) {
            auto* row = reinterpret_cast<QRgb*>(grabbed.scanLine(y));
            for (int x = 0; x < 4; ++x)
                row[x] = 0x00336699u + x;
        }
        const QImage kept = opaqueCopy(grabbed);
        QCOMPARE(kept.format(), QImage::Format_RGB32);
        // As stored: QImage::pixel says 255 for any RGB32 pixel.
        QCOMPARE(reinterpret_cast<const QRgb*>(kept.constScanLine(1))[3], 0xff336699u + 3);
    }

    void fingerprintIsOneGreyBytePerPixel()
    {
        QImage image(160, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixelColor(0, 0, Qt::black);
        const QByteArray bytes = fingerprint(image);
        QCOMPARE(bytes.size(), 160 * 90);
        QCOMPARE(quint8(bytes.at(0)), quint8(0));
        QCOMPARE(quint8(bytes.at(1)), quint8(255));
    }
};

VANTORO_TEST(CaptureMathTest, QCoreApplication)
#include "capture_math_test.moc"
