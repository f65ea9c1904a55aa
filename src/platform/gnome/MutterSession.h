#pragma once

#include "core/Clock.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QPointF>
#include <QQueue>
#include <QRectF>
#include <QVariantList>

#include <memory>
#include <optional>

namespace platform::gnome {

// A remote-desktop session of GNOME's compositor (Mutter) with a screen cast
// of the primary monitor bound to it: synthetic input without a dialog, and
// the PipeWire stream that pictures come from. Mutter ends both when this
// connection leaves the bus.
class MutterSession : public QObject {
    Q_OBJECT
public:
    // Events sent closer together than this are partly lost.
    static constexpr int kEventGapMs = 10;
    // A new session's virtual devices take a moment to join the seat: what is
    // sent meanwhile is lost.
    static constexpr int kWarmUpMs = 300;
    static constexpr int kCallTimeoutMs = 5000;

    explicit MutterSession(
        core::Clock& clock, QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~MutterSession() override;

    // Creates and starts the sessions; false when Mutter does not offer them.
    QCoro::Task<bool> start();
    bool started() const { return started_; }
    // The monitor the stream shows, in global points.
    QRectF monitor() const { return monitor_; }
    std::optional<quint32> pipeWireNode() const { return node_; }
    // Where our events last put the pointer: Wayland tells no client where it is.
    std::optional<QPointF> lastPointer() const { return lastPointer_; }

    // Input, sent in order and `kEventGapMs` apart. Buttons and keys are the
    // kernel's numbers (BTN_LEFT, KEY_A).
    void pointerTo(QPointF global);
    void button(int button, bool pressed);
    // Wheel notches: positive is down and right.
    void scroll(int verticalNotches, int horizontalNotches);
    void key(int key, bool pressed);
    void keysym(quint32 keysym, bool pressed);

Q_SIGNALS:
    // Mutter ended the session (the compositor went away or stopped it).
    void closed();
    // The stream's PipeWire node is known.
    void streamReady();

private Q_SLOTS:
    void streamAdded(uint node);
    void sessionClosed();

private:
    QCoro::Task<std::optional<QVariantList>> call(
        QString service, QString path, QString interface, QString method, QVariantList arguments);
    void send(const QString& method, const QVariantList& arguments);
    void sendNext();

    core::Clock& clock_;
    QDBusConnection bus_;
    QString desktopPath_;
    QString streamPath_;
    bool started_ = false;
    QRectF monitor_;
    std::optional<quint32> node_;
    std::optional<QPointF> lastPointer_;
    QQueue<std::pair<QString, QVariantList>> events_;
    std::unique_ptr<core::Clock::Alarm> gap_;
};

} // namespace platform::gnome
