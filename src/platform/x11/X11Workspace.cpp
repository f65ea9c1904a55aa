/*
 * Describes running applications by reading the window manager's clients anew at each call and
 * matching them to the installed entries. Changes of the front application take another path: a
 * second connection hears of property changes on the root window, its socket wakes readWatcher(),
 * and the main connection is then asked who is in front.
 */
#include "platform/x11/X11Workspace.h"

#include "platform/linux_desktop/ApplicationLookups.h"
#include "platform/x11/TopLevelWindows.h"

#include <QMetaMethod>
#include <QSocketNotifier>

#include <algorithm>

namespace platform::x11 {

X11Workspace::X11Workspace(XcbConnection& x, const linux_desktop::InstalledEntries& installed, QObject* parent)
    : Workspace(parent)
    , x_(x)
    , installed_(installed)
{
    connect(&motion_, &linux_desktop::MotionPreference::changed, this, &Workspace::reduceMotionChanged);
}

X11Workspace::~X11Workspace() = default;

// watcher_ also marks that watching has begun, so later listeners change nothing. If the
// connection fails to open it stays null, and the next listener tries again.
void X11Workspace::connectNotify(const QMetaMethod& signal)
{
    if (signal != QMetaMethod::fromSignal(&Workspace::frontApplicationChanged) || watcher_)
        return;
    watcher_ = XcbConnection::open();
    if (!watcher_)
        return;
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // X keeps an event mask for each client, so this leaves the window manager's own choice on the
    // root alone.
    xcb_change_window_attributes(watcher_->get(), watcher_->root(), XCB_CW_EVENT_MASK, &events);
    // No reply is awaited here, so without the flush the request could stay in the buffer and no
    // event would come.
    xcb_flush(watcher_->get());
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(watcher_->get()), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Workspace::readWatcher);
    // Gives the first event something to compare with, so an unchanged front application is not
    // announced as new.
    frontId_ = frontApplicationId();
}

void X11Workspace::readWatcher()
{
    bool activeChanged = false;
    const xcb_atom_t active = watcher_->atom("_NET_ACTIVE_WINDOW");
    // One wake-up may bring several events into xcb's queue, and those left there would not make
    // the socket readable again. So the queue is emptied, and three changes in one batch cost one
    // query below.
    while (xcb_generic_event_t* event = xcb_poll_for_event(watcher_->get())) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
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
    // Switching between two windows of one application changes the active window but not the id,
    // and is not announced.
    const QString id = frontApplicationId();
    if (id == frontId_)
        return;
    frontId_ = id;
    Q_EMIT frontApplicationChanged(id);
}

// Empty when the connection is broken, no client is active or the window matches no application;
// the name and id then become empty strings.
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
        // Windows are merged by application name: two editor windows and a terminal give two
        // entries, in the order first met. The front mark goes by name too, so it does not matter
        // which of the editor's windows is active.
        const bool known = std::any_of(result.cbegin(), result.cend(),
            [&](const RunningApplication& running) { return running.name == application->name; });
        if (!known)
            result.append({ application->name, application->name == frontName });
    }
    return result;
}

QStringList X11Workspace::applicationsOpening(const QUrl& address) const
{
    return linux_desktop::applicationsOpening(installed_.entries(), address);
}

QImage X11Workspace::genericApplicationIcon() const
{
    return linux_desktop::genericApplicationIcon();
}

QImage X11Workspace::iconForFile(const QString& path) const
{
    return linux_desktop::iconForFile(installed_.entries(), path);
}

} // namespace platform::x11
