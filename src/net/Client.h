#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace net {

// One admitted local connection: the identity of a task's owner and the way
// back to it.
class Client : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void send(const QJsonObject& message) = 0;
    // The Origin the connection presented, when it presented one.
    virtual std::optional<QString> origin() const = 0;
};

} // namespace net
