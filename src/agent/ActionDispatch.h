#pragma once

#include "agent/ActionPerformer.h"
#include "agent/AppActions.h"
#include "agent/ComputerUse.h"

namespace agent {

// Dispatches an action on its `do` name. A name with no handler fails with
// "I don't know that action", which tells the step service to try another way.
class ActionDispatch final : public ActionPerformer {
public:
    ActionDispatch(ComputerUse& computerUse, AppActions& appActions);
    QCoro::Task<StepResult> perform(QJsonObject action) override;

private:
    ComputerUse& computerUse_;
    AppActions& appActions_;
};

} // namespace agent
