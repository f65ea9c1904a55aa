/*
 * Hands out a scripted key table and builds the US one.
 */
#include "platform/fake/FakeKeyboardLayout.h"

namespace platform::fake {

std::optional<QList<QString>> FakeKeyboardLayout::characters() const
{
    ++reads;
    return keys;
}

QList<QString> FakeKeyboardLayout::usKeys()
{
    QList<QString> keys(128);
    // Index = key code; \0 where the key types nothing.
    const QString row = QStringLiteral("asdfhgzxcv\0bqweryt123465=97-80]ou[ip\rlj'k;\\,/nm.\t `");
    // The position in the row is the key code: 'a' is 0 and 'b' is 11, while code 10 stays an
    // empty string.
    for (qsizetype code = 0; code < row.size(); ++code) {
        if (row[code] != QChar(0))
            keys[code] = row[code];
    }
    const QString keypad = QStringLiteral("0123456789");
    // The codes skip 90: digit 7 sits on 89, but 8 on 91.
    const int keypadCodes[] = { 82, 83, 84, 85, 86, 87, 88, 89, 91, 92 };
    for (int digit = 0; digit < 10; ++digit)
        keys[keypadCodes[digit]] = keypad[digit];
    return keys;
}

} // namespace platform::fake
