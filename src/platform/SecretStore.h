#pragma once

#include <QCoroTask>
#include <QString>

namespace platform {

// What a lookup found. "Not found" and "failed" stay apart: a locked or
// refusing store must never read as "no key".
struct SecretLookup {
    enum class Status { found, notFound, failed };
    Status status = Status::failed;
    QString secret;
};

// The desktop's secret store, for items named by a service and an account.
// Every call ends within the backend's time limit; running out counts as failed.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<SecretLookup> find(QString service, QString account) = 0;
    // Replaces the item's secret, or adds the item; true on success.
    virtual QCoro::Task<bool> store(QString service, QString account, QString secret) = 0;
    // Whether the item exists, answered from attributes alone: no secret is read.
    virtual QCoro::Task<bool> exists(QString service, QString account) = 0;
};

} // namespace platform
