#pragma once

#include "platform/x11/XcbConnection.h"

#include <QImage>
#include <QRect>

#include <optional>

namespace platform::x11 {

struct PixelLayout;

// Reads the pixels of a drawable through shared memory, or with a plain
// GetImage where the server offers no MIT-SHM (a remote display).
class PixelGrabber {
public:
    explicit PixelGrabber(XcbConnection& x);
    ~PixelGrabber();
    PixelGrabber(const PixelGrabber&) = delete;
    PixelGrabber& operator=(const PixelGrabber&) = delete;

    // The area of a drawable of the screen's depth, as RGB32 whatever the
    // screen's own pixels are (32, 24 or 16 bits). The image may share memory
    // with the next grab: copy or convert it before grabbing again.
    std::optional<QImage> grab(xcb_drawable_t drawable, QRect area);

private:
    bool ensureSegment(qsizetype bytes);
    void releaseSegment();
    std::optional<QImage> grabShared(xcb_drawable_t drawable, QRect area, const PixelLayout& layout);
    std::optional<QImage> grabPlain(xcb_drawable_t drawable, QRect area, const PixelLayout& layout);

    XcbConnection& x_;
    bool sharedUsable_;
    quint32 segment_ = 0;
    int shmId_ = -1;
    uchar* memory_ = nullptr;
    qsizetype size_ = 0;
    QByteArray plain_;
};

} // namespace platform::x11
