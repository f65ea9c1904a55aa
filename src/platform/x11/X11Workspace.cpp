#include "platform/x11/X11Workspace.h"

#include "platform/x11/TopLevelWindows.h"

#include <QDir>
#include <QIcon>
#include <QMetaMethod>
#include <QMimeDatabase>
#include <QSocketNotifier>
#include <QUrl>

#include <algorithm>

namespace platform::x11 {

namespace {

// Applications come and go rarely; reading every entry per question would
// cost milliseconds on each status message.
constexpr qint64 kInstalledFreshMs = 10000;
constexpr int kIconSize = 64;

} // namespace

X11Workspace::X11Workspace(XcbConnection& x, const linux_desktop::InstalledEntries& installed, QObject* parent)
    : Workspace(parent)
    , x_(x)
    , installed_(installed)
{
    connect(&motion_, &linux_desktop::MotionPreference::changed, this, &Workspace::reduceMotionChanged);
}

X11Workspace::~X11Workspace() = default;

void X11Workspace::connectNotify(const QMetaMethod& signal)
{
    if (signal != QMetaMethod::fromSignal(&Workspace::frontApplicationChanged) || watcher_)
        return;
    watcher_ = XcbConnection::open();
    if (!watcher_)
        return;
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(watcher_->get(), watcher_->root(), XCB_CW_EVENT_MASK, &events);
    xcb_flush(watcher_->get());
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(watcher_->get()), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Workspace::readWatcher);
    frontId_ = frontApplicationId();
}

void X11Workspace::readWatcher()
{
    bool activeChanged = false;
    const xcb_atom_t active = watcher_->atom("_NET_ACTIVE_WINDOW");
    while (xcb_generic_event_t* event = xcb_poll_for_event(watcher_->get())) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == active)
            activeChanged = true;
        std::free(event);
    }
    if (watcher_->broken()) {
        // The server is gone; a notifier on a closed socket would fire forever.
        notifier_->setEnabled(false);
        return;
    }
    if (!activeChanged)
        return;
    const QString id = frontApplicationId();
    if (id == frontId_)
        return;
    frontId_ = id;
    Q_EMIT frontApplicationChanged(id);
}

std::optional<WindowApplication> X11Workspace::front() const
{
    if (x_.broken())
        return std::nullopt;
    const std::optional<ClientWindow> window = frontClient(x_);
    if (!window)
        return std::nullopt;
    return applicationOf(x_, window->window, installed_.entries());
}

QString X11Workspace::frontApplicationName() const
{
    const std::optional<WindowApplication> application = front();
    return application ? application->name : QString();
}

QString X11Workspace::frontApplicationId() const
{
    const std::optional<WindowApplication> application = front();
    return application ? application->id : QString();
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    QList<RunningApplication> result;
    if (x_.broken())
        return result;
    const QList<xcb_window_t> windows = clientWindows(x_);
    const QString frontName = frontApplicationName();
    for (const xcb_window_t window : std::as_const(windows)) {
        const std::optional<WindowApplication> application = applicationOf(x_, window, installed_.entries());
        if (!application)
            continue;
        const bool known = std::any_of(result.cbegin(), result.cend(),
            [&](const RunningApplication& running) { return running.name == application->name; });
        if (!known)
            result.append({ application->name, application->name == frontName });
    }
    return result;
}

QStringList X11Workspace::applicationsOpening(const QUrl& address) const
{
    const QString handler = QStringLiteral("x-scheme-handler/") + address.scheme().toLower();
    QStringList ids;
    for (const linux_desktop::DesktopEntry& entry : installed_.entries()) {
        if (!entry.mimeTypes.contains(handler))
            continue;
        QString id = entry.id;
        if (id.endsWith(QLatin1String(".desktop")))
            id.chop(8);
        ids.append(id);
    }
    return ids;
}

QImage X11Workspace::genericApplicationIcon() const
{
    return QIcon::fromTheme(QStringLiteral("application-x-executable")).pixmap(kIconSize).toImage();
}

QImage X11Workspace::iconForFile(const QString& path) const
{
    // An application is opened through its desktop entry, which names its own icon.
    const QList<linux_desktop::DesktopEntry>& entries = installed_.entries();
    const auto entry = std::find_if(entries.cbegin(), entries.cend(),
        [&](const linux_desktop::DesktopEntry& installed) { return installed.path == path; });
    if (entry != entries.cend() && !entry->icon.isEmpty()) {
        const QIcon icon = QDir::isAbsolutePath(entry->icon) ? QIcon(entry->icon) : QIcon::fromTheme(entry->icon);
        if (!icon.isNull())
            return icon.pixmap(kIconSize).toImage();
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        return genericApplicationIcon();
    return icon.pixmap(kIconSize).toImage();
}

} // namespace platform::x11
