// The key vocabulary of Input: key names, modifier names and combinations.
#include "platform/input/Input.h"

#include "core/Text.h"

namespace platform {

// Built once on the first call and shared afterwards, so the returned reference stays valid.
// Several names may lead to one code, as "esc" and "escape" both give 53, so the table cannot be
// reversed to a single name.
const QHash<QString, quint16>& Input::codes()
{
    static const QHash<QString, quint16> table { { "a", 0 }, { "s", 1 }, { "d", 2 }, { "f", 3 }, { "h", 4 }, { "g", 5 },
        { "z", 6 }, { "x", 7 }, { "c", 8 }, { "v", 9 }, { "b", 11 }, { "q", 12 }, { "w", 13 }, { "e", 14 }, { "r", 15 },
        { "y", 16 }, { "t", 17 }, { "o", 31 }, { "u", 32 }, { "i", 34 }, { "p", 35 }, { "l", 37 }, { "j", 38 },
        { "k", 40 }, { "n", 45 }, { "m", 46 }, { "1", 18 }, { "2", 19 }, { "3", 20 }, { "4", 21 }, { "6", 22 },
        { "5", 23 }, { "9", 25 }, { "7", 26 }, { "8", 28 }, { "0", 29 }, { "=", 24 }, { "-", 27 }, { "]", 30 },
        { "[", 33 }, { "'", 39 }, { ";", 41 }, { "\\", 42 }, { ",", 43 }, { "/", 44 }, { ".", 47 }, { "`", 50 },
        // "delete" deletes forward; "enter" is the main Return key, not the keypad's
        { "return", 36 }, { "enter", 36 }, { "kp_enter", 76 }, { "tab", 48 }, { "space", 49 }, { "backspace", 51 },
        { "escape", 53 }, { "esc", 53 }, { "delete", 117 }, { "forwarddelete", 117 }, { "home", 115 }, { "end", 119 },
        { "page_up", 116 }, { "prior", 116 }, { "pageup", 116 }, { "page_down", 121 }, { "next", 121 },
        { "pagedown", 121 }, { "left", 123 }, { "right", 124 }, { "down", 125 }, { "up", 126 }, { "f1", 122 },
        { "f2", 120 }, { "f3", 99 }, { "f4", 118 }, { "f5", 96 }, { "f6", 97 }, { "f7", 98 }, { "f8", 100 },
        { "f9", 101 }, { "f10", 109 }, { "f11", 103 }, { "f12", 111 } };
    return table;
}

// An unknown name gives nothing, which the parser uses to tell modifiers from main keys.
std::optional<ModifierFlags> Input::modifier(const QString& name)
{
    static const QHash<QString, ModifierFlags> names { { "cmd", command }, { "command", command }, { "super", command },
        { "meta", command }, { "win", command }, { "ctrl", control }, { "control", control }, { "alt", option },
        { "option", option }, { "opt", option }, { "shift", shift } };
    const auto found = names.constFind(name.toLower());
    if (found == names.cend())
        return std::nullopt;
    return *found;
}

std::optional<quint16> Input::layoutCode(const QString& character)
{
    return layoutCodes_.code(character);
}

std::optional<Input::Combo> Input::parse(const QString& text)
{
    // Empty pieces are dropped, so text that is empty or holds only plus signs names no
    // combination.
    const QStringList pieces = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    Combo combo;
    // Everything before the last piece must be a modifier: "a+b" is refused because "a" is none.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const std::optional<ModifierFlags> flag = modifier(pieces[i]);
        if (!flag)
            return std::nullopt;
        combo.flags |= *flag;
    }
    const QString& key = pieces.last();
    // A modifier name by itself is held alone, without a main key.
    if (pieces.size() == 1) {
        if (const std::optional<ModifierFlags> flag = modifier(key)) {
            combo.flags = *flag;
            combo.label = key;
            return combo;
        }
    }

    combo.label = text;
    const QString name = key.toLower();
    // Counted in user-perceived characters, not code units.
    const bool single = core::text::length(name) == 1;
    const auto commandOrControl = [&combo] { return (combo.flags & (command | control)) != 0; };
    if (single && QChar::isLetterOrNumber(name.toUcs4().first())) {
        // Shortcuts written the PC way (ctrl+c) mean the command key here.
        if ((combo.flags & control) && !(combo.flags & command))
            combo.flags = (combo.flags & ~control) | command;
        // The current layout is asked first, so that a shortcut reaches the key that bears the
        // letter there. The US position is used only when the layout has no such key.
        combo.code = layoutCode(name);
        if (!combo.code && codes().contains(name))
            combo.code = codes().value(name);
        if (combo.code) {
            // Shift and option leave the key able to write text; command and control make it a
            // shortcut.
            combo.printable = !commandOrControl();
            return combo;
        }
    }
    // Named keys and punctuation take their US position without asking the layout.
    if (codes().contains(name)) {
        combo.code = codes().value(name);
        combo.printable = (single || name == QStringLiteral("space")) && !commandOrControl();
        return combo;
    }
    if (single) {
        // The character keeps the case it was given in, unlike the lowered name used for lookups.
        // A letter that neither the layout nor the table knows ends up here as well.
        combo.char_ = key;
        combo.printable = !(combo.flags & command);
        return combo;
    }
    // A longer name that is not in the table, such as "foo", refuses the whole text.
    return std::nullopt;
}

} // namespace platform
