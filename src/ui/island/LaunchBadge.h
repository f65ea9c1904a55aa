#pragma once

#include "ui/island/Shadow.h"
#include "ui/motion/Knobs.h"

#include <QImage>
#include <QPointF>

class QPainter;

namespace ui {

// The icon of an application or web page being opened, dropping out below the
// island and drawn back in.
class LaunchBadge {
public:
    static constexpr double kSide = 44;

    explicit LaunchBadge(core::Clock& clock);

    Knobs& knobs() { return k_; }
    const Knobs& knobs() const { return k_; }
    void launch(bool reduce);
    // `topCentre` is where the badge hangs at rest.
    void paint(QPainter& p, const QPointF& topCentre, bool isLink, const QImage& icon, double t) const;

private:
    Knobs k_;
    SoftShadow shadow_ { 8, 3 };
};

} // namespace ui
