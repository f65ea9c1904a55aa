#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace app {

// What `openApp` opened: its name, and whether it stands in for what was asked.
struct OpenedApp {
    QString name;
    bool instead = false;
};

// The requests a client may make without a task.
class QuickCommands {
public:
    virtual ~QuickCommands() = default;
    // The installed and running applications, as a reply body.
    virtual QJsonObject inventory() = 0;
    // A system control; the sentence for the person, or nothing when it did not work.
    virtual QCoro::Task<std::optional<QString>> system(QString action, std::optional<int> value, QString name) = 0;
    virtual QCoro::Task<std::optional<OpenedApp>> openApp(QString name) = 0;
};

} // namespace app
