/*
 * Answers from public fields and fixed rules, without suspending, so a test gets its result as
 * soon as the coroutine is awaited. The account gives out what its fields hold. The quick commands
 * and pairing also append what they were called with to public lists, which the test reads
 * afterwards.
 */
#pragma once

#include "app/Pairing.h"
#include "app/QuickCommands.h"
#include "net/Account.h"

#include <QJsonArray>
#include <QList>

// The account, the quick commands and pairing as the routing sees them.
class FakeAccount final : public net::Account {
public:
    QCoro::Task<bool> connected() override { co_return isConnected; }
    // Independent of isConnected: a test that wants an account without a key has to empty
    // accountKey itself.
    QCoro::Task<std::optional<QString>> key() override { co_return std::optional<QString>(accountKey); }
    QString base() const override { return baseAddress; }
    QString deviceId() override { return QStringLiteral("device-1234567890"); }
    QString deviceName() const override { return deviceNameText; }

    bool isConnected = true;
    std::optional<QString> accountKey = QStringLiteral("test-key");
    QString baseAddress = QStringLiteral("https://app.vantoro.example");
    QString deviceNameText = QStringLiteral("Test Machine");
};

class FakeQuickCommands final : public app::QuickCommands {
public:
    struct SystemCall {
        QString action;
        std::optional<int> value;
        QString name;
    };

    QJsonObject inventory() override
    {
        ++inventories;
        // A caller that puts its own "ok" into this object has to replace the text; if
        // "overwritten" still shows in its reply, it did not.
        return QJsonObject { { QStringLiteral("apps"), QJsonArray { QStringLiteral("Files") } },
            { QStringLiteral("ok"), QStringLiteral("overwritten") } };
    }
    QCoro::Task<std::optional<QString>> system(QString action, std::optional<int> value, QString name) override
    {
        systemCalls.append({ action, value, name });
        // The call is already recorded here, so an action that gives no text still shows in
        // systemCalls.
        co_return action == QLatin1String("mute") ? std::optional<QString>(QStringLiteral("Muted.")) : std::nullopt;
    }
    QCoro::Task<std::optional<app::OpenedApp>> openApp(QString name) override
    {
        openCalls.append(name);
        // Two names are special: "Nothing" cannot be opened and "Browser" sets the second field,
        // so "Files" gives { "Files", false }.
        if (name == QLatin1String("Nothing"))
            co_return std::nullopt;
        co_return app::OpenedApp { name, name == QLatin1String("Browser") };
    }

    int inventories = 0;
    QList<SystemCall> systemCalls;
    QStringList openCalls;
};

class FakePairing final : public app::Pairing {
public:
    QCoro::Task<QJsonObject> connect(net::Client*, app::ConnectRequest request) override
    {
        requests.append(request);
        co_return QJsonObject { { QStringLiteral("ok"), true } };
    }
    QList<app::ConnectRequest> requests;
};
