/*
 * Writes each input event as one line of text into script instead of posting it, so a test can
 * compare whole sequences. The helpers turn points, modifiers, buttons and text into a fixed form,
 * and record() puts the time in front. A line reads like "250 press left 1 700,450 [cmd]", where
 * 250 is the milliseconds since the poster was built.
 */
#include "platform/fake/RecordingPoster.h"

#include "platform/input/Input.h"

#include <QLocale>

#include <array>

namespace platform::fake {

namespace {

QString point(QPointF at)
{
    // Shortest exact form, so that a test sees a point that is off by rounding.
    const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    return number(at.x()) + QLatin1Char(',') + number(at.y());
}

// The order comes from the table, not the caller: shift and command together give "[cmd+shift]",
// and no flags give "[]".
QString flagsText(ModifierFlags flags)
{
    static constexpr std::array<std::pair<ModifierFlags, const char*>, 4> names { {
        { Input::command, "cmd" },
        { Input::shift, "shift" },
        { Input::option, "opt" },
        { Input::control, "ctrl" },
    } };
    QStringList held;
    for (const auto& [flag, name] : names) {
        if (flags & flag)
            held.append(QString::fromLatin1(name));
        // Clears the bits already named, so that whatever is left after the loop has no name here.
        flags &= ~flag;
    }
    // Unnamed bits are shown in hexadecimal rather than lost, so an unexpected flag makes a
    // comparison fail.
    if (flags)
        held.append(QStringLiteral("0x%1").arg(flags, 0, 16));
    return QStringLiteral("[%1]").arg(held.join(QLatin1Char('+')));
}

// Brings its own leading space, so the callers' formats have none before it. Absent flags add
// nothing to the line, which keeps them apart from flags given as zero, shown as " []".
QString flagsText(std::optional<ModifierFlags> flags)
{
    return flags ? QLatin1Char(' ') + flagsText(*flags) : QString();
}

QString buttonText(MouseButton button)
{
    switch (button) {
    case MouseButton::left:
        return QStringLiteral("left");
    case MouseButton::right:
        return QStringLiteral("right");
    case MouseButton::middle:
        return QStringLiteral("middle");
    }
    // Reached only by a value outside the three named buttons.
    return QString();
}

QString quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; done later, this would double the ones that the next replacements add.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    escaped.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

// Takes the clock's time at once, so the clock must already be usable here.
RecordingPoster::RecordingPoster(const core::Clock& clock)
    : clock_(clock)
    , start_(clock.now())
{
}

void RecordingPoster::record(const QString& event)
{
    // The clock counts in seconds: 0.25 after the start becomes 250. Rounding keeps a
    // floating-point difference just below a whole millisecond from losing one.
    script.append(QString::number(qRound64((clock_.now() - start_) * 1000)) + QLatin1Char(' ') + event);
}

void RecordingPoster::movePointer(QPointF to, ModifierFlags flags)
{
    record(QStringLiteral("move %1 %2").arg(point(to), flagsText(flags)));
}

void RecordingPoster::pressButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags)
{
    record(QStringLiteral("press %1 %2 %3%4").arg(buttonText(button)).arg(clickState).arg(point(at), flagsText(flags)));
}

void RecordingPoster::releaseButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags)
{
    record(
        QStringLiteral("release %1 %2 %3%4").arg(buttonText(button)).arg(clickState).arg(point(at), flagsText(flags)));
}

void RecordingPoster::dragPointer(QPointF to, ModifierFlags flags)
{
    record(QStringLiteral("drag %1 %2").arg(point(to), flagsText(flags)));
}

void RecordingPoster::scroll(int verticalLines, int horizontalLines)
{
    record(QStringLiteral("scroll %1,%2").arg(verticalLines).arg(horizontalLines));
}

void RecordingPoster::keyDown(quint16 code, ModifierFlags flags)
{
    record(QStringLiteral("key down %1 %2").arg(code).arg(flagsText(flags)));
}

void RecordingPoster::keyUp(quint16 code, ModifierFlags flags)
{
    record(QStringLiteral("key up %1 %2").arg(code).arg(flagsText(flags)));
}

void RecordingPoster::textDown(const QString& character, ModifierFlags flags)
{
    // Both values go in through one arg call, which does not search inserted text for
    // placeholders; with chained calls, a typed "%2" would be replaced by the flags.
    record(QStringLiteral("text down %1 %2").arg(quoted(character), flagsText(flags)));
}

void RecordingPoster::textUp(const QString& character, ModifierFlags flags)
{
    record(QStringLiteral("text up %1 %2").arg(quoted(character), flagsText(flags)));
}

void RecordingPoster::prepareText(const QString& text)
{
    record(QStringLiteral("prepare %1").arg(quoted(text)));
}

void RecordingPoster::finishText()
{
    record(QStringLiteral("finish"));
}

} // namespace platform::fake
