#pragma once

#include "platform/linux_desktop/ProgramRunner.h"

namespace platform::linux_desktop {

// Media players on the session bus (MPRIS), driven with dbus-send.
class MprisPlayers {
public:
    explicit MprisPlayers(ProgramRunner run);

    // Sends "PlayPause", "Next" or "Previous" to the player the person hears:
    // the first one playing, else the first one there is. False without a player.
    QCoro::Task<bool> send(QString method);

    // The players' bus names in a ListNames reply, in its order.
    static QStringList parsePlayers(const QString& output);
    // The text of a string variant in a Get reply ("Playing").
    static QString parseString(const QString& output);

private:
    QCoro::Task<ShellResult> dbusSend(QStringList arguments);
    QCoro::Task<std::optional<QString>> chosenPlayer();

    ProgramRunner run_;
};

} // namespace platform::linux_desktop
