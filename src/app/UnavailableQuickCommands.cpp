/*
 * Answers every quick command without asking the desktop anything: both coroutines finish without
 * suspending, so the caller gets its empty optional with no wait.
 */
#include "app/UnavailableQuickCommands.h"

#include <QJsonArray>

namespace app {

QJsonObject UnavailableQuickCommands::inventory()
{
    return QJsonObject { { QStringLiteral("apps"), QJsonArray() } };
}

QCoro::Task<std::optional<QString>> UnavailableQuickCommands::system(QString, std::optional<int>, QString)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<OpenedApp>> UnavailableQuickCommands::openApp(QString)
{
    co_return std::nullopt;
}

} // namespace app
