#pragma once

#include "platform/input/KeyboardLayout.h"

#include <QHash>

namespace platform {

// Which key types a character on the current layout. The table is rebuilt
// only when the layout's identifier changes.
class LayoutCodes {
public:
    explicit LayoutCodes(KeyboardLayout& layout);

    // The key that types the character (any case) with no modifier held.
    std::optional<quint16> code(const QString& character);

private:
    struct Table {
        QString identifier;
        QHash<QString, quint16> codes;
    };

    KeyboardLayout& layout_;
    std::optional<Table> table_;
};

} // namespace platform
