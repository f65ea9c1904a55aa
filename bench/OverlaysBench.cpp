// What the overlays cost while a task runs: the host's CPU while the glow
// animates (with and without a compositing manager), then with the working
// island beside it, the time to produce a frame, beside repainting the whole
// window each frame, and the wake-ups once everything has faded out. Each case runs in a child process with its own
// Qt on its own Xvfb.
#include "Bench.h"
#include "XvfbChild.h"

#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/island/IslandPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <cstdio>

namespace bench {

namespace {

constexpr int kAnimateMs = 10000;
constexpr int kIdleMs = 5000;
constexpr int kFrameRounds = 200;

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
        QTest::qWait(5);
    }
    return times;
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
    QTest::qWait(1000);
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
    const auto cpuPercentOver = [](int ms) {
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(ms);
        return 100 * (processCpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9);
    };
    const double cpuPercent = cpuPercentOver(kAnimateMs);
    const QList<double> band = frameTimes(panel, ui::GlowBand(panel.size(), panel.devicePixelRatioF()).region());
    const QList<double> whole = frameTimes(panel, panel.rect());

    QImage seen(320, 200, QImage::Format_RGB32);
    seen.fill(QColor(90, 120, 160));
    island.taskStart();
    island.setThumb(seen);
    island.setAppName(QStringLiteral("Editor"));
    island.refresh();
    QTest::qWait(1000);
    const double allCpuPercent = cpuPercentOver(kAnimateMs);
    QList<double> both = frameTimes(panel, ui::GlowBand(panel.size(), panel.devicePixelRatioF()).region());
    both += frameTimes(islandPanel, islandPanel.rect());
    rhythm.stop();

    island.taskEnd(QStringLiteral("Done."), true);
    island.finished(true);
    glow.setActive(false);
    // The island shows how the task ended for a while before it leaves.
    if (!QTest::qWaitFor([&] { return !islandPanel.isVisible() && !panel.onScreen(); }, 20000)) {
        std::fprintf(stderr, "the overlays did not leave the screen, so idle wake-ups are not measured\n");
        return 1;
    }
    QTest::qWait(1000);
    // A plain loop that sleeps until its one timer: every other wake-up is ours.
    int wakeUps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    QEventLoop loop;
    QElapsedTimer idle;
    idle.start();
    QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double idleSeconds = idle.elapsed() / 1000.0;

    figure("cpu_percent", cpuPercent);
    figure("frame_median_ms", median(band));
    figure("frame_p99_ms", percentile(band, 0.99));
    figure("all_cpu_percent", allCpuPercent);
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
        with["full_repaint_frame_median_ms"], with["full_repaint_frame_median_ms"] / std::max(0.01, with["frame_median_ms"]));
    std::printf("  with the working island too:            %6.1f %% of one core, frame p99 %.2f ms\n",
        with["all_cpu_percent"], with["all_frame_p99_ms"]);
    std::printf("  wake-ups once faded out: %.2f a second\n", with["idle_wakeups_per_s"]);
    figure("overlays_glow_cpu_percent", with["cpu_percent"]);
    figure("overlays_glow_cpu_percent_no_compositor", without["cpu_percent"]);
    figure("overlays_frame_median_ms", with["frame_median_ms"]);
    figure("overlays_all_cpu_percent", with["all_cpu_percent"]);
    figure("overlays_all_cpu_percent_no_compositor", without["all_cpu_percent"]);
    figure("overlays_frame_p99_ms", std::max(with["frame_p99_ms"], with["all_frame_p99_ms"]));
    figure("overlays_full_repaint_frame_median_ms", with["full_repaint_frame_median_ms"]);
    figure("overlays_idle_wakeups_per_s", with["idle_wakeups_per_s"]);
    return 0;
}

} // namespace bench
