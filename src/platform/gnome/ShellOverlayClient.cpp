/*
 * Sends glow and island commands to the Shell over the session bus and keeps the monitor geometry
 * it reports. Drawing commands go out through one helper that waits for no reply, with pictures
 * written first to memory files whose descriptors travel in the message. Geometry flows the other
 * way: a MonitorsChanged signal or a new bus owner starts a query, and its reply updates the two
 * cached rectangles and announces a change. Concealing is the one overlay command whose reply is
 * awaited, because the caller needs the times in it.
 */
#include "platform/gnome/ShellOverlayClient.h"

#include "config/BuildConfig.h"
#include "core/Spawn.h"
#include "platform/gnome/ShellBus.h"

#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QPointer>

#include <QCoroDBus>

#include <sys/mman.h>
#include <unistd.h>

namespace platform::gnome {

namespace {

QString layerName(GlowLayer layer)
{
    switch (layer) {
    case GlowLayer::calm:
        return QStringLiteral("calm");
    case GlowLayer::thinking:
        return QStringLiteral("thinking");
    case GlowLayer::done:
        return QStringLiteral("done");
    case GlowLayer::error:
        return QStringLiteral("error");
    case GlowLayer::flash:
        return QStringLiteral("flash");
    }
    // Reached only for a value that none of the cases names; the result is then a null string.
    return {};
}

// The picture's premultiplied BGRA rows, packed, in a memory file read from
// its start (written without moving the offset the receiver shares);
// nothing when the file cannot be made.
std::optional<QDBusUnixFileDescriptor> memoryFile(const QImage& picture)
{
    // This format has four bytes per pixel, which the size and the row check below rely on.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int fd = memfd_create("vantoro-overlay", MFD_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const qsizetype size = qsizetype(pixels.width()) * pixels.height() * 4;
    // The file has no room for row padding, so an image whose rows are longer than width times
    // four is refused. A picture 10 wide and 4 high must have rows of 40 bytes and gives 160 bytes
    // in all.
    bool written = pixels.bytesPerLine() == pixels.width() * 4;
    for (qsizetype done = 0; written && done < size;) {
        // A write may take only part of the bytes, so the loop resumes at the count already
        // written. An error or a write of nothing ends it and the picture is given up.
        const ssize_t n = ::pwrite(fd, pixels.constBits() + done, size_t(size - done), off_t(done));
        written = n > 0;
        done += n;
    }
    std::optional<QDBusUnixFileDescriptor> file;
    // The wrapper duplicates the descriptor, so the original is closed below whether or not the
    // write succeeded.
    if (written)
        file = QDBusUnixFileDescriptor(fd);
    ::close(fd);
    return file;
}

QVariantList rectangle(const QRectF& r)
{
    // The four numbers form one list inside one variant, so a rectangle takes a single place among
    // the call's arguments. Returned bare, they would become four separate arguments.
    return { QVariant::fromValue(QList<double> { r.x(), r.y(), r.width(), r.height() }) };
}

} // namespace

ShellOverlayClient::ShellOverlayClient(QDBusConnection bus, QObject* parent)
    : ShellOverlays(parent)
    , bus_(std::move(bus))
    , watcher_(shellBusName(), bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    // Qt can only marshal a list of descriptors once its type is registered, so this must come
    // before the first glow layer is sent.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    const QString path = QString::fromUtf8(config::kShellObjectPath);
    bus_.connect(shellBusName(), path, shellBusName(), QStringLiteral("IslandClicked"), this,
        SLOT(onIslandClicked(double, double)));
    bus_.connect(
        shellBusName(), path, shellBusName(), QStringLiteral("MonitorsChanged"), this, SLOT(onMonitorsChanged()));
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) {
            // Losing the owner keeps the last known geometry.
            if (owner.isEmpty())
                return;
            // A Shell that has just taken the name may have other monitors than the cached ones.
            // The query is asynchronous, so listeners to the signal below may still see the old
            // rectangles until the reply arrives.
            onMonitorsChanged();
            Q_EMIT shellAppeared();
        });
}

void ShellOverlayClient::send(const char* method, const QVariantList& arguments)
{
    QDBusMessage message = shellCall(method, arguments);
    // Without this the bus could try to launch a service for a name nobody owns; a command for an
    // absent extension is simply lost.
    message.setAutoStartService(false);
    bus_.send(message);
}

void ShellOverlayClient::setGlowLayer(GlowLayer layer, const QList<Strip>& strips, double ratio)
{
    QList<int> rectangles;
    QList<QDBusUnixFileDescriptor> files;
    for (const Strip& strip : strips) {
        // One strip that cannot be stored abandons the whole layer before anything is sent, so the
        // Shell does not get an incomplete set.
        const std::optional<QDBusUnixFileDescriptor> file = memoryFile(strip.pixels);
        if (!file)
            return;
        // Each strip adds four integers here and one descriptor below, so strip i has its
        // rectangle at index 4 * i and its file at index i. Width and height are those of the
        // pixels, since the receiver needs them to read the packed rows.
        rectangles << strip.device.x() << strip.device.y() << strip.pixels.width() << strip.pixels.height();
        files.append(*file);
    }
    send("GlowLayer", { layerName(layer), ratio, QVariant::fromValue(rectangles), QVariant::fromValue(files) });
}

void ShellOverlayClient::placeGlow(const QRectF& frame)
{
    send("GlowPlace", { frame.x(), frame.y(), frame.width(), frame.height() });
}

void ShellOverlayClient::fadeGlow(double alpha, double seconds)
{
    send("GlowFade", { alpha, seconds });
}

void ShellOverlayClient::setGlowMood(GlowLayer mood, bool reduceMotion)
{
    send("GlowMode", { layerName(mood), reduceMotion });
}

void ShellOverlayClient::boostGlow()
{
    send("GlowBoost");
}

void ShellOverlayClient::flashGlow()
{
    send("GlowFlash");
}

void ShellOverlayClient::rippleGlow(const QPointF& at)
{
    send("GlowRipple", { at.x(), at.y() });
}

void ShellOverlayClient::showIsland(const QImage& picture, const QRectF& frame, const QRectF& clickable)
{
    const std::optional<QDBusUnixFileDescriptor> file = memoryFile(picture);
    if (!file)
        return;
    // The joined lists make five arguments: descriptor, width, height, frame and clickable area.
    send("IslandShow",
        QVariantList { QVariant::fromValue(*file), picture.width(), picture.height() } + rectangle(frame)
            + rectangle(clickable));
}

void ShellOverlayClient::hideIsland()
{
    send("IslandHide");
}

QCoro::Task<std::optional<ShellOverlayClient::Concealed>> ShellOverlayClient::conceal(bool untilReveal)
{
    QDBusMessage message = shellCall("Conceal", { untilReveal });
    message.setAutoStartService(false);
    const QDBusMessage reply = co_await bus_.asyncCall(message, kCallTimeoutMs);
    // The signature promises exactly two signed 64-bit integers, which makes reading both
    // positions below valid. An error or a timeout ends here too.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("xx"))
        co_return std::nullopt;
    const qint64 hiddenAt = reply.arguments().at(0).toLongLong();
    const qint64 backAt = reply.arguments().at(1).toLongLong();
    // The Shell's times are multiplied by 1000 to reach the nanoseconds callers expect, so 5000000
    // becomes 5000000000. A hiding time of zero means that no overlay was on screen.
    co_return Concealed { hiddenAt != 0, hiddenAt * 1000, backAt * 1000 };
}

void ShellOverlayClient::reveal()
{
    send("Reveal");
}

void ShellOverlayClient::onIslandClicked(double x, double y)
{
    Q_EMIT islandClicked(QPointF(x, y));
}

void ShellOverlayClient::onMonitorsChanged()
{
    core::spawn(readMonitor(), "shell monitor");
}

QCoro::Task<> ShellOverlayClient::readMonitor()
{
    // The client may be gone by the time the reply arrives; the reply is then dropped.
    const QPointer<ShellOverlayClient> self(this);
    QDBusMessage message = shellCall("Monitor");
    message.setAutoStartService(false);
    const QDBusMessage reply = co_await bus_.asyncCall(message, kCallTimeoutMs);
    if (self)
        takeMonitor(reply);
}

void ShellOverlayClient::readMonitorNow()
{
    QDBusMessage message = shellCall("Monitor");
    message.setAutoStartService(false);
    // Blocks the calling thread until the reply or the timeout, for at most two seconds.
    const QDBusMessage reply = bus_.call(message, QDBus::Block, kCallTimeoutMs);
    // A failed call is tried once more without blocking. A reply of the wrong shape is not
    // retried, as takeMonitor ignores it.
    if (reply.type() == QDBusMessage::ReplyMessage)
        takeMonitor(reply);
    else
        core::spawn(readMonitor(), "shell monitor");
}

void ShellOverlayClient::takeMonitor(const QDBusMessage& reply)
{
    // An unusable reply leaves the last known rectangles in place.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("(iiii)(iiii)"))
        return;
    const QRect frame = shellRectangle(reply.arguments().at(0).value<QDBusArgument>());
    const QRect workArea = shellRectangle(reply.arguments().at(1).value<QDBusArgument>());
    // Several triggers can bring the same answer, and listeners hear only of real changes.
    if (frame == frame_ && workArea == workArea_)
        return;
    // Both rectangles are stored before the signal, so a listener that reads them gets a matching
    // pair.
    frame_ = frame;
    workArea_ = workArea;
    Q_EMIT screensChanged();
}

} // namespace platform::gnome
