#pragma once

#include "platform/input/KeyboardLayout.h"

namespace platform::fake {

// A US layout until a test says otherwise; counts how often the keys are read.
class FakeKeyboardLayout final : public KeyboardLayout {
public:
    std::optional<QString> identifier() const override { return id; }
    std::optional<QList<QString>> characters() const override;

    // What the US layout types on each key code from 0 to 127 with no modifier.
    static QList<QString> usKeys();

    std::optional<QString> id = QStringLiteral("us");
    std::optional<QList<QString>> keys = usKeys();
    mutable int reads = 0;
};

} // namespace platform::fake
