#pragma once

#include "net/Client.h"

#include <QJsonObject>
#include <QList>

// A local connection that keeps what it was sent.
class FakeClient final : public net::Client {
    Q_OBJECT
public:
    explicit FakeClient(std::optional<QString> origin = std::nullopt)
        : origin_(std::move(origin))
    {
    }
    void send(const QJsonObject& message) override { sent.append(message); }
    std::optional<QString> origin() const override { return origin_; }

    QList<QJsonObject> sent;

private:
    std::optional<QString> origin_;
};
