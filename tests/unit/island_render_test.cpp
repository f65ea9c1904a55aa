/*
 * Plays each named scene into a fresh rig, renders it, halves the picture and compares it with a
 * stored PNG of the same name. The scene list supplies both the test rows and the steps to play,
 * so a new scene needs a reference picture before its row can pass. In update mode the picture is
 * saved and the comparison is skipped.
 */
#include "IslandScenes.h"
#include "TestRegistry.h"

#include <QtTest>

// Each state of the island drawn at a fixed moment against a reference picture.
// VANTORO_UPDATE_REFERENCES=1 writes the references instead of comparing.
class IslandRenderTest : public QObject {
    Q_OBJECT
private:
    static QImage reduced(const QImage& image)
    {
        // Half size keeps the references small; the tolerance covers the rest.
        return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    }

private Q_SLOTS:
    // Qt Test runs this first, then calls the test of the same name once for each row.
    void matchesTheReference_data()
    {
        QTest::addColumn<QString>("scene");
        for (const islandscenes::Scene& scene : islandscenes::scenes())
            QTest::newRow(qPrintable(scene.name)) << scene.name;
    }
    void matchesTheReference()
    {
        QFETCH(QString, scene);
        islandscenes::Rig rig;
        for (const islandscenes::Scene& s : islandscenes::scenes()) {
            if (s.name == scene)
                s.play(rig);
        }
        const QImage actual = reduced(islandscenes::render(rig));
        const QString path = QStringLiteral(ISLAND_REFERENCES "/%1.png").arg(scene);
        // The variable is read as an integer, so unset, 0 and non-numeric text all mean compare.
        if (qEnvironmentVariableIntValue("VANTORO_UPDATE_REFERENCES")) {
            QVERIFY(actual.save(path));
            return;
        }
        // A missing or unreadable file gives a null image, which the next check reports with its
        // path.
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!expected.isNull(), qPrintable(path));
        // The loops below index both images by the actual size, so a mismatch has to end the test
        // here.
        QCOMPARE(actual.size(), expected.size());
        // Font rasterising differs a little between machines: count clearly different pixels.
        qint64 total = 0;
        int different = 0;
        for (int y = 0; y < actual.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
            const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < actual.width(); ++x) {
                // The distance of two pixels is their largest single channel difference, from 0 to
                // 255.
                const int d = std::max({ std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                    std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x])) });
                total += d;
                different += d > 64;
            }
        }
        const double pixels = std::max(1, actual.width() * actual.height());
        // Both limits must hold: for 200 x 100 pixels, fewer than 200 may differ by more than 64,
        // and the differences must sum to less than 60000.
        QVERIFY2(different / pixels < 0.01 && total / pixels < 3.0,
            qPrintable(QStringLiteral("%1 pixels differ, mean %2").arg(different).arg(total / pixels)));
    }
};

VANTORO_TEST(IslandRenderTest, QApplication)
#include "island_render_test.moc"
