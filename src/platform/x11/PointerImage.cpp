#include "platform/x11/PointerImage.h"

#include <QPainter>

namespace platform::x11 {

PointerImage::PointerImage(XcbConnection& x)
    : x_(x)
    , available_(false)
{
    if (!x_.hasExtension(&xcb_xfixes_id))
        return;
    // XFixes answers nothing until the client has said which version it speaks.
    const Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(x_.get(), xcb_xfixes_query_version(x_.get(), 4, 0), nullptr));
    available_ = version && version->major_version >= 1;
}

void PointerImage::ask()
{
    if (!available_)
        return;
    // An answer to a picture that never came is stale.
    if (asked_)
        xcb_discard_reply(x_.get(), asked_->sequence);
    asked_ = xcb_xfixes_get_cursor_image(x_.get());
}

void PointerImage::drawInto(QImage& picture, QRect rootArea)
{
    if (!asked_)
        ask();
    if (!asked_)
        return;
    const Reply<xcb_xfixes_get_cursor_image_reply_t> cursor(
        xcb_xfixes_get_cursor_image_reply(x_.get(), *asked_, nullptr));
    asked_.reset();
    if (!cursor || cursor->width == 0 || cursor->height == 0
        || xcb_xfixes_get_cursor_image_cursor_image_length(cursor.get()) < cursor->width * cursor->height)
        return;
    const QPoint corner = QPoint(cursor->x - cursor->xhot, cursor->y - cursor->yhot) - rootArea.topLeft();
    if (!QRect(corner, QSize(cursor->width, cursor->height)).intersects(QRect(QPoint(), rootArea.size())))
        return;
    const QImage image(reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
        cursor->width, cursor->height, cursor->width * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    if (picture.size() != rootArea.size()) {
        // A picture scaled down shows the pointer as small as the rest.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(double(picture.width()) / rootArea.width(), double(picture.height()) / rootArea.height());
    }
    painter.drawImage(corner, image);
}

} // namespace platform::x11
