/*
 * Finds out whether the screen can be captured and whether the host's Shell extension is on, and
 * can switch that extension on. The screen answer comes from the Mutter session; the overlay
 * answer is a D-Bus reply that overlayAccessFrom turns into an access value. Switching on runs as
 * a detached coroutine that makes its calls one after the other and then refreshes, so the
 * resulting state is asked for and not assumed.
 */
#include "platform/gnome/GnomePermissions.h"

#include "config/BuildConfig.h"
#include "core/Spawn.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <QCoroDBus>

namespace platform::gnome {

namespace {

const QString kShell = QStringLiteral("org.gnome.Shell");
const QString kExtensionsPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensions = QStringLiteral("org.gnome.Shell.Extensions");

// GNOME Shell's ExtensionState numbers.
constexpr int kEnabled = 1;
constexpr int kDisabled = 2;
constexpr int kError = 3;
constexpr int kOutOfDate = 4;
constexpr int kInitialized = 6;

QDBusMessage extensionsCall(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kShell, kExtensionsPath, interface, method);
    message.setArguments(arguments);
    // With no Shell on the bus the call fails instead of making the bus start one.
    message.setAutoStartService(false);
    return message;
}

} // namespace

OverlayAccess overlayAccessFrom(const std::optional<QVariantMap>& extensionInfo)
{
    if (!extensionInfo || !extensionInfo->contains(QStringLiteral("state")))
        return OverlayAccess::extensionMissing;
    bool number = false;
    const int state = int(extensionInfo->value(QStringLiteral("state")).toDouble(&number));
    if (!number)
        return OverlayAccess::extensionMissing;
    switch (state) {
    case kEnabled:
        return OverlayAccess::granted;
    case kDisabled:
    case kInitialized:
        return OverlayAccess::extensionOff;
    case kError:
    case kOutOfDate:
        return OverlayAccess::extensionFailed;
    default:
        return OverlayAccess::extensionMissing;
    }
}

GnomePermissions::GnomePermissions(MutterSession& session, QDBusConnection bus)
    : SessionPermissions(ScreenAccess::grabFails, OverlayAccess::extensionMissing)
    , session_(session)
    , bus_(std::move(bus))
{
    // Called from the body, when session_ and bus_ are set, because the checks of this class use
    // both.
    refreshIfOld();
}

QCoro::Task<ScreenAccess> GnomePermissions::checkScreen()
{
    // A remembered monitor is enough, so no further session is started just to find out.
    if (session_.started() || !session_.monitor().isEmpty())
        co_return ScreenAccess::granted;
    const bool started = co_await session_.ensureStarted(kProbeSessionMs);
    co_return started ? ScreenAccess::granted : ScreenAccess::grabFails;
}

QCoro::Task<OverlayAccess> GnomePermissions::checkOverlays()
{
    const QVariantList uuid { QString::fromUtf8(config::kShellExtensionUuid) };
    const QDBusMessage reply = co_await bus_.asyncCall(
        extensionsCall(kExtensions, QStringLiteral("GetExtensionInfo"), uuid), kCallTimeoutMs);
    // An error or a reply of another shape counts as no answer. The signature also guarantees the
    // argument that first() takes below.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sv}"))
        co_return overlayAccessFrom(std::nullopt);
    co_return overlayAccessFrom(qdbus_cast<QVariantMap>(reply.arguments().first()));
}

void GnomePermissions::turnOnOverlays()
{
    core::spawn(turnOn(), "extension switch");
}

QCoro::Task<> GnomePermissions::turnOn()
{
    // This object may be destroyed during a wait. The coroutine holds its own share of the flag
    // and can read it afterwards without touching a member.
    const std::shared_ptr<bool> alive = this->alive();
    // Extensions switched off as a whole keep ours off too.
    const QVariantList everyExtension { kExtensions, QStringLiteral("UserExtensionsEnabled"),
        QVariant::fromValue(QDBusVariant(true)) };
    // The reply is not looked at: if this fails, the extension itself is still switched on below.
    co_await bus_.asyncCall(
        extensionsCall(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"), everyExtension),
        kCallTimeoutMs);
    if (!*alive)
        co_return;
    const QVariantList uuid { QString::fromUtf8(config::kShellExtensionUuid) };
    co_await bus_.asyncCall(extensionsCall(kExtensions, QStringLiteral("EnableExtension"), uuid), kCallTimeoutMs);
    if (!*alive)
        co_return;
    co_await refresh();
}

} // namespace platform::gnome
