#pragma once

#include "platform/Shot.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace agent {

// Between the step picture's pixels and screen points. Without a picture a
// pixel is a point.
class PictureMapping {
public:
    explicit PictureMapping(const std::optional<platform::Shot>& picture);

    // The screen point of a picture pixel, kept on `display` when it is known.
    QPointF toScreen(QPointF pixel, const std::optional<QRectF>& display) const;
    // "[x,y]": a screen point in the picture's whole pixels.
    QString coordinates(QPointF screen) const;

private:
    double scale_ = 1.0;
    QPointF origin_;
};

// A JSON number as an int, whatever its size.
int wholeNumber(double value);

} // namespace agent
