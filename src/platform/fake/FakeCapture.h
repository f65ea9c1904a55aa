#pragma once

#include "platform/Capture.h"

#include <QList>

namespace platform::fake {

// Pictures of a 1440x900 display. Failures can be queued; every call is recorded.
class FakeCapture final : public Capture {
public:
    static constexpr int kDisplayWidth = 1440;
    static constexpr int kDisplayHeight = 900;

    void useDisplayUnderPointer() override { ++displayChoices; }
    QCoro::Task<std::optional<Shot>> shot(WindowSet excluding) override;
    std::optional<QString> thumb(const QByteArray& jpeg) override;

    // The next `count` pictures fail.
    void failNext(int count) { failuresLeft = count; }

    int displayChoices = 0;
    int shotsTaken = 0;
    int failuresLeft = 0;
    QList<WindowSet> exclusions;

private:
    QByteArray pictureJpeg();
    QByteArray jpeg_;
};

} // namespace platform::fake
