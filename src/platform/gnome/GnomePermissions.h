#pragma once

#include "platform/gnome/MutterSession.h"
#include "platform/linux_desktop/SessionPermissions.h"

#include <QDBusConnection>
#include <QVariantMap>

#include <optional>

namespace platform::gnome {

// What GNOME Shell says of the host's extension (GetExtensionInfo); nothing
// when the Shell did not answer.
OverlayAccess overlayAccessFrom(const std::optional<QVariantMap>& extensionInfo);

// The screen: the compositor's screen cast runs for us. The overlays: GNOME
// Shell has loaded the host's extension and it is on. The screen is known to
// work once a session has started; only the first check starts one.
class GnomePermissions final : public linux_desktop::SessionPermissions {
public:
    static constexpr int kCallTimeoutMs = 2000;
    // A session started only to learn that it can be ends this soon, so that
    // GNOME's sharing indicator merely blinks.
    static constexpr int kProbeSessionMs = 1000;

    explicit GnomePermissions(MutterSession& session, QDBusConnection bus = QDBusConnection::sessionBus());

    void turnOnOverlays() override;

protected:
    QCoro::Task<ScreenAccess> checkScreen() override;
    QCoro::Task<OverlayAccess> checkOverlays() override;

private:
    QCoro::Task<> turnOn();

    MutterSession& session_;
    QDBusConnection bus_;
};

} // namespace platform::gnome
