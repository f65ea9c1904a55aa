#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"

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
    // GNOME shows that the screen is shared for as long as a session runs, so
    // one that nothing used for this long ends; the next use starts another.
    static constexpr int kIdleStopMs = 60000;

    explicit MutterSession(
        core::Clock& clock, QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~MutterSession() override;

    // Creates and starts the sessions unless they run, and keeps them for at
    // least `keepMs`; false when Mutter does not offer them. Callers at the
    // same time share one start.
    QCoro::Task<bool> ensureStarted(int keepMs = kIdleStopMs);
    bool started() const { return started_; }
    // Something used the session: it stays for `ms` more, or longer if another
    // use asked for longer.
    void keepAlive(int ms = kIdleStopMs);
    // The monitor the stream shows, in global points; kept once the session ends.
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
    // Completes once Mutter has handled every event sent so far.
    QCoro::Task<> flushed();

Q_SIGNALS:
    // Mutter ended the session (the compositor went away or stopped it).
    void closed();
    // The stream's PipeWire node is known.
    void streamReady();
    void startFinished(bool started);

private Q_SLOTS:
    void streamAdded(uint node);
    void sessionClosed();

private:
    QCoro::Task<bool> start();
    void stop();
    QCoro::Task<std::optional<QVariantList>> call(
        QString service, QString path, QString interface, QString method, QVariantList arguments);
    void send(const QString& method, const QVariantList& arguments);
    void sendNext();

    core::Clock& clock_;
    QDBusConnection bus_;
    QString desktopPath_;
    QString streamPath_;
    bool started_ = false;
    bool starting_ = false;
    core::DelayedAction idle_;
    double aliveUntil_ = 0; // seconds on the clock
    QRectF monitor_;
    std::optional<quint32> node_;
    std::optional<QPointF> lastPointer_;
    QQueue<std::pair<QString, QVariantList>> events_;
    std::unique_ptr<core::Clock::Alarm> gap_;
};

} // namespace platform::gnome
