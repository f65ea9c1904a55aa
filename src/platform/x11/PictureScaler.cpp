#include "platform/x11/PictureScaler.h"

#include "platform/x11/RenderFormats.h"

#include <cmath>

namespace platform::x11 {

namespace {

constexpr int kQuarterStepsFrom = 8;

xcb_render_fixed_t fixed(double value)
{
    return xcb_render_fixed_t(std::lround(value * 65536));
}

quint64 keyOf(QSize size)
{
    return (quint64(quint32(size.width())) << 32) | quint32(size.height());
}

} // namespace

PictureScaler::PictureScaler(XcbConnection& x)
    : x_(x)
{
}

PictureScaler::~PictureScaler()
{
    if (x_.broken())
        return;
    for (const Target& target : std::as_const(targets_)) {
        xcb_render_free_picture(x_.get(), target.picture);
        xcb_free_pixmap(x_.get(), target.pixmap);
    }
}

bool PictureScaler::start()
{
    if (state_ != State::NotStarted)
        return state_ == State::Ready;
    state_ = State::Unavailable;
    const std::optional<RenderFormats> formats = RenderFormats::query(x_);
    if (!formats)
        return false;
    format_ = formats->ofVisual.value(x_.screen()->root_visual);
    state_ = State::Ready;
    return true;
}

PictureScaler::Target PictureScaler::targetOf(QSize size)
{
    const auto found = targets_.constFind(keyOf(size));
    if (found != targets_.cend())
        return *found;
    Target target { xcb_generate_id(x_.get()), xcb_generate_id(x_.get()) };
    xcb_create_pixmap(
        x_.get(), x_.screen()->root_depth, target.pixmap, x_.root(), quint16(size.width()), quint16(size.height()));
    // Pad repeat: a step's last odd column or row averages the edge with
    // itself, not with black.
    const quint32 pad = XCB_RENDER_REPEAT_PAD;
    xcb_render_create_picture(x_.get(), target.picture, target.pixmap, format_, XCB_RENDER_CP_REPEAT, &pad);
    targets_.insert(keyOf(size), target);
    return target;
}

void PictureScaler::draw(xcb_render_picture_t from, QRectF area, const Target& to, QSize size)
{
    // The transform takes the target's pixels to the source's.
    const double sx = area.width() / size.width();
    const double sy = area.height() / size.height();
    const xcb_render_transform_t transform { fixed(sx), 0, fixed(area.x()), 0, fixed(sy), fixed(area.y()), 0, 0,
        fixed(1) };
    xcb_render_set_picture_transform(x_.get(), from, transform);
    static const char kBilinear[] = "bilinear";
    xcb_render_set_picture_filter(x_.get(), from, sizeof(kBilinear) - 1, kBilinear, 0, nullptr);
    xcb_render_composite(x_.get(), XCB_RENDER_PICT_OP_SRC, from, XCB_NONE, to.picture, 0, 0, 0, 0, 0, 0,
        quint16(size.width()), quint16(size.height()));
}

std::optional<xcb_pixmap_t> PictureScaler::scale(xcb_drawable_t source, QRect area, QSize size)
{
    if (area.isEmpty() || size.isEmpty() || !start())
        return std::nullopt;
    const xcb_render_picture_t first = xcb_generate_id(x_.get());
    const quint32 values[] = { XCB_RENDER_REPEAT_PAD, XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS };
    xcb_render_create_picture(
        x_.get(), first, source, format_, XCB_RENDER_CP_REPEAT | XCB_RENDER_CP_SUBWINDOW_MODE, values);
    xcb_render_picture_t from = first;
    QRectF left = area;
    Target target {};
    while (left.width() > 2 * size.width() || left.height() > 2 * size.height()) {
        // Far from the size asked (a fingerprint), a quarter step reads one
        // pixel in four and each final pixel still averages dozens.
        const double factor = left.width() >= kQuarterStepsFrom * size.width() ? 4 : 2;
        const QSize step(qMax(size.width(), int(std::ceil(left.width() / factor))),
            qMax(size.height(), int(std::ceil(left.height() / factor))));
        target = targetOf(step);
        draw(from, left, target, step);
        from = target.picture;
        left = QRectF(QPointF(), QSizeF(step));
    }
    target = targetOf(size);
    draw(from, left, target, size);
    xcb_render_free_picture(x_.get(), first);
    if (x_.broken())
        return std::nullopt;
    return target.pixmap;
}

} // namespace platform::x11
