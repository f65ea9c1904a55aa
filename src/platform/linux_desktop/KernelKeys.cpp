/*
 * Translates host key codes to kernel key numbers through one fixed table. kernelKey looks up a
 * single code, and modifierKernelKeys walks Input::modCodes, picks the entries whose flag is set
 * and sends their codes through the same lookup. A modifier therefore resolves to the same key
 * either way.
 */
#include "platform/linux_desktop/KernelKeys.h"

#include "platform/input/Input.h"

#include <QHash>

namespace platform::linux_desktop {

namespace {

// Named because the modifier rows of the table use them: kLeftControl stands in two rows, for
// codes 55 and 59.
constexpr int kLeftControl = 29;
constexpr int kLeftShift = 42;
constexpr int kLeftAlt = 56;

// Host code → kernel key number (X keycode minus 8).
const QHash<quint16, int>& positions()
{
    // Built on the first call and constant from then on. Each host code may appear once on the
    // left, but kernel numbers may repeat on the right, as 97 does for codes 54 and 62, so the
    // table can't be inverted.
    static const QHash<quint16, int> table {
        // Letters, digits and punctuation of the main block.
        { 0, 30 },
        { 1, 31 },
        { 2, 32 },
        { 3, 33 },
        { 4, 35 },
        { 5, 34 },
        { 6, 44 },
        { 7, 45 },
        { 8, 46 },
        { 9, 47 },
        { 10, 86 },
        { 11, 48 },
        { 12, 16 },
        { 13, 17 },
        { 14, 18 },
        { 15, 19 },
        { 16, 21 },
        { 17, 20 },
        { 18, 2 },
        { 19, 3 },
        { 20, 4 },
        { 21, 5 },
        { 22, 7 },
        { 23, 6 },
        { 24, 13 },
        { 25, 10 },
        { 26, 8 },
        { 27, 12 },
        { 28, 9 },
        { 29, 11 },
        { 30, 27 },
        { 31, 24 },
        { 32, 22 },
        { 33, 26 },
        { 34, 23 },
        { 35, 25 },
        { 37, 38 },
        { 38, 36 },
        { 39, 40 },
        { 40, 37 },
        { 41, 39 },
        { 42, 43 },
        { 43, 51 },
        { 44, 53 },
        { 45, 49 },
        { 46, 50 },
        { 47, 52 },
        { 50, 41 },
        // Editing and navigation.
        { 36, 28 },
        { 48, 15 },
        { 49, 57 },
        { 51, 14 },
        { 53, 1 },
        { 57, 58 },
        { 114, 110 },
        { 115, 102 },
        { 116, 104 },
        { 117, 111 },
        { 119, 107 },
        { 121, 109 },
        { 123, 105 },
        { 124, 106 },
        { 125, 108 },
        { 126, 103 },
        // Modifiers.
        { 55, kLeftControl },
        { 56, kLeftShift },
        { 58, kLeftAlt },
        { 59, kLeftControl },
        { 54, 97 },
        { 60, 54 },
        { 61, 100 },
        { 62, 97 },
        // Function keys.
        { 122, 59 },
        { 120, 60 },
        { 99, 61 },
        { 118, 62 },
        { 96, 63 },
        { 97, 64 },
        { 98, 65 },
        { 100, 66 },
        { 101, 67 },
        { 109, 68 },
        { 103, 87 },
        { 111, 88 },
        // Keypad.
        { 65, 83 },
        { 67, 55 },
        { 69, 78 },
        { 71, 69 },
        { 75, 98 },
        { 76, 96 },
        { 78, 74 },
        { 81, 117 },
        { 82, 82 },
        { 83, 79 },
        { 84, 80 },
        { 85, 81 },
        { 86, 75 },
        { 87, 76 },
        { 88, 77 },
        { 89, 71 },
        { 91, 72 },
        { 92, 73 },
    };
    return table;
}

} // namespace

std::optional<int> kernelKey(quint16 code)
{
    const auto found = positions().constFind(code);
    // The table has gaps, for instance at 52, and callers must expect nothing for such a code.
    if (found == positions().cend())
        return std::nullopt;
    return *found;
}

QList<int> modifierKernelKeys(ModifierFlags flags)
{
    QList<int> result;
    for (const Input::ModifierKey& modifier : Input::modCodes) {
        if (!(flags & modifier.flag))
            continue;
        // Relies on each code in Input::modCodes having a row in the table; a modifier added there
        // needs its row here first.
        const int key = *kernelKey(modifier.code);
        // Two modifiers can share a key, as codes 55 and 59 both give 29. The key then keeps the
        // place of the first one, and the result follows the order of Input::modCodes.
        if (!result.contains(key))
            result.append(key);
    }
    return result;
}

} // namespace platform::linux_desktop
