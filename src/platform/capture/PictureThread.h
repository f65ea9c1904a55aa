#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace platform::capture {

// A thread of its own that takes pictures and makes their products, one job
// at a time in the order asked, so that the overlays' frames on the main
// thread never wait behind a grab or an encoding. A job owns what it touches
// for as long as it runs; the main thread only starts it and takes its result.
class PictureThread {
public:
    PictureThread();
    // Waits for the job in hand, so that nothing it uses goes away under it.
    ~PictureThread();
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    template <typename T> QCoro::Task<T> run(std::function<T()> job)
    {
        const auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        pool_.start([promise, job = std::move(job)] {
            promise->start();
            promise->addResult(job());
            promise->finish();
        });
        co_return co_await future;
    }

private:
    QThreadPool pool_;
};

} // namespace platform::capture
