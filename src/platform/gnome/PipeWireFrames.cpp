/*
 * Receives a screen cast's video stream on a PipeWire thread and keeps its latest picture for
 * other threads to fetch. The constructor connects the stream; PipeWire's callbacks then reach
 * formatChanged(), which records size and pixel format, and frameArrived(), which copies each
 * usable frame. The size, format, pictures, counter and holding state are shared between threads
 * and guarded by lock_. To pick a frame by its paint time, holdFrom() has to be called before that
 * frame arrives, then heldBetween(), then stopHolding().
 */
#include "platform/gnome/PipeWireFrames.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <QMutexLocker>

#include <array>
#include <cstring>
#include <ctime>

namespace platform::gnome {

namespace {

// The raw formats a screen cast may send, as QImage reads their bytes.
std::optional<QImage::Format> imageFormat(spa_video_format format)
{
    switch (format) {
    // QImage's RGB32 and ARGB32 are 32-bit words, so on a little-endian machine their bytes lie in
    // memory as B, G, R and then the fourth. The RGBX8888 and RGBA8888 formats are defined by byte
    // order instead.
    case SPA_VIDEO_FORMAT_BGRx:
        return QImage::Format_RGB32;
    case SPA_VIDEO_FORMAT_BGRA:
        return QImage::Format_ARGB32;
    case SPA_VIDEO_FORMAT_RGBx:
        return QImage::Format_RGBX8888;
    case SPA_VIDEO_FORMAT_RGBA:
        return QImage::Format_RGBA8888;
    default:
        return std::nullopt;
    }
}

void initialisePipeWire()
{
    // A function-local static is initialised once, even with several threads, so further instances
    // do not call pw_init again.
    static const bool done = [] {
        pw_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

// Plain static functions for PipeWire's C callback table. Being nested, they may call the private
// methods; `data` is the `this` given to pw_stream_add_listener.
struct PipeWireFrames::Listener {
    static void paramChanged(void* data, uint32_t id, const struct spa_pod* parameter)
    {
        // A null parameter means that the format was withdrawn; the last known size and format
        // then stay in place.
        if (id == SPA_PARAM_Format && parameter)
            static_cast<PipeWireFrames*>(data)->formatChanged(parameter);
    }
    static void process(void* data) { static_cast<PipeWireFrames*>(data)->frameArrived(); }
};

// Each stage needs the one before it. A failure at any of them leaves stream_ null, so connected()
// is false, and the destructor releases just the stages that were reached.
PipeWireFrames::PipeWireFrames(quint32 node)
    : hook_(std::make_unique<spa_hook>())
{
    initialisePipeWire();
    loop_ = pw_thread_loop_new("vantoro-frames", nullptr);
    if (!loop_)
        return;
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    if (!context_ || pw_thread_loop_start(loop_) < 0)
        return;
    // Held until stream_ is set: the callbacks run on the loop's thread under this same lock and
    // use stream_, so they cannot see it still null.
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect(context_, nullptr, 0);
    if (core_) {
        pw_stream* stream = pw_stream_new(core_, "vantoro-screen",
            pw_properties_new(
                PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
        // Static because the listener keeps a pointer to the table rather than a copy of it.
        static const pw_stream_events events = [] {
            pw_stream_events e {};
            e.version = PW_VERSION_STREAM_EVENTS;
            e.param_changed = &Listener::paramChanged;
            e.process = &Listener::process;
            return e;
        }();
        std::memset(hook_.get(), 0, sizeof(spa_hook));
        pw_stream_add_listener(stream, hook_.get(), &events, this);

        std::array<uint8_t, 1024> buffer {};
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), uint32_t(buffer.size()));
        const spa_rectangle smallest { 1, 1 };
        const spa_rectangle usual { 1920, 1080 };
        const spa_rectangle largest { 16384, 16384 };
        const spa_fraction noRate { 0, 1 };
        const spa_fraction lowestRate { 0, 1 };
        const spa_fraction highestRate { 60, 1 };
        // In the format choice, the first BGRx is the default and the other four are the
        // alternatives, which makes the count 5. A format added here also needs a case in
        // imageFormat(), or its frames are skipped.
        const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_Format,
            SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
            SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&usual, &smallest, &largest),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&noRate, &lowestRate, &highestRate)));
        const spa_pod* parameters[] = { format };
        if (pw_stream_connect(stream, PW_DIRECTION_INPUT, node,
                pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), parameters, 1)
            == 0) {
            stream_ = stream;
        } else {
            pw_stream_destroy(stream);
        }
    }
    pw_thread_loop_unlock(loop_);
}

PipeWireFrames::~PipeWireFrames()
{
    // The thread has to stop first, so that no callback runs while the stream is taken apart. The
    // rest goes in the reverse of the order of creation.
    if (loop_)
        pw_thread_loop_stop(loop_);
    if (stream_)
        pw_stream_destroy(stream_);
    if (core_)
        pw_core_disconnect(core_);
    if (context_)
        pw_context_destroy(context_);
    if (loop_)
        pw_thread_loop_destroy(loop_);
}

// On PipeWire's thread.
void PipeWireFrames::formatChanged(const struct spa_pod* parameter)
{
    spa_video_info_raw info {};
    if (spa_format_video_raw_parse(parameter, &info) < 0)
        return;
    const std::optional<QImage::Format> format = imageFormat(info.format);
    {
        // The lock covers both fields together, so a reader never pairs a new size with an old
        // format. An unknown format becomes Format_Invalid, which makes frameArrived() skip the
        // pictures.
        QMutexLocker locker(&lock_);
        size_ = QSize(int(info.size.width), int(info.size.height));
        format_ = format.value_or(QImage::Format_Invalid);
    }
    // Each frame's header carries when the compositor painted it.
    std::array<uint8_t, 256> buffer {};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), uint32_t(buffer.size()));
    const spa_pod* header = static_cast<const spa_pod*>(
        spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
    const spa_pod* parameters[] = { header };
    pw_stream_update_params(stream_, parameters, 1);
}

// On PipeWire's thread.
void PipeWireFrames::frameArrived()
{
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream_);
    if (!buffer)
        return;
    const spa_buffer* frame = buffer->buffer;
    if (frame->n_datas > 0 && frame->datas[0].data && frame->datas[0].chunk && frame->datas[0].chunk->size > 0) {
        const spa_data& data = frame->datas[0];
        QMutexLocker locker(&lock_);
        const int rowBytes = size_.width() * 4;
        // Without a positive stride the rows are taken as tightly packed: 1920 pixels of 4 bytes
        // make 7680.
        const int stride = data.chunk->stride > 0 ? data.chunk->stride : rowBytes;
        // Only a whole picture inside the buffer is read.
        if (format_ != QImage::Format_Invalid && !size_.isEmpty() && stride >= rowBytes
            && qint64(data.chunk->offset) + qint64(stride) * size_.height() <= qint64(data.maxsize)) {
            const uchar* pixels = static_cast<const uchar*>(data.data) + data.chunk->offset;
            // The QImage only wraps the stream's memory, which PipeWire reuses once the buffer is
            // queued again, hence the deep copy.
            newest_ = QImage(pixels, size_.width(), size_.height(), stride, format_).copy();
            ++frames_;
            const auto* header = static_cast<const spa_meta_header*>(
                spa_buffer_find_meta_data(frame, SPA_META_Header, sizeof(spa_meta_header)));
            // A frame without a header still becomes the newest one but is not held, as its paint
            // time is unknown.
            if (holdFrom_ && header && header->pts >= *holdFrom_) {
                // With four frames held, a fifth pushes out the oldest.
                if (held_.size() == kMostHeld)
                    held_.removeFirst();
                held_.append({ header->pts, newest_ });
            }
        }
    }
    // A skipped frame's buffer goes back too; otherwise the stream would run out of buffers.
    pw_stream_queue_buffer(stream_, buffer);
}

qint64 PipeWireFrames::monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void PipeWireFrames::holdFrom(qint64 ns)
{
    // Frames held by an earlier call are dropped, so each call starts afresh.
    QMutexLocker locker(&lock_);
    holdFrom_ = ns;
    held_.clear();
}

std::optional<QImage> PipeWireFrames::heldBetween(qint64 fromNs, qint64 toNs) const
{
    QMutexLocker locker(&lock_);
    // Searched from the latest arrival back, both ends included: with stamps 100, 200 and 300, the
    // range 150 to 300 gives 300, and 150 to 250 gives 200.
    for (auto it = held_.crbegin(); it != held_.crend(); ++it) {
        if (it->pts >= fromNs && it->pts <= toNs)
            return it->picture;
    }
    return std::nullopt;
}

void PipeWireFrames::stopHolding()
{
    QMutexLocker locker(&lock_);
    holdFrom_.reset();
    held_.clear();
}

std::optional<QImage> PipeWireFrames::newest() const
{
    QMutexLocker locker(&lock_);
    if (newest_.isNull())
        return std::nullopt;
    // The result shares its pixels with newest_. Later frames replace newest_ instead of writing
    // into it, so the caller's picture does not change.
    return newest_;
}

quint64 PipeWireFrames::frames() const
{
    QMutexLocker locker(&lock_);
    // Frames that frameArrived() skipped are not counted.
    return frames_;
}

} // namespace platform::gnome
