#pragma once

#include <QString>

namespace agent {

// How a task ends: it finished (well or not), it failed, or the person stopped it.
struct TaskEnd {
    enum class Kind { done, failed, stopped };

    Kind kind = Kind::stopped;
    QString text; // the summary when done, the message when failed
    bool success = true;

    static TaskEnd done(const QString& summary, bool success) { return { Kind::done, summary, success }; }
    static TaskEnd failed(const QString& message) { return { Kind::failed, message, false }; }
    static TaskEnd stopped() { return { Kind::stopped, QString(), true }; }
};

} // namespace agent
