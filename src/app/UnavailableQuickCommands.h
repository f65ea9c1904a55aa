#pragma once

#include "app/QuickCommands.h"

namespace app {

// The quick commands before this desktop has them: the inventory is empty and
// every command is refused (the client sees `ok` false), never faked.
class UnavailableQuickCommands final : public QuickCommands {
public:
    QJsonObject inventory() override;
    QCoro::Task<std::optional<QString>> system(QString action, std::optional<int> value, QString name) override;
    QCoro::Task<std::optional<OpenedApp>> openApp(QString name) override;
};

} // namespace app
