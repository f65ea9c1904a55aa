/*
 * Compares two images pixel by pixel, or saves the rendering as the reference when the environment
 * asks for it. A false result comes with its reason in `why`, which is left alone on success.
 */
#include "ReferenceImage.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {
// The share of pixels that may exceed the tolerance. A 100 x 100 image may have 20 of them; below
// 500 pixels the product is cut to 0 and a single one fails.
constexpr double kStrayShare = 0.002;
}

bool matchesReference(const QImage& actual, const QString& path, QString* why, int tolerance)
{
    // Both images are brought to this format because the loop reads their lines as QRgb values.
    const QImage rendered = actual.convertToFormat(QImage::Format_ARGB32);
    if (qEnvironmentVariableIntValue("VANTORO_UPDATE_REFERENCES") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        if (!rendered.save(path)) {
            *why = QStringLiteral("cannot write ") + path;
            return false;
        }
        return true;
    }
    const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (reference.isNull()) {
        *why = QStringLiteral("no reference at ") + path + QStringLiteral(" (VANTORO_UPDATE_REFERENCES=1 writes it)");
        return false;
    }
    if (reference.size() != rendered.size()) {
        *why = QStringLiteral("size differs from ") + path;
        return false;
    }
    qint64 stray = 0;
    int worst = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < rendered.width(); ++x) {
            // The channel that differs most decides for the pixel, alpha included.
            const int d = std::max({ std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x])) });
            worst = std::max(worst, d);
            if (d > tolerance)
                ++stray;
        }
    }
    if (stray > qint64(kStrayShare * rendered.width() * rendered.height())) {
        *why = QStringLiteral("%1 pixels differ from %2 (by up to %3)").arg(stray).arg(path).arg(worst);
        return false;
    }
    return true;
}
