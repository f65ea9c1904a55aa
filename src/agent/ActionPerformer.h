#pragma once

#include "agent/Action.h"
#include "agent/StepResult.h"

#include <QCoroTask>

namespace agent {

// Performs one action of the step service's answer (everything but the
// question and "done" actions, which the loop handles itself).
class ActionPerformer {
public:
    virtual ~ActionPerformer() = default;
    virtual QCoro::Task<StepResult> perform(Action action) = 0;
};

} // namespace agent
