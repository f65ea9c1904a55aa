#pragma once

#include <QImage>
#include <QMutex>

#include <memory>
#include <optional>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;
struct spa_hook;
struct spa_pod;

namespace platform::gnome {

// The newest frame of one PipeWire video stream (a screen cast's node), kept
// by PipeWire's own thread and copied out on demand: one stream for the
// session's life, not a process per picture.
class PipeWireFrames {
public:
    explicit PipeWireFrames(quint32 node);
    ~PipeWireFrames();
    PipeWireFrames(const PipeWireFrames&) = delete;
    PipeWireFrames& operator=(const PipeWireFrames&) = delete;

    // Connected to the PipeWire daemon and the node.
    bool connected() const { return stream_ != nullptr; }
    // A copy of the newest frame; nothing before the first has arrived.
    std::optional<QImage> newest() const;
    // How many frames have arrived: a newer count means a newer picture.
    quint64 frames() const;

private:
    struct Listener;
    void formatChanged(const spa_pod* parameter);
    void frameArrived();

    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_stream* stream_ = nullptr;
    std::unique_ptr<spa_hook> hook_;
    QSize size_;
    QImage::Format format_ = QImage::Format_Invalid;
    mutable QMutex lock_;
    QImage newest_;
    quint64 frames_ = 0;
};

} // namespace platform::gnome
