#pragma once

#include "platform/Capture.h"

#include <QImage>
#include <QList>

namespace platform::fake {

// Pictures of a 1440x900 display. Failures can be queued; fingerprints and
// closer pictures are scripted; every call is recorded.
class FakeCapture final : public Capture {
public:
    static constexpr int kDisplayWidth = 1440;
    static constexpr int kDisplayHeight = 900;

    void useDisplayUnderPointer() override { ++displayChoices; }
    QCoro::Task<std::optional<Shot>> shot(WindowSet excluding) override;
    std::optional<QString> thumb(const QByteArray& jpeg) override;
    QCoro::Task<std::optional<QByteArray>> fingerprint(WindowSet excluding) override;
    QCoro::Task<std::optional<QString>> zoom(QRectF region, Shot shot, WindowSet excluding) override;
    std::optional<QRectF> displayBounds() const override { return QRectF(0, 0, kDisplayWidth, kDisplayHeight); }
    std::optional<QPointF> pointer() const override { return pointerAt; }

    // Fingerprints to give, one per call; the last one stays once the others are used.
    QList<QByteArray> fingerprints { QByteArray(160 * 100, '\x40') };
    int fingerprintsTaken = 0;
    // The closer picture's base64; nothing makes the zoom fail.
    std::optional<QString> closer = QStringLiteral("Y2xvc2Vy");
    QList<QRectF> zoomRegions;
    QPointF pointerAt { 700, 450 };

    // The next `count` pictures fail.
    void failNext(int count) { failuresLeft = count; }

    int displayChoices = 0;
    int shotsTaken = 0;
    int failuresLeft = 0;
    QList<WindowSet> exclusions;

private:
    // The desktop it shows, drawn and encoded once.
    const QImage& picture();
    QImage picture_;
    QByteArray jpeg_;
};

} // namespace platform::fake
