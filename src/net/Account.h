#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace net {

// The pairing with the account and this device's identity.
class Account {
public:
    virtual ~Account() = default;
    // An account key is stored (known without reading the secret where possible).
    virtual QCoro::Task<bool> connected() = 0;
    // The account key, or nothing when there is none or it cannot be read.
    virtual QCoro::Task<std::optional<QString>> key() = 0;
    // The service's base address, read afresh on every call.
    virtual QString base() const = 0;
    virtual QString deviceId() = 0;
    virtual QString deviceName() const = 0;
};

} // namespace net
