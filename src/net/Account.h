#pragma once

#include <QString>

namespace net {

// What the routing needs to know about the pairing with the account and this device.
class Account {
public:
    virtual ~Account() = default;
    // An account key is stored.
    virtual bool connected() const = 0;
    // The service's base address, as paired.
    virtual QString base() const = 0;
    virtual QString deviceId() const = 0;
    virtual QString deviceName() const = 0;
};

} // namespace net
