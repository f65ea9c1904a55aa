/*
 * Runs the setup window from show to close. Showing reads the permissions, makes the surface if
 * there is none yet, presents it and starts a polling coroutine, which updates the model until a
 * newer show or a close changes the generation. The coroutine can outlive this object, so it
 * shares a flag that the destructor clears.
 */
#include "ui/setup/Setup.h"

#include "core/Spawn.h"

namespace ui {

Setup::Setup(
    core::Clock& clock, platform::Permissions& permissions, SurfaceFactory makeSurface, std::function<void()> restart)
    : clock_(clock)
    , permissions_(permissions)
    , makeSurface_(std::move(makeSurface))
    , restart_(std::move(restart))
{
    model_.read(permissions_);
}

Setup::~Setup()
{
    *alive_ = false;
}

void Setup::show(bool openFirstMissing)
{
    model_.read(permissions_);
    if (!surface_)
        surface_ = makeSurface_(*this);
    surface_->present(openFirstMissing && !model_.allReady());

    polling_ = true;
    core::spawn(pollEverySecond(++generation_), "setup poll");

    // Nothing here opens by itself: the window is where the person acts, and
    // switching accessibility on changes every application, so it waits for a press.
    if (openFirstMissing)
        moving_.start(clock_, kMoveAfterMs, [this] {
            if (surface_)
                surface_->moveToLeftSide();
        });
}

void Setup::close()
{
    ++generation_;
    polling_ = false;
    closing_.cancel();
    if (surface_)
        surface_->conceal();
}

void Setup::turnOnAccessibility()
{
    permissions_.turnOnAccessibility();
}

void Setup::turnOnOverlays()
{
    permissions_.turnOnOverlays();
}

void Setup::restart()
{
    if (restart_)
        restart_();
}

QCoro::Task<> Setup::pollEverySecond(quint64 generation)
{
    // Its own copy, because the object may be gone after either wait: the flag is tested before
    // any member is touched.
    const std::shared_ptr<bool> alive = alive_;
    for (;;) {
        co_await clock_.sleep(kPollMs);
        if (!*alive || generation != generation_)
            co_return;
        const bool before = model_.allReady();
        co_await permissions_.refresh();
        if (!*alive || generation != generation_)
            co_return;
        model_.read(permissions_);
        // Only the turn from missing to ready starts the timer; a window shown with everything
        // already allowed does not.
        if (model_.allReady() && !before)
            closing_.start(clock_, kCloseAfterMs, [this] { close(); });
    }
}

} // namespace ui
