#include "platform/linux_desktop/Backlight.h"

#include "platform/linux_desktop/SysfsFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::linux_desktop {

namespace {

constexpr double kBacklightTimeoutSeconds = 5;

int preference(const QString& type)
{
    static const QStringList order { QStringLiteral("firmware"), QStringLiteral("platform"), QStringLiteral("raw") };
    const int rank = int(order.indexOf(type));
    return rank < 0 ? int(order.size()) : rank;
}

} // namespace

Backlight::Backlight(QString root, ProgramRunner run)
    : root_(std::move(root))
    , run_(std::move(run))
{
}

std::optional<QString> Backlight::chooseDevice(const QString& root)
{
    std::optional<QString> best;
    int bestRank = 0;
    const QStringList devices = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& device : devices) {
        const QString folder = root + QLatin1Char('/') + device;
        if (!readSysfsNumber(folder + QStringLiteral("/max_brightness")).value_or(0))
            continue;
        const int rank = preference(readSysfsText(folder + QStringLiteral("/type")));
        if (!best || rank < bestRank) {
            best = device;
            bestRank = rank;
        }
    }
    return best;
}

QCoro::Task<bool> Backlight::step(bool up)
{
    const std::optional<QString> device = chooseDevice(root_);
    if (!device)
        co_return false;
    const QString folder = root_ + QLatin1Char('/') + *device;
    const std::optional<qint64> current = readSysfsNumber(folder + QStringLiteral("/brightness"));
    const std::optional<qint64> top = readSysfsNumber(folder + QStringLiteral("/max_brightness"));
    if (!current || !top)
        co_return false;
    // A device with fewer than 16 levels still moves one level a press.
    const double press = std::max(1.0, *top / 16.0);
    const qint64 target = std::clamp(qint64(std::round(*current + (up ? press : -press))), qint64(0), *top);
    if (target == *current)
        co_return true;
    const bool written = co_await write(*device, int(target));
    co_return written;
}

std::optional<int> Backlight::levels() const
{
    const std::optional<QString> device = chooseDevice(root_);
    if (!device)
        return std::nullopt;
    const std::optional<qint64> top
        = readSysfsNumber(root_ + QLatin1Char('/') + *device + QStringLiteral("/max_brightness"));
    if (!top || *top <= 0 || *top > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*top);
}

QCoro::Task<bool> Backlight::set(int level)
{
    const std::optional<QString> device = chooseDevice(root_);
    const std::optional<int> top = levels();
    if (!device || !top)
        co_return false;
    const bool written = co_await write(*device, std::clamp(level, 0, *top));
    co_return written;
}

QCoro::Task<bool> Backlight::write(const QString& device, int value)
{
    if (writeSysfsText(root_ + QLatin1Char('/') + device + QStringLiteral("/brightness"), QString::number(value)))
        co_return true;
    const QStringList call { QStringLiteral("--system"), QStringLiteral("--print-reply"),
        QStringLiteral("--dest=org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session.SetBrightness"), QStringLiteral("string:backlight"),
        QStringLiteral("string:") + device, QStringLiteral("uint32:") + QString::number(value) };
    const ShellResult result = co_await run_(QStringLiteral("dbus-send"), call, kBacklightTimeoutSeconds);
    co_return result.status == 0;
}

} // namespace platform::linux_desktop
