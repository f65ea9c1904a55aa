#pragma once

#include "platform/x11/XcbConnection.h"

#include <xcb/render.h>

#include <QHash>
#include <QRect>
#include <QSize>

#include <optional>

namespace platform::x11 {

// Scales an area of the screen down inside the X server, so that only the
// picture's own pixels cross to us and we never scale a full screen: exact
// 2 x 2 averages (bilinear at one half) while more than halving is left,
// then one bilinear step, which at less than twice still weighs every pixel.
// Only a picture eight times smaller than the area starts with quarter steps.
class PictureScaler {
public:
    explicit PictureScaler(XcbConnection& x);
    ~PictureScaler();
    PictureScaler(const PictureScaler&) = delete;
    PictureScaler& operator=(const PictureScaler&) = delete;

    // A pixmap of `size` showing `area` of `source` (a window or pixmap of the
    // screen's depth, its children included), valid until the next call;
    // nothing when the server cannot scale.
    std::optional<xcb_pixmap_t> scale(xcb_drawable_t source, QRect area, QSize size);

private:
    struct Target {
        xcb_pixmap_t pixmap;
        xcb_render_picture_t picture;
    };
    bool start();
    // A scratch pixmap of that size, made once.
    Target targetOf(QSize size);
    void draw(xcb_render_picture_t from, QRectF area, const Target& to, QSize size);

    XcbConnection& x_;
    enum class State { NotStarted, Ready, Unavailable } state_ = State::NotStarted;
    xcb_render_pictformat_t format_ = 0;
    QHash<quint64, Target> targets_;
};

} // namespace platform::x11
