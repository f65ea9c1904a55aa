#pragma once

// The store's interface first: it brings in QCoro, without which moc cannot read <coroutine>.
#include "platform/SecretStore.h"

#include "core/Resumable.h"

#include <QHash>

#include <memory>
#include <vector>

namespace platform::fake {

// Secrets in memory. `locked` makes reads fail while the item stays visible,
// as a locked keyring does; `held` keeps every call waiting until `release`,
// as a slow keyring does; calls are counted.
class FakeSecretStore final : public SecretStore {
public:
    QCoro::Task<SecretLookup> find(QString service, QString account) override
    {
        ++finds;
        co_await gate();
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
        co_await gate();
        co_return items.contains(service + QLatin1Char('/') + account);
    }

    // Lets every held call go on.
    void release()
    {
        const auto gates = std::exchange(gates_, {});
        for (const auto& gate : gates)
            gate->deliver(true);
    }

    QHash<QString, QString> items; // "service/account" -> secret
    bool held = false;
    bool locked = false;
    bool failWrites = false;
    int finds = 0;
    int stores = 0;
    int existsChecks = 0;

private:
    QCoro::Task<> gate()
    {
        if (!held)
            co_return;
        auto gate = std::make_shared<core::Resumable<bool>>();
        gates_.push_back(gate);
        co_await gate->wait();
    }

    std::vector<std::shared_ptr<core::Resumable<bool>>> gates_;
};

} // namespace platform::fake
