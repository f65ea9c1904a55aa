// Renders the setup window in each state, the About box, the status menu and
// the tray icon on light and dark panels, offscreen, to PNG files.
#include "app/Tray.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakePermissions.h"
#include "ui/art/TrayIcon.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/setup/Setup.h"
#include "ui/setup/SetupWidget.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>

#include <cstdio>

namespace {

using platform::AccessibilityAccess;
using platform::ScreenAccess;

void save(const QPixmap& picture, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!picture.save(path))
        std::fprintf(stderr, "vantoro-render: could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void renderSetup(const QDir& folder, const QString& name, bool accessibility, AccessibilityAccess why, bool screen,
    ScreenAccess screenWhy, platform::OverlayAccess overlays = platform::OverlayAccess::notNeeded)
{
    core::VirtualClock clock;
    platform::fake::FakePermissions permissions;
    permissions.accessibility = accessibility;
    permissions.accessibilityMissing = why;
    permissions.screen = screen;
    permissions.screenMissing = screenWhy;
    permissions.overlays = overlays;
    ui::Setup setup(clock, permissions, nullptr, nullptr);
    ui::SetupWidget window(setup);
    window.show();
    QCoreApplication::processEvents();
    save(window.grab(), folder, name);
}

void renderTrayIcon(const QDir& folder)
{
    // Two panels, light and dark, with the icon at the sizes trays use.
    QPixmap panels(200, 80);
    QPainter painter(&panels);
    painter.fillRect(0, 0, 200, 40, QColor(0xf2, 0xf2, 0xf2));
    painter.fillRect(0, 40, 200, 40, QColor(0x1e, 0x1e, 0x1e));
    const QIcon icon = ui::trayIcon();
    int x = 8;
    for (int size : { 16, 22, 24, 32 }) {
        painter.drawPixmap(x, 20 - size / 2, icon.pixmap(size));
        painter.drawPixmap(x, 60 - size / 2, icon.pixmap(size));
        x += size + 14;
    }
    painter.end();
    save(panels, folder, QStringLiteral("tray-icon"));
}

void renderMenu(const QDir& folder)
{
    app::Tray tray({ [] { return app::StatusMenuState { true, true, false, true, true }; }, [](app::MenuAction) {} });
    tray.rebuild();
    tray.menu().ensurePolished();
    tray.menu().adjustSize();
    save(tray.menu().grab(), folder, QStringLiteral("menu"));
}

void renderAbout(const QDir& folder)
{
    ui::AboutBox about;
    QMessageBox& box = about.box();
    box.ensurePolished();
    box.adjustSize();
    save(box.grab(), folder, QStringLiteral("about"));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("Usage: vantoro-render FOLDER\nWrites the setup window in each state, the menu and the tray "
                   "icon as PNG files into FOLDER.\n",
            stderr);
        return 2;
    }
    const QDir folder(arguments[1]);
    QDir().mkpath(folder.path());
    renderSetup(folder, QStringLiteral("setup-missing"), false, AccessibilityAccess::toolkitOff, false,
        ScreenAccess::grabFails);
    renderSetup(folder, QStringLiteral("setup-no-bus-wayland"), false, AccessibilityAccess::noBus, false,
        ScreenAccess::otherSession);
    renderSetup(folder, QStringLiteral("setup-screen-missing"), true, AccessibilityAccess::toolkitOff, false,
        ScreenAccess::otherSession);
    renderSetup(
        folder, QStringLiteral("setup-ready"), true, AccessibilityAccess::toolkitOff, true, ScreenAccess::grabFails);
    renderSetup(folder, QStringLiteral("setup-gnome-extension-off"), false, AccessibilityAccess::toolkitOff, true,
        ScreenAccess::grabFails, platform::OverlayAccess::extensionOff);
    renderSetup(folder, QStringLiteral("setup-gnome-extension-missing"), true, AccessibilityAccess::toolkitOff, true,
        ScreenAccess::grabFails, platform::OverlayAccess::extensionMissing);
    renderMenu(folder);
    renderAbout(folder);
    renderTrayIcon(folder);
    return 0;
}
