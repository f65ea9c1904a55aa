/*
 * Plays clicks, drags, scrolls, text and key combinations as events on the poster, with waits on
 * the clock between them. Typing goes through the text one character at a time and hands Return
 * and Tab to the key press routine. Before each character it compares the window that would
 * receive it with the one it started in. Text events are bracketed by a prepare and a finish call,
 * which the early exits inside a run also reach.
 */
#include "platform/input/Input.h"

#include "core/Text.h"

#include <QRandomGenerator>

namespace platform {

namespace {

constexpr int kBeforePressMs = 60;
constexpr int kClickStepMs = 18;
constexpr int kDragSteps = 6;
constexpr int kDragStepMs = 25;
constexpr int kBeforeDropMs = 40;
// Larger scroll requests are cut to this many lines.
constexpr int kLongestScroll = 50;
constexpr int kModifierSettleMs = 15;
constexpr int kTypedKeyHoldMs = 30;
constexpr int kShortestTypingPauseMs = 15;
constexpr int kLongestTypingPauseMs = 40;
constexpr quint16 kReturnCode = 36;
constexpr quint16 kTabCode = 48;

// A key pressed in place of a character while typing, or none.
std::optional<quint16> pressedKeyFor(const QString& character)
{
    // A CR+LF pair is one user-perceived character that ends a line like
    // either half alone: one Return, not a text event.
    if (character == QStringLiteral("\n") || character == QStringLiteral("\r") || character == QStringLiteral("\r\n"))
        return kReturnCode;
    if (character == QStringLiteral("\t"))
        return kTabCode;
    return std::nullopt;
}

// Backspace, Escape, Delete and the other control characters would be typed
// as those keys on most keyboards, deleting or cancelling instead of writing.
bool isControlCharacter(const QString& character)
{
    // A CR+LF pair has two code units and so does not count here.
    return character.size() == 1 && character.at(0).category() == QChar::Other_Control;
}

} // namespace

Input::Input(core::Clock& clock, EventPoster& poster, KeyboardLayout& layout, Random random)
    : clock_(clock)
    , poster_(poster)
    , layoutCodes_(layout)
    , random_(std::move(random))
{
}

int Input::uniform(int lowest, int highest)
{
    // The upper bound of the generator is exclusive, hence the added one.
    return QRandomGenerator::global()->bounded(lowest, highest + 1);
}

QCoro::Task<> Input::click(QPointF at, Button button, int count, ModifierFlags flags)
{
    poster_.movePointer(at, flags);
    co_await clock_.sleep(kBeforePressMs);
    // A count of zero or less still makes one click. A count of 2 posts press and release with
    // state 1, then again with state 2, which marks a double click.
    const int clicks = qMax(count, 1);
    for (int state = 1; state <= clicks; ++state) {
        poster_.pressButton(button, at, state, flags);
        co_await clock_.sleep(kClickStepMs);
        poster_.releaseButton(button, at, state, flags);
        co_await clock_.sleep(kClickStepMs);
    }
}

// The pointer moves in six equal steps: from x 0 to x 60 it passes 10, 20, 30, 40 and 50 before
// landing on 60. The intermediate moves and the wait before the drop give the target time to
// follow the drag.
QCoro::Task<> Input::drag(QPointF from, QPointF to, ModifierFlags flags)
{
    poster_.movePointer(from, flags);
    co_await clock_.sleep(kBeforePressMs);
    poster_.pressButton(Button::left, from, 1, std::nullopt);
    for (int step = 1; step <= kDragSteps; ++step) {
        co_await clock_.sleep(kDragStepMs);
        // The last step lands on `to` itself, free of rounding.
        const QPointF point = step == kDragSteps ? to : from + (to - from) * step / kDragSteps;
        poster_.dragPointer(point, flags);
    }
    co_await clock_.sleep(kBeforeDropMs);
    poster_.releaseButton(Button::left, to, 1, std::nullopt);
}

QCoro::Task<> Input::scroll(QPointF at, QString direction, int amount)
{
    poster_.movePointer(at, 0);
    co_await clock_.sleep(kBeforePressMs);
    // An amount of 0 scrolls one line and 80 scrolls 50; the direction alone decides the sign.
    const int lines = qBound(1, amount, kLongestScroll);
    if (direction == QStringLiteral("up"))
        poster_.scroll(lines, 0);
    else if (direction == QStringLiteral("down"))
        poster_.scroll(-lines, 0);
    else if (direction == QStringLiteral("left"))
        poster_.scroll(0, lines);
    else
        poster_.scroll(0, -lines);
}

QCoro::Task<Input::Typing> Input::type(
    QString text, std::function<bool()> shouldStop, std::function<void(const QString&)> typed)
{
    poster_.prepareText(text);
    Typing outcome;
    QString& done = outcome.typed;
    // Earlier events, such as a click into a field, may still be moving the focus, so the starting
    // window is read only after they have taken effect.
    co_await poster_.settled();
    std::optional<quint64> target = poster_.keyTarget();
    // Return and Tab may move the focus themselves: the window they lead to is ours.
    bool ourKeyMoved = false;
    for (const QString& character : core::text::characters(text)) {
        if (shouldStop())
            break;
        // Without a known starting window there is nothing to compare, and typing goes on
        // unwatched.
        if (target) {
            if (ourKeyMoved)
                co_await poster_.settled();
            const std::optional<quint64> now = poster_.keyTarget();
            // After our own Return or Tab the current window becomes the new reference. If it
            // cannot be told, the checks end for the rest of the run.
            if (ourKeyMoved)
                target = now;
            else if (now != target) {
                outcome.focusMoved = true;
                break;
            }
        }
        ourKeyMoved = false;
        // A skipped character is neither reported nor added to the typed text.
        if (isControlCharacter(character) && !pressedKeyFor(character))
            continue;
        if (const std::optional<quint16> code = pressedKeyFor(character)) {
            Combo key;
            key.code = code;
            // This combination is not marked printable, so the press does not watch the focus
            // itself.
            co_await press(key, kTypedKeyHoldMs);
            ourKeyMoved = true;
        } else {
            // Cleared flags: modifiers the person holds must not change the text.
            poster_.textDown(character, 0);
            poster_.textUp(character, 0);
        }
        done += character;
        if (typed)
            typed(done);
        const int pause = random_(kShortestTypingPauseMs, kLongestTypingPauseMs);
        co_await clock_.sleep(pause);
    }
    poster_.finishText();
    co_return outcome;
}

QCoro::Task<bool> Input::press(Combo combo, int holdMs, core::StopSignal* stop)
{
    // Nobody raises this signal; it lets the waits below work the same when the caller gave none.
    core::StopSignal never;
    core::StopSignal& until = stop ? *stop : never;
    // Held text repeats into whichever window has the focus: watch it while held.
    const bool watchFocus = combo.printable && holdMs > core::StopSignal::kLookEveryMs;
    if (watchFocus)
        co_await poster_.settled();
    const std::optional<quint64> target = watchFocus ? poster_.keyTarget() : std::nullopt;
    bool focusMoved = false;
    std::function<bool()> moved;
    // The assignment is intended: it records for the return value why the wait ended. The captured
    // locals live in the coroutine's frame, which outlasts the waits.
    if (target)
        moved = [&] { return focusMoved = poster_.keyTarget() != target; };
    const bool typesText = !combo.code && combo.char_;
    if (typesText)
        poster_.prepareText(*combo.char_);
    for (const ModifierKey& key : modCodes) {
        // The whole set of flags goes with each modifier, not only those already down.
        if (combo.flags & key.flag)
            poster_.keyDown(key.code, combo.flags);
    }
    co_await clock_.sleep(kModifierSettleMs);
    if (combo.code) {
        poster_.keyDown(*combo.code, combo.flags);
        // The wait ends after the hold time, on a stop or on a focus change; in each case the key
        // is released next.
        co_await until.pause(clock_, holdMs, moved);
        poster_.keyUp(*combo.code, combo.flags);
    } else if (typesText) {
        poster_.textDown(*combo.char_, combo.flags);
        co_await until.pause(clock_, holdMs, moved);
        poster_.textUp(*combo.char_, combo.flags);
    } else {
        // For modifiers alone, the hold time applies to them.
        co_await until.pause(clock_, holdMs, moved);
    }
    co_await clock_.sleep(kModifierSettleMs);
    for (const ModifierKey& key : modCodes) {
        if (combo.flags & key.flag)
            poster_.keyUp(key.code, 0);
    }
    if (typesText)
        poster_.finishText();
    co_return !focusMoved;
}

} // namespace platform
