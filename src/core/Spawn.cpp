/*
 * Awaits the task inside a wrapper coroutine with a try block, so that a failure ends as a warning
 * carrying the caller's label.
 */
#include "core/Spawn.h"

#include <QDebug>

#include <exception>

namespace core {

namespace {

// Only the pointer `what` is kept, so its text must last until the task ends, as a string literal
// does.
QCoro::Task<> guarded(QCoro::Task<> task, const char* what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Vantoro:" << what << "failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Vantoro:" << what << "failed with an unknown error";
    }
}

} // namespace

void spawn(QCoro::Task<> task, const char* what)
{
    guarded(std::move(task), what);
}

} // namespace core
