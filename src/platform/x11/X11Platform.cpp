/*
 * Builds the platform from a shared connection and the overlays, or not at all. The system backend
 * knows nothing of X here: it gets closures for grabbing the screen, listing applications and
 * quitting them.
 */
#include "platform/x11/X11Platform.h"

#include "platform/x11/ApplicationWindows.h"

namespace platform::x11 {

namespace {

// The closures hold references, so the connection, the screen and the entries must outlive the
// setup and whatever keeps it.
linux_desktop::LinuxSystemSetup systemSetup(
    XcbConnection& x, X11Screen& screen, const linux_desktop::InstalledEntries& installed)
{
    linux_desktop::LinuxSystemSetup setup;
    setup.grabScreen = [&x, &screen]() -> QCoro::Task<QImage> {
        const QList<DisplayInfo> displays = screen.displays();
        if (displays.isEmpty() || x.broken())
            co_return QImage();
        // Asks for the first display at its own size with no window excluded; a failed grab
        // becomes a null image.
        const QSize full = displays.first().bounds.size().toSize();
        const std::optional<QImage> picture = co_await screen.grab(displays.first(), full, {});
        co_return picture.value_or(QImage());
    };
    setup.applications = [&x, &installed] { return applicationsOfWindows(x, installed.entries()); };
    setup.quit = [&x, &installed](const SystemApplication& application) {
        return closeApplicationWindows(x, installed.entries(), application);
    };
    return setup;
}

} // namespace

std::unique_ptr<X11Platform> X11Platform::open()
{
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    std::unique_ptr<X11Overlays> overlays = X11Overlays::open();
    // When just one of the two opened, its pointer closes it again on return.
    if (!x || !overlays)
        return nullptr;
    return std::unique_ptr<X11Platform>(new X11Platform(std::move(x), std::move(overlays)));
}

// The initialisers dereference x_, so callers must pass an open connection, as open() does.
X11Platform::X11Platform(std::unique_ptr<XcbConnection> x, std::unique_ptr<X11Overlays> overlays)
    : x_(std::move(x))
    , screen_(*x_)
    , capture_(screen_)
    , permissions_(*x_, linux_desktop::SessionKind::fromEnvironment())
    , workspace_(*x_, installed_)
    , poster_(*x_)
    , layout_(*x_)
    , accessibility_(*x_, installed_)
    , launcher_(installed_)
    , system_(systemSetup(*x_, screen_, installed_))
    , overlays_(std::move(overlays))
{
}

} // namespace platform::x11
