#pragma once

#include "platform/SecretStore.h"

namespace platform::linux_desktop {

// The Secret Service (GNOME Keyring, KWallet) through libsecret. Calls are
// asynchronous on the GLib main context that Qt's event loop drives, and each
// is cancelled when it outlives the time limit: an unlock prompt that nobody
// can see must not hang the host.
class LibsecretStore final : public SecretStore {
public:
    explicit LibsecretStore(int timeLimitMs = 10000);

    QCoro::Task<SecretLookup> find(QString service, QString account) override;
    QCoro::Task<bool> store(QString service, QString account, QString secret) override;
    QCoro::Task<bool> exists(QString service, QString account) override;

private:
    int timeLimitMs_;
};

} // namespace platform::linux_desktop
