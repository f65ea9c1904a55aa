/*
 * Builds the host's real widgets from fixed inputs and grabs each one into an image, so no picture
 * depends on the computer it runs on. renderAll() walks a table of permission states and a list of
 * confirmation texts, then adds the About box, the menu and the tray icon. Each widget is a local
 * that dies after its grab, so only the images outlive the call. A QApplication has to exist
 * first, because widgets and pixmaps are created here.
 */
#include "WindowScenes.h"

#include "app/Tray.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakePermissions.h"
#include "ui/art/TrayIcon.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/setup/Setup.h"
#include "ui/setup/SetupWidget.h"

#include <QCoreApplication>
#include <QPainter>

namespace windowscenes {

namespace {

using platform::AccessibilityAccess;
using platform::OverlayAccess;
using platform::ScreenAccess;

// The reason fields are positional and get a value even when their flag is true: setup-ready
// carries toolkitOff and grabFails beside two granted flags. Only overlays has a default, which
// four of the six states rely on.
struct SetupState {
    QString name;
    bool accessibility;
    AccessibilityAccess why;
    bool screen;
    ScreenAccess screenWhy;
    OverlayAccess overlays = OverlayAccess::notNeeded;
};

QImage setupWindow(const SetupState& state)
{
    // Declaration order matters: the window is destroyed first, then setup, then the permissions
    // and clock they were built on.
    core::VirtualClock clock;
    platform::fake::FakePermissions permissions;
    permissions.accessibility = state.accessibility;
    permissions.accessibilityMissing = state.why;
    permissions.screen = state.screen;
    permissions.screenMissing = state.screenWhy;
    permissions.overlays = state.overlays;
    ui::Setup setup(clock, permissions, nullptr, nullptr);
    ui::SetupWidget window(setup);
    window.show();
    // show() leaves layout and paint work queued as events, and no event loop runs here, so the
    // queue is worked off before the grab.
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

QImage trayIcon()
{
    // Two panels, light and dark, with the icon at the sizes trays use.
    QImage panels(200, 80, QImage::Format_ARGB32);
    QPainter painter(&panels);
    painter.fillRect(0, 0, 200, 40, QColor(0xf2, 0xf2, 0xf2));
    painter.fillRect(0, 40, 200, 40, QColor(0x1e, 0x1e, 0x1e));
    const QIcon icon = ui::trayIcon();
    int x = 8;
    // Each size is centred on its panel, at y 20 and y 60: the 22 pixel icon starts at 9 and at
    // 49. The left edges fall at 8, 38, 74 and 112, so the last icon ends at 144 of 200.
    for (int size : { 16, 22, 24, 32 }) {
        painter.drawPixmap(x, 20 - size / 2, icon.pixmap(size));
        painter.drawPixmap(x, 60 - size / 2, icon.pixmap(size));
        x += size + 14;
    }
    return panels;
}

QImage menu()
{
    // The state callback returns fixed flags and the action callback does nothing, so the menu can
    // be built without a running host.
    app::Tray tray({ [] { return app::StatusMenuState { true, true, false, true, true }; }, [](app::MenuAction) {} });
    tray.rebuild();
    tray.menu().ensurePolished();
    tray.menu().adjustSize();
    return tray.menu().grab().toImage();
}

QImage shown(QWidget& window)
{
    // Polishing applies the style, which can change fonts and margins, so it comes before the size
    // is computed.
    window.ensurePolished();
    window.adjustSize();
    return window.grab().toImage();
}

// The confirmations with the texts the host gives them.
QList<std::pair<QString, agent::ConfirmRequest>> confirmations()
{
    // The third value is the command to display, or nullopt when there is none. The doubled
    // backslash makes the dialog show a literal \n instead of breaking the line.
    return {
        { QStringLiteral("command"),
            { QStringLiteral("Run this in Terminal?"), QStringLiteral("To see which system this computer runs."),
                QStringLiteral("uname -a"), QStringLiteral("Run"), QStringLiteral("Don't Run"), true } },
        { QStringLiteral("long-command"),
            { QStringLiteral("Run this in Terminal?"), QStringLiteral("To find the largest files in your home folder."),
                QStringLiteral("find ~ -type f -size +100M -printf '%s %p\\n' 2>/dev/null | sort -rn | head -20 "
                               "&& du -sh ~/Downloads ~/Videos ~/Pictures ~/Documents ~/.cache "
                               "&& df -h --output=source,size,used,avail,pcent,target -x tmpfs -x devtmpfs"),
                QStringLiteral("Run"), QStringLiteral("Don't Run"), true } },
        { QStringLiteral("press"),
            { QStringLiteral("Press Delete account now?"), QStringLiteral("Vantoro is about to press this button."),
                std::nullopt, QStringLiteral("Press"), QStringLiteral("Don't Press"), true } },
        { QStringLiteral("pairing"),
            { QStringLiteral("Connect Vantoro at https://app.vantoro.example?"),
                QStringLiteral("It will be able to see your screen and use your computer when you ask it to."),
                std::nullopt, QStringLiteral("Connect"), QStringLiteral("Don't Allow"), true } },
        { QStringLiteral("port-taken"),
            { QStringLiteral("Vantoro can't connect"),
                QStringLiteral("Another program on this computer is using its connection (port 47615), so Vantoro in "
                               "your browser can't reach it. Quit that program, then quit and reopen Vantoro."),
                std::nullopt, QStringLiteral("OK"), QStringLiteral("Close"), false } },
    };
}

} // namespace

// The names also serve as file names, so they must stay unique or one picture would overwrite
// another.
QList<Rendering> renderAll()
{
    QList<Rendering> all;
    const SetupState states[] = {
        { QStringLiteral("setup-missing"), false, AccessibilityAccess::toolkitOff, false, ScreenAccess::grabFails },
        { QStringLiteral("setup-no-bus-wayland"), false, AccessibilityAccess::noBus, false,
            ScreenAccess::otherSession },
        { QStringLiteral("setup-screen-missing"), true, AccessibilityAccess::toolkitOff, false,
            ScreenAccess::otherSession },
        { QStringLiteral("setup-ready"), true, AccessibilityAccess::toolkitOff, true, ScreenAccess::grabFails },
        { QStringLiteral("setup-gnome-extension-off"), false, AccessibilityAccess::toolkitOff, true,
            ScreenAccess::grabFails, OverlayAccess::extensionOff },
        { QStringLiteral("setup-gnome-extension-missing"), true, AccessibilityAccess::toolkitOff, true,
            ScreenAccess::grabFails, OverlayAccess::extensionMissing },
    };
    for (const SetupState& state : states)
        all.append({ state.name, setupWindow(state) });
    for (const auto& [name, request] : confirmations()) {
        ui::ConfirmDialog dialog(request);
        all.append({ QStringLiteral("dialog-") + name, shown(dialog.window()) });
    }
    ui::AboutBox about;
    all.append({ QStringLiteral("about"), shown(about.window()) });
    all.append({ QStringLiteral("menu"), menu() });
    all.append({ QStringLiteral("tray-icon"), trayIcon() });
    return all;
}

} // namespace windowscenes
