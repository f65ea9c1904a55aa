#include "platform/x11/PixelGrabber.h"

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace platform::x11 {

// How the screen's pixels lie in memory, for QImage to read them as they come.
struct PixelLayout {
    QImage::Format format;
    int bitsPerPixel;
    int scanlinePad;

    qsizetype bytesPerLine(int width) const
    {
        return (qsizetype(width) * bitsPerPixel + scanlinePad - 1) / scanlinePad * (scanlinePad / 8);
    }
};

namespace {

const xcb_visualtype_t* rootVisual(const xcb_screen_t* screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == screen->root_visual)
                return visual.data;
        }
    }
    return nullptr;
}

// The true-colour layouts a display may have: 32 or packed 24 bits for 8 bits
// a channel, 16 bits for 5-6-5 or 5-5-5. Others (colour maps, big-endian
// servers) are not read.
std::optional<PixelLayout> pixelLayout(XcbConnection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    const xcb_visualtype_t* visual = rootVisual(x.screen());
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || !visual
        || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return std::nullopt;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth != x.screen()->root_depth || it.data->scanline_pad % 8 != 0 || it.data->scanline_pad == 0)
            continue;
        const int bits = it.data->bits_per_pixel;
        const int pad = it.data->scanline_pad;
        const auto masks = [visual](quint32 red, quint32 green, quint32 blue) {
            return visual->red_mask == red && visual->green_mask == green && visual->blue_mask == blue;
        };
        if (bits == 32 && masks(0xff0000, 0xff00, 0xff))
            return PixelLayout { QImage::Format_RGB32, bits, pad };
        if (bits == 24 && masks(0xff0000, 0xff00, 0xff))
            return PixelLayout { QImage::Format_BGR888, bits, pad };
        if (bits == 16 && masks(0xf800, 0x7e0, 0x1f))
            return PixelLayout { QImage::Format_RGB16, bits, pad };
        if (bits == 16 && masks(0x7c00, 0x3e0, 0x1f))
            return PixelLayout { QImage::Format_RGB555, bits, pad };
        return std::nullopt;
    }
    return std::nullopt;
}

// The pixels as RGB32, sharing the memory when they already are.
QImage asRgb32(uchar* pixels, QSize size, const PixelLayout& layout)
{
    const QImage view(pixels, size.width(), size.height(), layout.bytesPerLine(size.width()), layout.format);
    if (layout.format == QImage::Format_RGB32)
        return view;
    return view.convertToFormat(QImage::Format_RGB32);
}

} // namespace

PixelGrabber::PixelGrabber(XcbConnection& x)
    : x_(x)
    , sharedUsable_(x.hasExtension(&xcb_shm_id))
{
}

PixelGrabber::~PixelGrabber()
{
    releaseSegment();
}

std::optional<QImage> PixelGrabber::grab(xcb_drawable_t drawable, QRect area)
{
    if (area.isEmpty() || x_.broken())
        return std::nullopt;
    const std::optional<PixelLayout> layout = pixelLayout(x_);
    if (!layout)
        return std::nullopt;
    if (sharedUsable_) {
        std::optional<QImage> image = grabShared(drawable, area, *layout);
        if (image || x_.broken())
            return image;
    }
    return grabPlain(drawable, area, *layout);
}

bool PixelGrabber::ensureSegment(qsizetype bytes)
{
    if (memory_ && size_ >= bytes)
        return true;
    releaseSegment();
    shmId_ = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
    if (shmId_ < 0)
        return false;
    void* memory = shmat(shmId_, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shmId_, IPC_RMID, nullptr);
        shmId_ = -1;
        return false;
    }
    memory_ = static_cast<uchar*>(memory);
    size_ = bytes;
    segment_ = xcb_generate_id(x_.get());
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(x_.get(), xcb_shm_attach_checked(x_.get(), segment_, quint32(shmId_), 0)));
    // Marked for removal at once: the kernel frees it when both sides detach,
    // even if we crash.
    shmctl(shmId_, IPC_RMID, nullptr);
    if (error) {
        shmdt(memory_);
        memory_ = nullptr;
        segment_ = 0;
        size_ = 0;
        return false;
    }
    return true;
}

void PixelGrabber::releaseSegment()
{
    if (!memory_)
        return;
    if (!x_.broken())
        xcb_shm_detach(x_.get(), segment_);
    shmdt(memory_);
    memory_ = nullptr;
    segment_ = 0;
    size_ = 0;
}

std::optional<QImage> PixelGrabber::grabShared(xcb_drawable_t drawable, QRect area, const PixelLayout& layout)
{
    const qsizetype bytes = layout.bytesPerLine(area.width()) * area.height();
    if (!ensureSegment(bytes)) {
        // A server that refuses the segment (another host, another user) will keep refusing.
        sharedUsable_ = false;
        return std::nullopt;
    }
    const Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(x_.get(),
        xcb_shm_get_image(x_.get(), drawable, qint16(area.x()), qint16(area.y()), quint16(area.width()),
            quint16(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
        nullptr));
    if (!reply)
        return std::nullopt;
    return asRgb32(memory_, area.size(), layout);
}

std::optional<QImage> PixelGrabber::grabPlain(xcb_drawable_t drawable, QRect area, const PixelLayout& layout)
{
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(x_.get(),
        xcb_get_image(x_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), ~0u),
        nullptr));
    if (!reply)
        return std::nullopt;
    const qsizetype bytes = layout.bytesPerLine(area.width()) * area.height();
    if (xcb_get_image_data_length(reply.get()) < bytes)
        return std::nullopt;
    plain_.resize(bytes);
    std::memcpy(plain_.data(), xcb_get_image_data(reply.get()), size_t(bytes));
    return asRgb32(reinterpret_cast<uchar*>(plain_.data()), area.size(), layout);
}

} // namespace platform::x11
