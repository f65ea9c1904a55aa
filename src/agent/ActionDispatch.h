#pragma once

#include "agent/ActionPerformer.h"
#include "agent/ComputerUse.h"

namespace agent {

// Dispatches an action on its `do` name. A name with no handler fails with
// "I don't know that action", which tells the step service to try another way.
class ActionDispatch final : public ActionPerformer {
public:
    explicit ActionDispatch(ComputerUse& computerUse);
    QCoro::Task<StepResult> perform(QJsonObject action) override;

private:
    ComputerUse& computerUse_;
};

} // namespace agent
