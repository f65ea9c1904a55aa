#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSet>
#include <QString>

namespace platform {

// Window numbers that a capture leaves out (our own overlays).
using WindowSet = QSet<quint32>;

// One step picture. Picture pixel (x, y) is screen point
// (origin.x + x * scale, origin.y + y * scale).
struct Shot {
    QString base64;
    QByteArray jpeg;
    int w = 0;
    int h = 0;
    double scale = 1.0;
    QPointF origin;
    // The picture before it was encoded, to show on this computer without decoding it.
    QImage image;
};

} // namespace platform
