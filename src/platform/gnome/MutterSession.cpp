/*
 * Runs a remote-desktop session and its bound screen cast over D-Bus, and feeds input events into
 * it at a fixed pace. ensureStarted() makes one start() serve simultaneous callers; input methods
 * then go through send(), which queues, and sendNext(), which posts one event per gap. The idle
 * timer, a failed start, Mutter's Closed signal and the destructor all end in stop(), which resets
 * paths, node and queue. While started_ is false, events are dropped without an error, so
 * ensureStarted() has to succeed before any input.
 */
#include "platform/gnome/MutterSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <QCoroDBus>
#include <QCoroSignal>

namespace platform::gnome {

namespace {

const QString kDesktopService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kDesktopSession = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
const QString kCastService = QStringLiteral("org.gnome.Mutter.ScreenCast");
const QString kCastSession = QStringLiteral("org.gnome.Mutter.ScreenCast.Session");
const QString kCastStream = QStringLiteral("org.gnome.Mutter.ScreenCast.Stream");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The pointer drawn into the pictures, as a person sees it.
constexpr uint kCursorEmbedded = 1;
constexpr int kWheelVertical = 0;
constexpr int kWheelHorizontal = 1;
constexpr int kLeftShift = 42;
constexpr int kStreamWaitMs = 5000;

// Values read through Properties.Get or out of an a{sv} map may arrive wrapped in a D-Bus variant;
// anything else passes through unchanged.
QVariant unwrapped(const QVariant& value)
{
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

// An (ii) member of a{sv}; (0, 0) when it is missing.
QPoint pairIn(const QVariantMap& map, const QString& key)
{
    int first = 0;
    int second = 0;
    if (map.contains(key)) {
        const QDBusArgument pair = unwrapped(map.value(key)).value<QDBusArgument>();
        pair.beginStructure();
        pair >> first >> second;
        pair.endStructure();
    }
    return QPoint(first, second);
}

// The stream's "Parameters": where the monitor is and how large.
QRectF monitorOf(const QVariant& parameters)
{
    // A position of (1920, 0) and a size of (2560, 1440) give a rectangle whose left edge is at
    // 1920 and whose right edge is at 4480.
    QVariantMap map;
    unwrapped(parameters).value<QDBusArgument>() >> map;
    const QPoint size = pairIn(map, QStringLiteral("size"));
    return QRectF(pairIn(map, QStringLiteral("position")), QSizeF(size.x(), size.y()));
}

} // namespace

MutterSession::MutterSession(core::Clock& clock, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , bus_(std::move(bus))
    , gap_(clock.alarm())
{
}

MutterSession::~MutterSession()
{
    stop();
}

QCoro::Task<bool> MutterSession::ensureStarted(int keepMs)
{
    // Extended before the first suspension, so a running session whose idle time is nearly over
    // does not end just after this returns true.
    keepAlive(keepMs);
    if (started_)
        co_return true;
    if (starting_) {
        // The wait lasts at most 4 * 5000 ms = 20 s. The signal only says that the attempt is
        // over, so started_ decides the result.
        const auto finished
            = co_await qCoro(this, &MutterSession::startFinished, std::chrono::milliseconds(4 * kCallTimeoutMs));
        co_return finished&& started_;
    }
    starting_ = true;
    const bool began = co_await start();
    starting_ = false;
    if (began)
        keepAlive(keepMs); // the time counts from the start, however long it took
    else
        stop();
    // Emitted last, when starting_ and started_ are settled, because the waiting callers read
    // started_ as they resume.
    Q_EMIT startFinished(began);
    co_return began;
}

void MutterSession::keepAlive(int ms)
{
    // The deadline only ever moves later while the timer is pending. A use at 100 s for 60000 ms
    // sets it to 160 s; another at 110 s for 5000 ms would end at 115 s and changes nothing.
    const double until = clock_.now() + ms / 1000.0;
    if (idle_.pending() && until <= aliveUntil_)
        return;
    aliveUntil_ = until;
    idle_.start(clock_, ms, [this] {
        // A start in progress is left alone, since stop() would clear the paths it is using.
        // ensureStarted() sets the timer again on success and calls stop() itself on failure.
        if (!starting_)
            stop();
    });
}

void MutterSession::stop()
{
    // An empty path means that there is nothing to end on the bus, so calling stop() twice, or
    // after a start that failed early, is harmless. The Stop call is not waited for, which lets
    // the destructor use it too.
    if (!desktopPath_.isEmpty()) {
        bus_.disconnect(
            kDesktopService, desktopPath_, kDesktopSession, QStringLiteral("Closed"), this, SLOT(sessionClosed()));
        bus_.asyncCall(
            QDBusMessage::createMethodCall(kDesktopService, desktopPath_, kDesktopSession, QStringLiteral("Stop")));
    }
    if (!streamPath_.isEmpty())
        bus_.disconnect(kCastService, streamPath_, kCastStream, QStringLiteral("PipeWireStreamAdded"), this,
            SLOT(streamAdded(uint)));
    desktopPath_.clear();
    streamPath_.clear();
    node_.reset();
    started_ = false;
    events_.clear();
}

// The parameters are taken by value so that the coroutine's frame owns them across the suspension.
// An error or a timeout gives nullopt, while a method that returns nothing gives an empty list;
// start() therefore checks for emptiness only where it needs a value.
QCoro::Task<std::optional<QVariantList>> MutterSession::call(
    QString service, QString path, QString interface, QString method, QVariantList arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = co_await bus_.asyncCall(message, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return std::nullopt;
    co_return reply.arguments();
}

// Every early return leaves behind whatever was created so far; ensureStarted() then calls stop(),
// which uses the stored paths to clean up.
QCoro::Task<bool> MutterSession::start()
{
    node_.reset();
    // Arguments are named first: g++ 12 miscompiles a braced list inside a co_await expression.
    const QVariantList none;
    const std::optional<QVariantList> desktop = co_await call(kDesktopService,
        QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kDesktopService, QStringLiteral("CreateSession"), none);
    if (!desktop || desktop->isEmpty())
        co_return false;
    desktopPath_ = desktop->first().value<QDBusObjectPath>().path();
    bus_.connect(kDesktopService, desktopPath_, kDesktopSession, QStringLiteral("Closed"), this, SLOT(sessionClosed()));

    // The screen cast is tied to the remote-desktop session by this id, so the id has to be read
    // before the cast session is created.
    const QVariantList idProperty { kDesktopSession, QStringLiteral("SessionId") };
    const std::optional<QVariantList> id
        = co_await call(kDesktopService, desktopPath_, kProperties, QStringLiteral("Get"), idProperty);
    if (!id || id->isEmpty())
        co_return false;
    const QVariantMap castOptions { { QStringLiteral("remote-desktop-session-id"), unwrapped(id->first()) } };
    const QVariantList castArguments { castOptions };
    const std::optional<QVariantList> cast = co_await call(kCastService, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
        kCastService, QStringLiteral("CreateSession"), castArguments);
    if (!cast || cast->isEmpty())
        co_return false;
    const QString castPath = cast->first().value<QDBusObjectPath>().path();

    const QVariantMap recordOptions { { QStringLiteral("cursor-mode"), QVariant::fromValue(kCursorEmbedded) } };
    const QVariantList recordArguments { QString(), recordOptions };
    const std::optional<QVariantList> stream
        = co_await call(kCastService, castPath, kCastSession, QStringLiteral("RecordMonitor"), recordArguments);
    if (!stream || stream->isEmpty())
        co_return false;
    streamPath_ = stream->first().value<QDBusObjectPath>().path();
    // Connected before Start is called, because the signal may arrive before the reply to Start
    // does.
    bus_.connect(
        kCastService, streamPath_, kCastStream, QStringLiteral("PipeWireStreamAdded"), this, SLOT(streamAdded(uint)));

    const std::optional<QVariantList> begun
        = co_await call(kDesktopService, desktopPath_, kDesktopSession, QStringLiteral("Start"), none);
    if (!begun)
        co_return false;
    // The node may already have come in while the Start call was awaited; waiting for streamReady
    // then would run into the timeout.
    if (!node_) {
        const auto added = co_await qCoro(this, &MutterSession::streamReady, std::chrono::milliseconds(kStreamWaitMs));
        if (!added)
            co_return false;
    }

    const QVariantList parametersProperty { kCastStream, QStringLiteral("Parameters") };
    const std::optional<QVariantList> parameters
        = co_await call(kCastService, streamPath_, kProperties, QStringLiteral("Get"), parametersProperty);
    if (!parameters || parameters->isEmpty())
        co_return false;
    monitor_ = monitorOf(parameters->first());
    // Set before the warm-up events, which send() would otherwise drop. The monitor has to be
    // known by now as well, since pointerTo() subtracts its origin.
    started_ = true;
    // A key no one notices makes the keyboard, a move the pointer; both are
    // given time to join before anything that matters is sent.
    key(kLeftShift, true);
    key(kLeftShift, false);
    pointerTo(monitor_.center());
    co_await clock_.sleep(kWarmUpMs);
    co_return true;
}

void MutterSession::streamAdded(uint node)
{
    node_ = node;
    Q_EMIT streamReady();
}

void MutterSession::sessionClosed()
{
    // Cleared first so that stop() does not send Stop to a session that Mutter has already ended.
    desktopPath_.clear();
    stop();
    Q_EMIT closed();
}

void MutterSession::pointerTo(QPointF global)
{
    lastPointer_ = global;
    // The stream counts from its monitor's corner: with the monitor at (1920, 0), the global point
    // (2000, 50) is sent as (80, 50).
    const QPointF local = global - monitor_.topLeft();
    send(QStringLiteral("NotifyPointerMotionAbsolute"), { streamPath_, local.x(), local.y() });
}

void MutterSession::button(int button, bool pressed)
{
    send(QStringLiteral("NotifyPointerButton"), { button, pressed });
}

void MutterSession::scroll(int verticalNotches, int horizontalNotches)
{
    // Each axis is an event of its own, and an axis without movement sends none, so a diagonal
    // scroll takes two places in the queue.
    if (verticalNotches != 0)
        send(QStringLiteral("NotifyPointerAxisDiscrete"), { uint(kWheelVertical), verticalNotches });
    if (horizontalNotches != 0)
        send(QStringLiteral("NotifyPointerAxisDiscrete"), { uint(kWheelHorizontal), horizontalNotches });
}

void MutterSession::key(int key, bool pressed)
{
    send(QStringLiteral("NotifyKeyboardKeycode"), { uint(key), pressed });
}

void MutterSession::keysym(quint32 keysym, bool pressed)
{
    send(QStringLiteral("NotifyKeyboardKeysym"), { uint(keysym), pressed });
}

QCoro::Task<> MutterSession::flushed()
{
    // An active gap counts as unfinished even when the queue is empty. If the session stops
    // meanwhile, stop() empties the queue, so the loop still ends, and the check below skips the
    // round trip.
    while (!events_.isEmpty() || gap_->active())
        co_await clock_.sleep(kEventGapMs);
    if (!started_)
        co_return;
    // Mutter answers a connection's calls in order: this answer follows the events'.
    const QVariantList idProperty { kDesktopSession, QStringLiteral("SessionId") };
    co_await call(kDesktopService, desktopPath_, kProperties, QStringLiteral("Get"), idProperty);
}

void MutterSession::send(const QString& method, const QVariantList& arguments)
{
    if (!started_)
        return;
    keepAlive();
    events_.enqueue({ method, arguments });
    // Outside a gap the event goes out at once; inside one, the gap's alarm picks it up. Three
    // events queued together after a pause leave at about 0, 10 and 20 ms.
    if (!gap_->active())
        sendNext();
}

void MutterSession::sendNext()
{
    // An empty queue starts no new gap, so the chain of alarms ends here until send() begins it
    // again. This also covers an alarm that fires after stop().
    if (events_.isEmpty())
        return;
    const auto [method, arguments] = events_.dequeue();
    QDBusMessage message = QDBusMessage::createMethodCall(kDesktopService, desktopPath_, kDesktopSession, method);
    message.setArguments(arguments);
    bus_.asyncCall(message, kCallTimeoutMs);
    gap_->start(kEventGapMs, [this] { sendNext(); });
}

} // namespace platform::gnome
