/*
 * Picks the running application that best fits a name, in two passes over a list from which our
 * own process has been removed.
 */
#include "sys/QuitTarget.h"

namespace sys {

std::optional<platform::SystemApplication> quitTarget(
    const QList<platform::SystemApplication>& running, const QString& name, qint64 ownPid)
{
    QList<platform::SystemApplication> others;
    for (const platform::SystemApplication& application : running) {
        if (!application.pids.contains(ownPid))
            others.append(application);
    }
    // A full pass of its own, so that "Player" wins over an earlier "Media Player".
    for (const platform::SystemApplication& application : others) {
        if (application.name.toLower() == name)
            return application;
    }
    // The leading space keeps to whole words: "player" fits "Media Player" but not "Mediaplayer".
    const QString lastWords = QLatin1Char(' ') + name;
    for (const platform::SystemApplication& application : others) {
        if (application.name.toLower().endsWith(lastWords))
            return application;
    }
    return std::nullopt;
}

} // namespace sys
