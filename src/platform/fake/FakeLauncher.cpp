/*
 * Notes each launch request under a prefix for its kind and returns a preset result, starting
 * nothing.
 */
#include "platform/fake/FakeLauncher.h"

namespace platform::fake {

QCoro::Task<bool> FakeLauncher::open(InstalledApplication application)
{
    opened.append(QStringLiteral("app:") + application.name);
    co_return opens;
}

QCoro::Task<bool> FakeLauncher::openNamed(QString name)
{
    // Has its own result, false by default, unlike the other two.
    opened.append(QStringLiteral("named:") + name);
    co_return opensNamed;
}

QCoro::Task<bool> FakeLauncher::openAddress(QUrl address)
{
    opened.append(QStringLiteral("address:") + address.toString());
    co_return opens;
}

} // namespace platform::fake
