#pragma once

#include "core/Clock.h"
#include "core/StopSignal.h"
#include "platform/input/EventPoster.h"
#include "platform/input/LayoutCodes.h"

#include <QCoroTask>
#include <QHash>

#include <array>
#include <functional>

namespace platform {

// The assistant's hands: clicks, drags, scrolls, typed text and key
// combinations, as sequences of events with the pauses a person would leave
// between them. A started gesture always completes: a button pressed is
// released, a modifier held is let go.
class Input {
public:
    using Button = MouseButton;

    static constexpr ModifierFlags command = 0x100000;
    static constexpr ModifierFlags shift = 0x20000;
    static constexpr ModifierFlags option = 0x80000;
    static constexpr ModifierFlags control = 0x40000;

    struct ModifierKey {
        ModifierFlags flag;
        quint16 code;
    };
    // Modifiers go down and come up in this order.
    static constexpr std::array<ModifierKey, 4> modCodes { {
        { command, 55 },
        { shift, 56 },
        { option, 58 },
        { control, 59 },
    } };

    // A parsed key combination.
    struct Combo {
        ModifierFlags flags = 0;
        // The main key; none for a character typed without a key, or for modifiers alone.
        std::optional<quint16> code;
        // Typed as text when there is no code.
        std::optional<QString> char_;
        // Would put text into a text field.
        bool printable = false;
        // As it was given.
        QString label;
    };

    // A whole number from `lowest` to `highest`, both included.
    using Random = std::function<int(int lowest, int highest)>;

    Input(core::Clock& clock, EventPoster& poster, KeyboardLayout& layout, Random random = uniform);

    // Lower-case key names to key codes (US key positions).
    static const QHash<QString, quint16>& codes();
    // The flag of a modifier name in any case ("cmd", "ctrl", "alt", "shift", ...).
    static std::optional<ModifierFlags> modifier(const QString& name);
    // Text such as "cmd+shift+t"; nothing when it names no key combination.
    std::optional<Combo> parse(const QString& text);
    // The key that types the character on the current layout with no modifier.
    std::optional<quint16> layoutCode(const QString& character);

    QCoro::Task<> click(QPointF at, Button button, int count, ModifierFlags flags);
    // With the left button.
    QCoro::Task<> drag(QPointF from, QPointF to, ModifierFlags flags);
    // "up", "down", "left", anything else scrolls right; amount in lines.
    QCoro::Task<> scroll(QPointF at, QString direction, int amount);
    // How a run of typing ended.
    struct Typing {
        QString typed;
        // The focus went to another window, not through a key we pressed: the
        // rest was kept back, so that it lands nowhere it was not meant for.
        bool focusMoved = false;
    };

    // One user-perceived character at a time; `shouldStop` is asked before each,
    // `typed` (when given) hears the text typed so far after each.
    QCoro::Task<Typing> type(
        QString text, std::function<bool()> shouldStop, std::function<void(const QString&)> typed = {});
    // Holds the main key for `holdMs`, or until `stop` is raised. A held key
    // that types text is let go as soon as the focus moves to another window:
    // false then.
    QCoro::Task<bool> press(Combo combo, int holdMs, core::StopSignal* stop = nullptr);

    // The random source of a running host.
    static int uniform(int lowest, int highest);

private:
    core::Clock& clock_;
    EventPoster& poster_;
    LayoutCodes layoutCodes_;
    Random random_;
};

} // namespace platform
