#pragma once

#include "platform/Workspace.h"
#include "platform/linux_desktop/InstalledEntries.h"
#include "platform/linux_desktop/MotionPreference.h"
#include "platform/x11/WindowApplication.h"

#include <memory>

class QSocketNotifier;

namespace platform::x11 {

// The desktop as an X11 session shows it: applications are the window
// manager's clients (EWMH), named by their desktop entries; the front one is
// the active window, watched through property changes on the root window.
class X11Workspace final : public Workspace {
    Q_OBJECT
public:
    X11Workspace(XcbConnection& x, const linux_desktop::InstalledEntries& installed, QObject* parent = nullptr);
    ~X11Workspace() override;

    QString frontApplicationName() const override;
    QList<RunningApplication> runningApplications() const override;
    QString frontApplicationId() const override;
    QStringList applicationsOpening(const QUrl& address) const override;
    bool reduceMotion() const override { return motion_.reduce(); }
    QImage genericApplicationIcon() const override;
    QImage iconForFile(const QString& path) const override;

protected:
    // The watching starts with the first listener: the socket notifier needs
    // the application's event loop, which the platform is made before.
    void connectNotify(const QMetaMethod& signal) override;

private:
    std::optional<WindowApplication> front() const;
    void readWatcher();

    XcbConnection& x_;
    // A connection of its own that only listens, so no query eats its events.
    std::unique_ptr<XcbConnection> watcher_;
    QSocketNotifier* notifier_ = nullptr;
    QString frontId_;
    const linux_desktop::InstalledEntries& installed_;
    linux_desktop::MotionPreference motion_;
};

} // namespace platform::x11
