/*
 * Serves a request by trying the thrower first, then the script, then waiting for answer().
 */
#include "FakeStepClient.h"

QCoro::Task<QJsonArray> FakeStepClient::ask(agent::StepRequest request)
{
    requests.append(request);
    // The exchange empties thrower_ before the call, so one request fails and the next is served
    // normally.
    if (auto thrower = std::exchange(thrower_, {}))
        thrower();
    if (!script_.isEmpty())
        co_return script_.takeFirst();
    pending_.reset();
    co_return co_await pending_.wait();
}

void FakeStepClient::answer(const QJsonArray& actions)
{
    if (pending_.waiting())
        pending_.deliver(actions);
    else
        script_.append(actions);
}

void FakeStepClient::failNextWith(std::function<void()> thrower)
{
    thrower_ = std::move(thrower);
}
