#pragma once

#include "config/BuildConfig.h"
#include "core/SharedCall.h"
#include "net/Account.h"
#include "platform/SecretStore.h"

#include <QSettings>
#include <QStringList>

namespace net {

// What the host remembers between runs: the account key (in the desktop's
// secret store, cached in memory once read), the base address, this device's
// identity and the person's switches (in the per-user settings).
class Store final : public Account {
public:
    static constexpr int kLongestDeviceName = 60;

    // `computerName` is this computer's name ("" when it has none); `unpairedBase`
    // is the service's address until pairing stores one.
    Store(QSettings& settings, platform::SecretStore& secrets, const QString& computerName,
        QString unpairedBase = QString::fromUtf8(config::kDefaultBase));

    QCoro::Task<std::optional<QString>> key() override;
    QCoro::Task<bool> setKey(QString key);
    QCoro::Task<bool> connected() override;
    QString base() const override;
    QString deviceId() override;
    QString deviceName() const override { return deviceName_; }
    bool reachable() const;

    // The accepted form of a base address offered for pairing, or nothing.
    static std::optional<QString> cleanBase(const QString& raw);
    // The same rule with explicit product domains.
    static std::optional<QString> cleanBase(
        const QString& raw, const QString& primaryDomain, const QString& secondaryDomain);

    bool refused() const { return refused_; }

private:
    QSettings& settings_;
    platform::SecretStore& secrets_;
    QString deviceName_;
    QString unpairedBase_;
    std::optional<QString> cachedKey_;
    bool refused_ = false;
    // Each question goes to the secret store once however many ask at a time.
    core::SharedCall<platform::SecretLookup> finding_;
    core::SharedCall<bool> checking_;
};

} // namespace net
