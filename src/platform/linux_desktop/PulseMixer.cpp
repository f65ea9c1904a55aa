/*
 * Reads and changes the default output's volume and mute state by running pactl and parsing its
 * text. Volumes are handled in raw units, where kFullVolume is 100 percent; percent() converts for
 * callers, while step() stays in raw units. No state is cached, so changes made by other programs
 * are seen at the next call.
 */
#include "platform/linux_desktop/PulseMixer.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::linux_desktop {

namespace {

// The sound server resolves this name on each call, so commands follow a change of default output.
const QString kSink = QStringLiteral("@DEFAULT_SINK@");
constexpr double kPactlTimeoutSeconds = 5;

} // namespace

PulseMixer::PulseMixer(ProgramRunner run)
    : run_(std::move(run))
{
}

// env sets the variable for pactl alone, leaving this process's locale untouched.
QCoro::Task<ShellResult> PulseMixer::pactl(QStringList arguments)
{
    // pactl translates its words ("Mute: yes"); the C locale keeps them readable.
    QStringList command { QStringLiteral("LC_ALL=C"), QStringLiteral("pactl") };
    command += arguments;
    ShellResult result = co_await run_(QStringLiteral("env"), command, kPactlTimeoutSeconds);
    co_return result;
}

std::optional<int> PulseMixer::parseVolume(const QString& output)
{
    // "Volume: front-left: 32768 /  50% / -18.06 dB,   front-right: ..."
    static const QRegularExpression channel(QStringLiteral(":\\s*(\\d+)\\s*/\\s*\\d+%"));
    // The loudest channel stands for the whole output: 32768 on the left and 16384 on the right
    // give 32768. Without a readable channel the result stays empty, which differs from a volume
    // of 0.
    std::optional<int> loudest;
    for (const QRegularExpressionMatch& match : channel.globalMatch(output)) {
        bool ok = false;
        const int raw = match.captured(1).toInt(&ok);
        if (ok)
            loudest = std::max(loudest.value_or(0), raw);
    }
    return loudest;
}

std::optional<bool> PulseMixer::parseMute(const QString& output)
{
    const QString answer = output.trimmed();
    if (answer == QLatin1String("Mute: yes"))
        return true;
    if (answer == QLatin1String("Mute: no"))
        return false;
    // Other text is reported as unknown, not as unmuted.
    return std::nullopt;
}

QCoro::Task<std::optional<int>> PulseMixer::volume()
{
    const QStringList arguments { QStringLiteral("get-sink-volume"), kSink };
    const ShellResult result = co_await pactl(arguments);
    co_return result.status == 0 ? parseVolume(result.output) : std::nullopt;
}

QCoro::Task<std::optional<int>> PulseMixer::percent()
{
    const std::optional<int> raw = co_await volume();
    if (!raw)
        co_return std::nullopt;
    // Half of kFullVolume gives 50; amplified volumes give more than 100.
    co_return int(std::round(*raw * 100.0 / kFullVolume));
}

// The number is sent unclamped, so its range is the caller's to keep.
QCoro::Task<bool> PulseMixer::setPercent(int percent)
{
    const QStringList arguments { QStringLiteral("set-sink-volume"), kSink,
        QString::number(percent) + QLatin1Char('%') };
    const ShellResult result = co_await pactl(arguments);
    co_return result.status == 0;
}

QCoro::Task<bool> PulseMixer::step(bool up)
{
    const std::optional<int> raw = co_await volume();
    if (!raw)
        co_return false;
    // Sixteen presses cover silence to full. From just below full a press up lands exactly on
    // kFullVolume, and near the bottom a press down stops at 0.
    constexpr int press = kFullVolume / 16;
    // Above 100 percent (amplified) a press up leaves the volume where it is, as at the top.
    const int target = up ? std::max(*raw, std::min(*raw + press, kFullVolume)) : std::max(*raw - press, 0);
    // At either end there is nothing to change, so the press counts as done without a second pactl
    // run.
    if (target == *raw)
        co_return true;
    const QStringList arguments { QStringLiteral("set-sink-volume"), kSink, QString::number(target) };
    const ShellResult result = co_await pactl(arguments);
    co_return result.status == 0;
}

QCoro::Task<std::optional<bool>> PulseMixer::muted()
{
    const QStringList arguments { QStringLiteral("get-sink-mute"), kSink };
    const ShellResult result = co_await pactl(arguments);
    co_return result.status == 0 ? parseMute(result.output) : std::nullopt;
}

QCoro::Task<bool> PulseMixer::setMuted(bool muted)
{
    // The wanted state is sent, not a toggle, so repeating a call does no harm.
    const QStringList arguments { QStringLiteral("set-sink-mute"), kSink,
        muted ? QStringLiteral("1") : QStringLiteral("0") };
    const ShellResult result = co_await pactl(arguments);
    co_return result.status == 0;
}

} // namespace platform::linux_desktop
