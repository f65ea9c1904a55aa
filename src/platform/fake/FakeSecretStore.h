#pragma once

#include "platform/SecretStore.h"

#include <QHash>

namespace platform::fake {

// Secrets in memory. `locked` makes reads fail while the item stays visible,
// as a locked keyring does; calls are counted.
class FakeSecretStore final : public SecretStore {
public:
    QCoro::Task<SecretLookup> find(QString service, QString account) override
    {
        ++finds;
        const QString key = service + QLatin1Char('/') + account;
        if (!items.contains(key))
            co_return SecretLookup { SecretLookup::Status::notFound, {} };
        if (locked || items.value(key).isEmpty())
            co_return SecretLookup { SecretLookup::Status::failed, {} };
        co_return SecretLookup { SecretLookup::Status::found, items.value(key) };
    }
    QCoro::Task<bool> store(QString service, QString account, QString secret) override
    {
        ++stores;
        if (failWrites)
            co_return false;
        items.insert(service + QLatin1Char('/') + account, secret);
        co_return true;
    }
    QCoro::Task<bool> exists(QString service, QString account) override
    {
        ++existsChecks;
        co_return items.contains(service + QLatin1Char('/') + account);
    }

    QHash<QString, QString> items; // "service/account" -> secret
    bool locked = false;
    bool failWrites = false;
    int finds = 0;
    int stores = 0;
    int existsChecks = 0;
};

} // namespace platform::fake
