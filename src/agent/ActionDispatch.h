#pragma once

#include "agent/ActionPerformer.h"
#include "agent/AppActions.h"
#include "agent/ComputerUse.h"

namespace agent {

// Hands each action to the part that performs it. An action this host does
// not know fails with "I don't know that action" ("I can't do that action"
// for a computer-use name), which tells the step service to try another way.
class ActionDispatch final : public ActionPerformer {
public:
    ActionDispatch(ComputerUse& computerUse, AppActions& appActions);
    QCoro::Task<StepResult> perform(Action action) override;

private:
    ComputerUse& computerUse_;
    AppActions& appActions_;
};

} // namespace agent
