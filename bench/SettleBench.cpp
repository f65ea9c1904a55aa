// The wait between an action and the next step request: ours watches the
// screen and goes on once it is still; the reference X11 computer-use host
// sleeps a fixed 2 s after every action.
#include "Bench.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "agent/ScreenSettler.h"
#include "core/RealClock.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/x11/X11Screen.h"

#include <QTimer>

namespace bench {

namespace {

constexpr int kSettleRounds = 8;
constexpr double kFixedSleepMs = 2000;
constexpr int kAnimationMs = 1000;
constexpr int kFrameMs = 40;

} // namespace

// Times the settler twice over: first with nothing on the screen changing, then with one window
// recoloured for a while. Returns 1 without printing figures if the server or either connection to
// it fails.
int settle()
{
    XvfbServer server;
    TestWindows windows;
    if (!server.running() || !windows.connected())
        return 1;
    windows.picture(QRect(100, 100, 800, 600), TestWindows::quadrants());
    // The animated window starts at x = 1000, right of the still one that ends at 900, so
    // recolouring it leaves the other's pixels alone.
    const xcb_window_t animated = windows.picture(QRect(1000, 200, 600, 400), TestWindows::quadrants());
    const std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
    if (!x)
        return 1;
    platform::x11::X11Screen screen(*x);
    platform::ScreenCapture capture(screen);
    capture.useDisplayUnderPointer();
    core::RealClock clock;
    platform::fake::FakeAccessibility nothingInFront;
    platform::Accessibility accessibility(nothingInFront);
    core::StopSignal neverStopped;
    agent::ScreenSettler settler(
        clock, capture, accessibility, [] { return platform::WindowSet(); }, neverStopped);

    // Nothing is recoloured during these rounds, so this is the least the settler takes to call a
    // screen still.
    const QList<double> still = timeRuns(kSettleRounds, [&] { QCoro::waitFor(settler.settleScreen(QString())); });

    QList<double> afterChange;
    QList<double> lagAfterStop;
    for (int round = 0; round < kSettleRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        int frame = 0;
        QTimer animation;
        // The callback holds this round's locals by reference and only runs while waitFor below
        // keeps the event loop turning.
        QObject::connect(&animation, &QTimer::timeout, [&] {
            // The tick that reaches the limit stops without painting. With exact 40 ms ticks the
            // last recolour falls at 960 ms and the stop at 1000 ms.
            if (timer.elapsed() >= kAnimationMs) {
                animation.stop();
                return;
            }
            // Each frame's hue is 47 degrees on from the last, wrapping at 360: frame 7 has 329,
            // frame 8 has 16. Neighbouring frames thus differ clearly.
            windows.recolour(animated, QColor::fromHsv((frame++ * 47) % 360, 200, 220));
        });
        animation.start(kFrameMs);
        QCoro::waitFor(settler.settleScreen(QString()));
        const double total = timer.nsecsElapsed() / 1e6;
        afterChange.append(total);
        // Counted from the nominal end of the animation: a total of 1300 ms gives a lag of 300,
        // and a settle that returned before the end gives a negative one.
        lagAfterStop.append(total - kAnimationMs);
        animation.stop();
    }

    std::printf("settle wait on Xvfb 1920x1080, median of %d: a still screen, and a window that changes every %d ms "
                "for %d ms and then stops; the reference sleeps %.0f ms after every action\n",
        kSettleRounds, kFrameMs, kAnimationMs, kFixedSleepMs);
    figure("still_settle_median_ms", median(still));
    figure("settle_after_change_median_ms", median(afterChange));
    figure("settle_lag_after_change_stops_median_ms", median(lagAfterStop));
    // Compares the fixed sleep with the still screen only, not with the changing one: a still
    // median of 400 ms would give 5.
    figure("settle_speedup_vs_fixed_2s", kFixedSleepMs / median(still));
    return 0;
}

} // namespace bench
