#include "platform/linux_desktop/PowerSupplyReport.h"

#include "platform/linux_desktop/SysfsFile.h"

#include <QDir>
#include <QHash>

#include <cmath>
#include <optional>

namespace platform::linux_desktop {

namespace {

// "Not charging" is a battery held below full on mains power: neither charging nor running on it.
QString stateWords(const QString& status)
{
    static const QHash<QString, QString> words {
        { QStringLiteral("Discharging"), QStringLiteral("discharging") },
        { QStringLiteral("Charging"), QStringLiteral("charging") },
        { QStringLiteral("Full"), QStringLiteral("charged") },
        { QStringLiteral("Not charging"), QStringLiteral("AC attached") },
    };
    return words.value(status);
}

// The charge in percent: the kernel's own figure, else energy or charge now over full.
std::optional<qint64> charge(const QString& folder)
{
    if (const std::optional<qint64> capacity = readSysfsNumber(folder + QStringLiteral("/capacity")))
        return capacity;
    for (const QString& kind : { QStringLiteral("energy"), QStringLiteral("charge") }) {
        const std::optional<qint64> now = readSysfsNumber(folder + QLatin1Char('/') + kind + QStringLiteral("_now"));
        const std::optional<qint64> full = readSysfsNumber(folder + QLatin1Char('/') + kind + QStringLiteral("_full"));
        if (now && full && *full > 0)
            return qint64(std::round(100.0 * *now / *full));
    }
    return std::nullopt;
}

} // namespace

QString powerSupplyReport(const QString& root)
{
    QStringList lines;
    const QStringList supplies = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& supply : supplies) {
        const QString folder = root + QLatin1Char('/') + supply;
        if (readSysfsText(folder + QStringLiteral("/type")) != QLatin1String("Battery")
            || readSysfsText(folder + QStringLiteral("/scope")) == QLatin1String("Device")
            || readSysfsText(folder + QStringLiteral("/present")) == QLatin1String("0"))
            continue;
        const std::optional<qint64> percent = charge(folder);
        if (!percent)
            continue;
        // No device names: the sentence is read from the words of the whole report.
        QString line = QString::number(*percent) + QLatin1Char('%');
        const QString state = stateWords(readSysfsText(folder + QStringLiteral("/status")));
        if (!state.isEmpty())
            line += QStringLiteral("; ") + state;
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace platform::linux_desktop
