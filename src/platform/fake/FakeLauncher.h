#pragma once

#include "platform/Launcher.h"

namespace platform::fake {

// Installed applications from a list; opening records what was asked and
// succeeds unless told otherwise.
class FakeLauncher final : public Launcher {
public:
    QList<InstalledApplication> installed() const override { return applications; }
    QCoro::Task<bool> open(InstalledApplication application) override;
    QCoro::Task<bool> openNamed(QString name) override;
    QCoro::Task<bool> openAddress(QUrl address) override;
    std::optional<InstalledApplication> defaultBrowser() const override { return browser; }
    QString loginShell() const override { return shell; }

    QList<InstalledApplication> applications;
    std::optional<InstalledApplication> browser;
    QString shell = QStringLiteral("/bin/sh");
    bool opens = true;
    bool opensNamed = false;
    QStringList opened; // "app:<name>", "named:<name>", "address:<url>"
};

} // namespace platform::fake
