/*
 * Turns a power report into one spoken sentence. The first percentage found supplies the number,
 * and a search for state words supplies the optional ending. A report without a percentage is
 * taken to mean there is no battery.
 */
#include "sys/BatterySentence.h"

#include "core/PersonWords.h"

#include <QRegularExpression>

namespace sys {

namespace {

// The first word found wins: "discharging" also contains "charging".
QString statePhrase(const QString& report)
{
    if (report.contains(QLatin1String("discharging")))
        return QStringLiteral("and running on battery");
    if (report.contains(QLatin1String("charged")))
        return QStringLiteral("and full");
    if (report.contains(QLatin1String("charging")))
        return QStringLiteral("and charging");
    // An unknown state is no error: the sentence then gives the percentage alone.
    return QString();
}

} // namespace

QString batterySentence(const QString& report)
{
    static const QRegularExpression charge(QStringLiteral("\\d+%"));
    const QRegularExpressionMatch match = charge.match(report);
    if (!match.hasMatch())
        return core::words::forPerson(QStringLiteral("This %computer has no battery."));
    // Drops the percent sign, since the sentence says the word: "85%; charging" becomes "Battery
    // is at 85 percent and charging."
    const QString percent = match.captured().chopped(1);
    const QString state = statePhrase(report);
    if (state.isEmpty())
        return QStringLiteral("Battery is at %1 percent.").arg(percent);
    return QStringLiteral("Battery is at %1 percent %2.").arg(percent, state);
}

} // namespace sys
