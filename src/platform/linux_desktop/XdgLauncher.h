#pragma once

#include "platform/Launcher.h"
#include "platform/linux_desktop/InstalledEntries.h"

namespace platform::linux_desktop {

// Applications are the XDG desktop entries; opening one starts its Exec line
// (no shell); web addresses and folders go to the person's chosen handler.
class XdgLauncher final : public Launcher {
public:
    explicit XdgLauncher(const InstalledEntries& installed);

    QList<InstalledApplication> installed() const override;
    QCoro::Task<bool> open(InstalledApplication application) override;
    QCoro::Task<bool> openNamed(QString name) override;
    QCoro::Task<bool> openAddress(QUrl address) override;
    std::optional<InstalledApplication> defaultBrowser() const override;
    QString loginShell() const override;

private:
    const InstalledEntries& installed_;
};

} // namespace platform::linux_desktop
