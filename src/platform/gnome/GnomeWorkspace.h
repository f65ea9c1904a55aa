#pragma once

#include "platform/Workspace.h"
#include "platform/linux_desktop/InstalledEntries.h"
#include "platform/linux_desktop/MotionPreference.h"

#include <QCoroTask>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace platform::gnome {

// An application as GNOME Shell lists it.
struct ShellApplication {
    QString id; // the desktop entry's id without ".desktop"
    QString name;
    bool focused = false;
    QList<qint64> pids;
    bool operator==(const ShellApplication&) const = default;
};

// The desktop as GNOME Shell shows it, through the host's extension: the
// running applications and the focused one, as the Shell last told them (a
// Wayland client cannot ask the compositor). Without the extension nothing
// runs and nothing is in front.
class GnomeWorkspace final : public Workspace {
    Q_OBJECT
public:
    GnomeWorkspace(const linux_desktop::InstalledEntries& installed,
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    QString frontApplicationName() const override;
    QList<RunningApplication> runningApplications() const override;
    QString frontApplicationId() const override;
    QStringList applicationsOpening(const QUrl& address) const override;
    bool reduceMotion() const override { return motion_.reduce(); }
    QImage genericApplicationIcon() const override;
    QImage iconForFile(const QString& path) const override;

    // As the Shell last told them.
    const QList<ShellApplication>& applications() const { return applications_; }
    // Asks the Shell to have the application quit; false when it is not running.
    bool askToQuit(const QString& id);

private Q_SLOTS:
    void applicationsChanged(const QDBusArgument& applications);

private:
    QCoro::Task<> readApplications();
    void take(QList<ShellApplication> applications);
    const ShellApplication* front() const;

    const linux_desktop::InstalledEntries& installed_;
    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    linux_desktop::MotionPreference motion_;
    QList<ShellApplication> applications_;
};

} // namespace platform::gnome
