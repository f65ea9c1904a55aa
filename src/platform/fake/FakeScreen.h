#pragma once

#include "platform/capture/ScreenBackend.h"

#include <QColor>

namespace platform::fake {

// Displays that paint themselves: each a colour of its own with a white mark
// in its top-left quarter. Grabs are recorded and can be made to fail.
class FakeScreen final : public ScreenBackend {
public:
    QList<DisplayInfo> displays() const override { return screens; }
    std::optional<QPointF> pointer() const override { return pointerAt; }
    QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) override;

    struct Grab {
        quint32 display;
        QSize size;
        WindowSet excluding;
    };

    QList<DisplayInfo> screens = { DisplayInfo { 1, QRectF(0, 0, 1440, 900), 2 } };
    std::optional<QPointF> pointerAt = QPointF(10, 10);
    int failuresLeft = 0;
    QList<Grab> grabs;

    static QColor colourOf(quint32 display);
};

} // namespace platform::fake
