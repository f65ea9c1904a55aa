#include "platform/input/LayoutCodes.h"

namespace platform {

namespace {

constexpr int kKeyCodes = 128;

QHash<QString, quint16> codesOf(const QList<QString>& characters)
{
    QHash<QString, quint16> codes;
    const int count = int(qMin<qsizetype>(characters.size(), kKeyCodes));
    for (int code = 0; code < count; ++code) {
        // Dead keys and keys that type several units are no single character.
        if (characters[code].size() != 1)
            continue;
        // A character on two keys belongs to the lower code.
        const QString character = characters[code].toLower();
        if (!codes.contains(character))
            codes.insert(character, quint16(code));
    }
    return codes;
}

} // namespace

LayoutCodes::LayoutCodes(KeyboardLayout& layout)
    : layout_(layout)
{
}

std::optional<quint16> LayoutCodes::code(const QString& character)
{
    const std::optional<QString> identifier = layout_.identifier();
    if (!identifier)
        return std::nullopt;
    if (!table_ || table_->identifier != *identifier) {
        const std::optional<QList<QString>> characters = layout_.characters();
        if (!characters)
            return std::nullopt;
        table_ = Table { *identifier, codesOf(*characters) };
    }
    const auto found = table_->codes.constFind(character.toLower());
    if (found == table_->codes.cend())
        return std::nullopt;
    return *found;
}

} // namespace platform
