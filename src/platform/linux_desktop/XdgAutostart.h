#pragma once

#include "platform/LoginItem.h"

#include <QString>

namespace platform::linux_desktop {

// Starting at login the freedesktop way: a desktop entry in
// $XDG_CONFIG_HOME/autostart/. An entry that is hidden or switched off for
// GNOME counts as off; turning off removes our entry.
class XdgAutostart final : public LoginItem {
public:
    // `configHome` is $XDG_CONFIG_HOME (or ~/.config); `program` the host to start.
    XdgAutostart(QString configHome, QString program);

    QString entryPath() const;
    bool enabled() const override;
    bool setEnabled(bool on) override;

    // The entry's text for `program`, its path quoted as desktop entries require.
    static QByteArray entryFor(const QString& program);

private:
    QString configHome_;
    QString program_;
};

} // namespace platform::linux_desktop
