#pragma once

#include "platform/Capture.h"
#include "platform/capture/ScreenBackend.h"

namespace platform {

// The assistant's eye, over any screen backend: picks the display a task
// works on and makes the step picture, thumbnails, fingerprints and closer
// pictures from it.
class ScreenCapture final : public Capture {
public:
    static constexpr int kShotWidth = 1024;
    static constexpr int kFingerprintWidth = 160;

    explicit ScreenCapture(ScreenBackend& backend);

    void useDisplayUnderPointer() override;
    QCoro::Task<std::optional<Shot>> shot(WindowSet excluding) override;
    std::optional<QString> thumb(const QByteArray& jpeg) override;
    QCoro::Task<std::optional<QByteArray>> fingerprint(WindowSet excluding) override;
    QCoro::Task<std::optional<QString>> zoom(QRectF region, Shot shot, WindowSet excluding) override;
    std::optional<QRectF> displayBounds() const override;
    std::optional<QPointF> pointer() const override;

    // The display captures use; nothing means the main one.
    std::optional<quint32> display() const { return display_; }

private:
    struct Made {
        MadePicture picture;
        QRectF bounds;
    };
    std::optional<DisplayInfo> chosen() const;
    QCoro::Task<std::optional<Made>> grab(int width, WindowSet excluding, PictureWork work);

    ScreenBackend& backend_;
    std::optional<quint32> display_;
};

} // namespace platform
