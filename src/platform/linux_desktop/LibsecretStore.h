#pragma once

#include "platform/SecretStore.h"

#include <QObject>

namespace platform::linux_desktop {

// The Secret Service (GNOME Keyring, KWallet) through libsecret. Calls are
// asynchronous on the GLib main context that Qt's event loop drives, and each
// is cancelled when it outlives the time limit: an unlock prompt that nobody
// can see must not hang the host.
// Each call's time limit is a timer of the store's, which ends with the call.
class LibsecretStore final : public QObject, public SecretStore {
    Q_OBJECT
public:
    explicit LibsecretStore(int timeLimitMs = 10000);

    QCoro::Task<SecretLookup> find(QString service, QString account) override;
    QCoro::Task<bool> store(QString service, QString account, QString secret) override;
    QCoro::Task<bool> exists(QString service, QString account) override;

private:
    int timeLimitMs_;
};

} // namespace platform::linux_desktop
