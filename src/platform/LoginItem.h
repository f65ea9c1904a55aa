#pragma once

namespace platform {

// Starting the host when the person logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual bool enabled() const = 0;
    // False when the desktop refused.
    virtual bool setEnabled(bool on) = 0;
};

} // namespace platform
