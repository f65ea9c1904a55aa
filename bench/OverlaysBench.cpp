// What the overlays cost while a task runs: the host's CPU while the glow
// animates (with and without a compositing manager), then with the working
// island beside it, beside what the X server and the compositing manager
// spend drawing them; the time to produce a frame, beside repainting the
// whole window each frame; how late frames come while pictures are taken
// one after another; and the wake-ups once everything has faded out. Each
// case runs in a child process with its own Qt on its own Xvfb.
#include "Bench.h"
#include "XvfbChild.h"

#include "core/RealClock.h"
#include "core/Spawn.h"
#include "platform/x11/X11Platform.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/island/IslandPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCoroTimer>
#include <QEventLoop>
#include <QTest>

#include <cstdio>

namespace bench {

namespace {

constexpr int kAnimateMs = 10000;
constexpr int kIdleMs = 5000;
constexpr int kFrameRounds = 200;
constexpr int kLatenessMs = 5000;

double percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(std::min(values.size() - 1, qsizetype(share * values.size())));
}

// Milliseconds to paint and show one frame, with the given part repainted.
QList<double> frameTimes(QWidget& panel, const QRegion& repainted)
{
    QList<double> times;
    for (int i = 0; i < kFrameRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        panel.repaint(repainted);
        times.append(timer.nsecsElapsed() / 1e6);
        runLoopFor(5);
    }
    return times;
}

// Percent of a core that the host, the X server and the compositing manager
// use while the loop runs for `ms`.
struct Shares {
    double host = 0;
    double xserver = 0;
    double compositor = 0;
};
Shares cpuPercentOver(int ms)
{
    const qint64 xserver = qEnvironmentVariableIntValue("VANTORO_BENCH_XSERVER_PID");
    const qint64 compositor = qEnvironmentVariableIntValue("VANTORO_BENCH_COMPOSITOR_PID");
    const double host0 = processCpuSeconds();
    const double xserver0 = cpuSecondsOf(xserver);
    const double compositor0 = cpuSecondsOf(compositor);
    QElapsedTimer wall;
    wall.start();
    runLoopFor(ms);
    const double seconds = wall.nsecsElapsed() / 1e9;
    return { 100 * (processCpuSeconds() - host0) / seconds, 100 * (cpuSecondsOf(xserver) - xserver0) / seconds,
        100 * (cpuSecondsOf(compositor) - compositor0) / seconds };
}

// How much later than its period each frame comes, in ms, over `ms`.
QList<double> frameLateness(ui::FrameTicker& ticker, int ms)
{
    QList<double> late;
    QElapsedTimer clock;
    clock.start();
    double last = -1;
    const QMetaObject::Connection counting = QObject::connect(&ticker, &ui::FrameTicker::frame, [&](double) {
        const double now = clock.nsecsElapsed() / 1e6;
        if (last >= 0)
            late.append(std::max(0.0, now - last - 1000.0 / 30));
        last = now;
    });
    runLoopFor(ms);
    QObject::disconnect(counting);
    return late;
}

// Pictures one after another, a loop turn between them as between a task's
// steps, until `going` turns false.
QCoro::Task<> takePictures(
    platform::Capture& capture, const bool& going, std::function<platform::WindowSet()> ours, int& taken)
{
    while (going) {
        const std::optional<platform::Shot> shot = co_await capture.shot(ours());
        if (shot)
            ++taken;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
}

} // namespace

// The child: Qt on the display it was given, the glow as the host makes it.
int overlaysRun()
{
    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    if (!desktop)
        return 1;
    core::RealClock clock;
    ui::FrameTicker ticker(clock);
    ui::GlowPanel panel(clock, desktop->workspace(), desktop->overlays(), ticker);
    ui::GlowController glow(clock, desktop->workspace(), panel);
    panel.watch(glow.model());

    ui::IslandModel island(clock, desktop->workspace(), QUrl(QStringLiteral("https://app.example/app")));
    ui::IslandPanel islandPanel(island, clock, desktop->workspace(), desktop->overlays(), ticker);

    glow.setActive(true);
    glow.setMode(ui::GlowMode::thinking);
    runLoopFor(1000);
    // A task's rhythm: a picture every 2 s, a click every 2 s between them;
    // the island, once shown, starts a step with each click and types a little.
    QTimer rhythm;
    int beat = 0;
    QObject::connect(&rhythm, &QTimer::timeout, [&] {
        if (++beat % 2 == 0) {
            glow.model().setShotAt(clock.now());
            if (island.visible()) {
                island.screenshotTaken();
                island.stepDone();
            }
        } else {
            glow.model().setFlashAt(clock.now());
            glow.ripple(QPointF(400 + 100 * (beat % 10), 500));
            if (island.visible()) {
                island.beginStep(QStringLiteral("Typing the note"));
                island.setTyped(QStringLiteral("step %1 of the bench").arg(beat));
                island.setTypingOn(true);
                island.refresh();
            }
        }
    });
    rhythm.start(1000);
    const Shares glowShares = cpuPercentOver(kAnimateMs);
    const QList<double> band = frameTimes(panel, ui::GlowBand(panel.size(), panel.devicePixelRatioF()).region());
    const QList<double> whole = frameTimes(panel, panel.rect());

    QImage seen(320, 200, QImage::Format_RGB32);
    seen.fill(QColor(90, 120, 160));
    island.taskStart();
    island.setThumb(seen);
    island.setAppName(QStringLiteral("Editor"));
    island.refresh();
    runLoopFor(1000);
    const Shares allShares = cpuPercentOver(kAnimateMs);
    QList<double> both = frameTimes(panel, ui::GlowBand(panel.size(), panel.devicePixelRatioF()).region());
    both += frameTimes(islandPanel, islandPanel.rect());

    const QList<double> lateAlone = frameLateness(ticker, kLatenessMs);
    bool capturing = true;
    int pictures = 0;
    const auto ours = [&] {
        platform::WindowSet windows;
        for (const std::optional<quint32> window : { panel.windowNumber(), islandPanel.windowNumber() }) {
            if (window)
                windows.insert(*window);
        }
        return windows;
    };
    core::spawn(takePictures(desktop->capture(), capturing, ours, pictures), "bench pictures");
    QElapsedTimer capturingFor;
    capturingFor.start();
    const QList<double> lateCapturing = frameLateness(ticker, kLatenessMs);
    const double picturesPerSecond = pictures / (capturingFor.nsecsElapsed() / 1e9);
    capturing = false;
    runLoopFor(200);
    rhythm.stop();

    island.taskEnd(QStringLiteral("Done."), true);
    island.finished(true);
    glow.setActive(false);
    // The island shows how the task ended for a while before it leaves.
    if (!QTest::qWaitFor([&] { return !islandPanel.isVisible() && !panel.onScreen(); }, 20000)) {
        std::fprintf(stderr, "the overlays did not leave the screen, so idle wake-ups are not measured\n");
        return 1;
    }
    runLoopFor(1000);
    // What the last waits left behind (their timers' deletion) is not a wake-up of ours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // A plain loop that sleeps until its one timer: every other wake-up is ours.
    int wakeUps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    QEventLoop loop;
    QElapsedTimer idle;
    idle.start();
    QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double idleSeconds = idle.elapsed() / 1000.0;

    figure("cpu_percent", glowShares.host);
    figure("xserver_cpu_percent", glowShares.xserver);
    figure("compositor_cpu_percent", glowShares.compositor);
    figure("frame_median_ms", median(band));
    figure("frame_p99_ms", percentile(band, 0.99));
    figure("all_cpu_percent", allShares.host);
    figure("all_xserver_cpu_percent", allShares.xserver);
    figure("all_compositor_cpu_percent", allShares.compositor);
    figure("late_p99_ms", percentile(lateAlone, 0.99));
    figure("late_p99_while_capturing_ms", percentile(lateCapturing, 0.99));
    figure("pictures_per_s", picturesPerSecond);
    figure("all_frame_p99_ms", percentile(both, 0.99));
    figure("full_repaint_frame_median_ms", median(whole));
    figure("idle_wakeups_per_s", std::max(0, wakeUps - 1) / idleSeconds);
    return 0;
}

int overlays()
{
    const std::optional<QMap<QString, double>> composited
        = figuresOnXvfb(QStringLiteral("overlays-run"), { false, true }, 60000);
    const std::optional<QMap<QString, double>> shaped
        = figuresOnXvfb(QStringLiteral("overlays-run"), { false, false }, 60000);
    if (!composited || !shaped)
        return 1;
    const QMap<QString, double>& with = *composited;
    const QMap<QString, double>& without = *shaped;
    std::printf("glow animating for %d s (thinking, a picture and a click every 2 s), 1920x1080:\n", kAnimateMs / 1000);
    std::printf("  host CPU with a compositing manager:    %6.1f %% of one core\n", with["cpu_percent"]);
    std::printf("  host CPU without one (shaped window):   %6.1f %%\n", without["cpu_percent"]);
    std::printf("  a frame (edge band): median %.2f ms, p99 %.2f ms\n", with["frame_median_ms"], with["frame_p99_ms"]);
    std::printf("  a frame repainting the whole window:    median %.2f ms (%.1fx the band)\n",
        with["full_repaint_frame_median_ms"],
        with["full_repaint_frame_median_ms"] / std::max(0.01, with["frame_median_ms"]));
    std::printf("  with the working island too:            %6.1f %% of one core, frame p99 %.2f ms\n",
        with["all_cpu_percent"], with["all_frame_p99_ms"]);
    std::printf("  the X server drawing them:              %6.1f %% (glow), %.1f %% (glow and island)\n",
        with["xserver_cpu_percent"], with["all_xserver_cpu_percent"]);
    std::printf("  the compositing manager:                %6.1f %% (glow), %.1f %% (glow and island)\n",
        with["compositor_cpu_percent"], with["all_compositor_cpu_percent"]);
    std::printf("  without a compositor, the X server:     %6.1f %% (glow), %.1f %% (glow and island)\n",
        without["xserver_cpu_percent"], without["all_xserver_cpu_percent"]);
    std::printf("  how late a frame comes, p99: %.2f ms; while step pictures are taken one after another"
                " (%.0f a second): %.2f ms\n",
        with["late_p99_ms"], with["pictures_per_s"], with["late_p99_while_capturing_ms"]);
    std::printf("  wake-ups once faded out: %.2f a second\n", with["idle_wakeups_per_s"]);
    figure("overlays_glow_cpu_percent", with["cpu_percent"]);
    figure("overlays_glow_cpu_percent_no_compositor", without["cpu_percent"]);
    figure("overlays_frame_median_ms", with["frame_median_ms"]);
    figure("overlays_all_cpu_percent", with["all_cpu_percent"]);
    figure("overlays_all_cpu_percent_no_compositor", without["all_cpu_percent"]);
    figure("overlays_xserver_cpu_percent", with["all_xserver_cpu_percent"]);
    figure("overlays_compositor_cpu_percent", with["all_compositor_cpu_percent"]);
    figure("overlays_xserver_cpu_percent_no_compositor", without["all_xserver_cpu_percent"]);
    figure("frame_late_p99_ms", with["late_p99_ms"]);
    figure("frame_p99_while_capturing_ms", with["late_p99_while_capturing_ms"]);
    figure("overlays_frame_p99_ms", std::max(with["frame_p99_ms"], with["all_frame_p99_ms"]));
    figure("overlays_full_repaint_frame_median_ms", with["full_repaint_frame_median_ms"]);
    figure("overlays_idle_wakeups_per_s", with["idle_wakeups_per_s"]);
    return 0;
}

} // namespace bench
