#include "TestRegistry.h"
#include "platform/gnome/GnomePlatform.h"
#include "platform/gnome/ShellWindows.h"

#include <QtTest>

// The extension installed but off, as after installing the host: the setup
// window's button switches it on through GNOME Shell, and the Shell starts
// answering for it.
class ExtensionOffWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePersonSwitchesItOn()
    {
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = platform::gnome::GnomePlatform::open();
        QVERIFY(desktop);
        platform::Permissions& permissions = desktop->permissions();
        QTRY_COMPARE_WITH_TIMEOUT(permissions.overlayAccess(), platform::OverlayAccess::extensionOff, 10000);
        platform::gnome::ShellWindows shell;
        QVERIFY(!QCoro::waitFor(shell.pointer()));

        permissions.turnOnOverlays();
        QTRY_COMPARE_WITH_TIMEOUT(permissions.overlayAccess(), platform::OverlayAccess::granted, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QCoro::waitFor(shell.pointer()).has_value(), 5000);
        // The overlays learn the screen from the Shell as soon as it answers.
        const platform::ShellOverlays* overlays = std::get<platform::ShellOverlays*>(desktop->overlayHost());
        QTRY_COMPARE_WITH_TIMEOUT(overlays->primaryFrame(), QRect(0, 0, 1920, 1080), 5000);
    }
};

VANTORO_TEST(ExtensionOffWaylandTest, QCoreApplication)
#include "extension_off_wayland_test.moc"
