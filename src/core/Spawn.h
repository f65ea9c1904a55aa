#pragma once

#include <QCoroTask>

namespace core {

// Runs a coroutine detached. QCoro drops an exception that escapes a detached
// task without a word; this logs it instead.
void spawn(QCoro::Task<> task, const char* what);

} // namespace core
