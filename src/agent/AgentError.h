#pragma once

#include <QString>

#include <exception>

namespace agent {

// The one error that ends a task; `message` is the sentence for the person.
class AgentError : public std::exception {
public:
    explicit AgentError(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8())
    {
    }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace agent
