#include "platform/x11/PixelGrabber.h"

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace platform::x11 {

namespace {

// Pixels of the screen's depth must be 32-bit little-endian words for
// RGB32 to read them as they come.
bool thirtyTwoBitPixels(XcbConnection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == x.screen()->root_depth)
            return it.data->bits_per_pixel == 32;
    }
    return false;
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
    if (area.isEmpty() || x_.broken() || !thirtyTwoBitPixels(x_))
        return std::nullopt;
    if (sharedUsable_) {
        std::optional<QImage> image = grabShared(drawable, area);
        if (image || x_.broken())
            return image;
    }
    return grabPlain(drawable, area);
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

std::optional<QImage> PixelGrabber::grabShared(xcb_drawable_t drawable, QRect area)
{
    const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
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
    return QImage(memory_, area.width(), area.height(), area.width() * 4, QImage::Format_RGB32);
}

std::optional<QImage> PixelGrabber::grabPlain(xcb_drawable_t drawable, QRect area)
{
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(x_.get(),
        xcb_get_image(x_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), ~0u),
        nullptr));
    if (!reply)
        return std::nullopt;
    const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
    if (xcb_get_image_data_length(reply.get()) < bytes)
        return std::nullopt;
    plain_.resize(bytes);
    std::memcpy(plain_.data(), xcb_get_image_data(reply.get()), size_t(bytes));
    return QImage(
        reinterpret_cast<uchar*>(plain_.data()), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32);
}

} // namespace platform::x11
