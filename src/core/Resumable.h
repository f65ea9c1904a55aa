#pragma once

#include <coroutine>
#include <optional>
#include <utility>

namespace core {

// A value one coroutine waits for and someone else delivers. Delivery resumes
// the waiter at once, in the deliverer's call; a value delivered before the
// wait is kept. Qt's signal awaiters resume only on a later loop turn, which
// is too late for a stop that must be seen at the next check.
template <typename T> class Resumable {
public:
    Resumable() = default;
    Resumable(const Resumable&) = delete;
    Resumable& operator=(const Resumable&) = delete;

    bool waiting() const { return bool(waiter_); }

    // Forgets an earlier value and any waiter (who is then never resumed).
    void reset()
    {
        waiter_ = {};
        value_.reset();
    }

    void deliver(T value)
    {
        value_ = std::move(value);
        if (auto waiter = std::exchange(waiter_, {}))
            waiter.resume();
    }

    auto wait()
    {
        struct Awaiter {
            Resumable* self;
            bool await_ready() const noexcept { return self->value_.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) noexcept { self->waiter_ = handle; }
            T await_resume()
            {
                T value = std::move(*self->value_);
                self->value_.reset();
                return value;
            }
        };
        return Awaiter { this };
    }

private:
    std::coroutine_handle<> waiter_;
    std::optional<T> value_;
};

} // namespace core
