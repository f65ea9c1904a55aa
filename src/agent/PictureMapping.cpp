#include "agent/PictureMapping.h"

#include <climits>
#include <cmath>

namespace agent {

int wholeNumber(double value)
{
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

PictureMapping::PictureMapping(const std::optional<platform::Shot>& picture)
{
    if (picture) {
        scale_ = picture->scale;
        origin_ = picture->origin;
    }
}

QPointF PictureMapping::toScreen(QPointF pixel, const std::optional<QRectF>& display) const
{
    QPointF p(pixel.x() * scale_ + origin_.x(), pixel.y() * scale_ + origin_.y());
    if (display) {
        p.setX(std::clamp(p.x(), display->left(), std::max(display->left(), display->right() - 1)));
        p.setY(std::clamp(p.y(), display->top(), std::max(display->top(), display->bottom() - 1)));
    }
    return p;
}

QString PictureMapping::coordinates(QPointF screen) const
{
    const double x = std::trunc((screen.x() - origin_.x()) / scale_);
    const double y = std::trunc((screen.y() - origin_.y()) / scale_);
    return QStringLiteral("[%1,%2]").arg(wholeNumber(x)).arg(wholeNumber(y));
}

} // namespace agent
