#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// The person's current keyboard layout, as the operating system reports it.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // Changes whenever the person switches layouts; nothing when no layout can be read.
    virtual std::optional<QString> identifier() const = 0;

    // What each key code from 0 to 127 types with no modifier held (index =
    // code, an empty text for a key that types nothing); nothing when the
    // layout cannot be read.
    virtual std::optional<QList<QString>> characters() const = 0;
};

} // namespace platform
