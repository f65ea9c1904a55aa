#pragma once

// QCoro first: moc cannot read <coroutine> unless QCoro's headers brought it in.
#include <QCoroTask>

#include "core/Resumable.h"

#include <functional>
#include <memory>
#include <vector>

namespace core {

// At most one run of a slow call at a time: whoever asks while it runs waits
// for the same answer instead of starting another run. A flood of questions
// then costs one call, not one call (and one time limit) each.
template <typename T> class SharedCall {
public:
    QCoro::Task<T> join(std::function<QCoro::Task<T>()> start)
    {
        if (running_) {
            auto waiter = std::make_shared<Resumable<T>>();
            waiters_.push_back(waiter);
            T shared = co_await waiter->wait();
            co_return shared;
        }
        running_ = true;
        T answer = co_await start();
        running_ = false;
        // Waiters resume here, in order; one that asks again starts a new run.
        const std::vector<std::shared_ptr<Resumable<T>>> waiters = std::exchange(waiters_, {});
        for (const std::shared_ptr<Resumable<T>>& waiter : waiters)
            waiter->deliver(answer);
        co_return answer;
    }

private:
    bool running_ = false;
    std::vector<std::shared_ptr<Resumable<T>>> waiters_;
};

} // namespace core
