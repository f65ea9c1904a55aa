#include "app/Relaunch.h"

#include <QCoreApplication>
#include <QProcess>

namespace app {

void relaunch(const std::function<void()>& releaseInstance, const QStringList& options)
{
    if (releaseInstance)
        releaseInstance();
    // The program comes in as $0 and the options as "$@": nothing is parsed by the shell.
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$0\" \"$@\""),
        QCoreApplication::applicationFilePath() };
    arguments += options;
    QProcess::startDetached(QStringLiteral("/bin/sh"), arguments);
    QCoreApplication::quit();
}

} // namespace app
