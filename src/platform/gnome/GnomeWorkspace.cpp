/*
 * Keeps a copy of the running applications that the host's Shell extension reports over D-Bus, and
 * answers from that copy without waiting. The list arrives as the reply to a call, made at the
 * start and whenever the bus name gets a new owner, or with a change signal. Both ways end in
 * take(), which replaces the copy and reports a new front application. Until the first list
 * arrives there are no applications to tell of.
 */
#include "platform/gnome/GnomeWorkspace.h"

#include "config/BuildConfig.h"
#include "core/Spawn.h"
#include "platform/gnome/ShellBus.h"
#include "platform/linux_desktop/ApplicationLookups.h"

#include <QDBusMessage>
#include <QPointer>

#include <algorithm>

#include <QCoroDBus>

namespace platform::gnome {

namespace {

constexpr int kCallTimeoutMs = 1000;

// Reads must follow a(ssbau) exactly, with every begin matched by its end, so callers check the
// signature first. An entry ("a", "A", true, [41, 42]) becomes one focused application with two
// pids.
QList<ShellApplication> applicationsIn(const QDBusArgument& list)
{
    QList<ShellApplication> applications;
    list.beginArray();
    while (!list.atEnd()) {
        ShellApplication application;
        list.beginStructure();
        list >> application.id >> application.name >> application.focused;
        list.beginArray();
        while (!list.atEnd()) {
            uint pid = 0;
            list >> pid;
            application.pids.append(pid);
        }
        list.endArray();
        list.endStructure();
        applications.append(application);
    }
    list.endArray();
    return applications;
}

} // namespace

GnomeWorkspace::GnomeWorkspace(const linux_desktop::InstalledEntries& installed, QDBusConnection bus, QObject* parent)
    : Workspace(parent)
    , installed_(installed)
    , bus_(std::move(bus))
    , watcher_(shellBusName(), bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&motion_, &linux_desktop::MotionPreference::changed, this, &Workspace::reduceMotionChanged);
    bus_.connect(shellBusName(), QString::fromUtf8(config::kShellObjectPath), shellBusName(),
        QStringLiteral("ApplicationsChanged"), this, SLOT(applicationsChanged(QDBusArgument)));
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) {
            // An empty owner means that the name has left the bus. The copy is dropped, which also
            // reports an empty front application if there was one.
            if (owner.isEmpty())
                take({});
            else
                core::spawn(readApplications(), "shell applications");
        });
    // Asked after the signal is connected, so that a change during the call is not missed.
    core::spawn(readApplications(), "shell applications");
}

QCoro::Task<> GnomeWorkspace::readApplications()
{
    // The workspace may be deleted while the call is under way; self is then null and no member is
    // touched.
    const QPointer<GnomeWorkspace> self(this);
    QDBusMessage message = shellCall("Applications");
    message.setAutoStartService(false);
    const QDBusMessage reply = co_await bus_.asyncCall(message, kCallTimeoutMs);
    if (!self || reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(ssbau)"))
        co_return;
    take(applicationsIn(reply.arguments().first().value<QDBusArgument>()));
}

void GnomeWorkspace::applicationsChanged(const QDBusArgument& applications)
{
    if (applications.currentSignature() != QLatin1String("a(ssbau)"))
        return;
    take(applicationsIn(applications));
}

void GnomeWorkspace::take(QList<ShellApplication> applications)
{
    // The id is taken as a string before the list is replaced. If the focus moves from "a" to
    // nothing, the signal carries an empty id; if only other applications changed, none is sent.
    const QString before = frontApplicationId();
    applications_ = std::move(applications);
    const QString after = frontApplicationId();
    if (after != before)
        Q_EMIT frontApplicationChanged(after);
}

// The pointer leads into applications_ and holds only until take() replaces the list.
const ShellApplication* GnomeWorkspace::front() const
{
    for (const ShellApplication& application : applications_) {
        if (application.focused)
            return &application;
    }
    return nullptr;
}

QString GnomeWorkspace::frontApplicationName() const
{
    const ShellApplication* application = front();
    return application ? application->name : QString();
}

QString GnomeWorkspace::frontApplicationId() const
{
    const ShellApplication* application = front();
    return application ? application->id : QString();
}

QList<RunningApplication> GnomeWorkspace::runningApplications() const
{
    QList<RunningApplication> running;
    for (const ShellApplication& application : applications_)
        running.append({ application.name, application.focused });
    return running;
}

bool GnomeWorkspace::askToQuit(const QString& id)
{
    const bool running = std::any_of(applications_.cbegin(), applications_.cend(),
        [&](const ShellApplication& application) { return application.id == id; });
    // An id that is not in the copy is refused without a call to the Shell.
    if (!running)
        return false;
    QDBusMessage message = shellCall("QuitApplication", { id });
    message.setAutoStartService(false);
    // Sent without waiting for a reply, so true means that the request was made, not that the
    // application has quit.
    bus_.send(message);
    return true;
}

QStringList GnomeWorkspace::applicationsOpening(const QUrl& address) const
{
    // The installed entries are searched here, not the running applications.
    return linux_desktop::applicationsOpening(installed_.entries(), address);
}

QImage GnomeWorkspace::genericApplicationIcon() const
{
    return linux_desktop::genericApplicationIcon();
}

QImage GnomeWorkspace::iconForFile(const QString& path) const
{
    return linux_desktop::iconForFile(installed_.entries(), path);
}

} // namespace platform::gnome
