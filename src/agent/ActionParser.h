#pragma once

#include "agent/Action.h"

#include <QJsonObject>

namespace agent {

// Reads one action object of the step service's answer. Never fails: what
// cannot be done becomes an `UnknownAction` or a `Refused` with the words the
// service hears back.
Action parseAction(const QJsonObject& object);

} // namespace agent
