/*
 * Steers media players by running dbus-send and reading its printed replies. send() first has
 * chosenPlayer() list the bus names and ask the players for their status, then addresses the
 * method to the one chosen. No choice is kept, so each call asks again.
 */
#include "platform/linux_desktop/MprisPlayers.h"

#include <QRegularExpression>

namespace platform::linux_desktop {

namespace {

constexpr double kMprisTimeoutSeconds = 5;
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");

} // namespace

MprisPlayers::MprisPlayers(ProgramRunner run)
    : run_(std::move(run))
{
}

QStringList MprisPlayers::parsePlayers(const QString& output)
{
    // Matches lines such as string "org.mpris.MediaPlayer2.vlc" and captures the name alone.
    // Unique names like ":1.42" and other services are skipped.
    static const QRegularExpression player(QStringLiteral("string \"(org\\.mpris\\.MediaPlayer2\\.[^\"]+)\""));
    QStringList players;
    for (const QRegularExpressionMatch& match : player.globalMatch(output))
        players.append(match.captured(1));
    return players;
}

QString MprisPlayers::parseString(const QString& output)
{
    static const QRegularExpression text(QStringLiteral("variant\\s+string \"([^\"]*)\""));
    // Without a match the capture is empty, so an unexpected reply looks like an empty string.
    return text.match(output).captured(1);
}

QCoro::Task<ShellResult> MprisPlayers::dbusSend(QStringList arguments)
{
    // Waiting for the reply is what makes a missing player an error.
    QStringList command { QStringLiteral("--session"), QStringLiteral("--print-reply") };
    command += arguments;
    ShellResult result = co_await run_(QStringLiteral("dbus-send"), command, kMprisTimeoutSeconds);
    co_return result;
}

// Players are asked one at a time, each within its own limit, so silent players add up to the
// wait. With A paused and B playing the answer is B; with both paused it is A.
QCoro::Task<std::optional<QString>> MprisPlayers::chosenPlayer()
{
    const QStringList listNames { QStringLiteral("--dest=org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.ListNames") };
    const ShellResult names = co_await dbusSend(listNames);
    if (names.status != 0)
        co_return std::nullopt;
    const QStringList players = parsePlayers(names.output);
    for (const QString& player : players) {
        const QStringList status { QStringLiteral("--dest=") + player, kPlayerPath,
            QStringLiteral("org.freedesktop.DBus.Properties.Get"),
            QStringLiteral("string:org.mpris.MediaPlayer2.Player"), QStringLiteral("string:PlaybackStatus") };
        const ShellResult playback = co_await dbusSend(status);
        // A player that fails to answer is passed over here but can still be the fallback if it is
        // first in the list.
        if (playback.status == 0 && parseString(playback.output) == QLatin1String("Playing"))
            co_return player;
    }
    if (players.isEmpty())
        co_return std::nullopt;
    co_return players.first();
}

QCoro::Task<bool> MprisPlayers::send(QString method)
{
    const std::optional<QString> player = co_await chosenPlayer();
    if (!player)
        co_return false;
    // The method name is appended as it is: "Next" becomes org.mpris.MediaPlayer2.Player.Next.
    const QStringList call { QStringLiteral("--dest=") + *player, kPlayerPath,
        QStringLiteral("org.mpris.MediaPlayer2.Player.") + method };
    const ShellResult result = co_await dbusSend(call);
    co_return result.status == 0;
}

} // namespace platform::linux_desktop
