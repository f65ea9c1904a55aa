#pragma once

#include <QImage>
#include <QList>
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

    // The clock the compositor stamps its frames with, in nanoseconds.
    static qint64 monotonicNs();
    // Keeps the last few frames painted from `ns` on, until `stopHolding`,
    // so that one painted at a known moment can be picked out afterwards.
    void holdFrom(qint64 ns);
    // The newest held frame painted between the two moments.
    std::optional<QImage> heldBetween(qint64 fromNs, qint64 toNs) const;
    void stopHolding();

private:
    struct Listener;
    struct Stamped {
        qint64 pts = 0;
        QImage picture;
    };
    static constexpr qsizetype kMostHeld = 4;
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
    std::optional<qint64> holdFrom_;
    QList<Stamped> held_;
};

} // namespace platform::gnome
