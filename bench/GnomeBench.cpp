// A picture, a fingerprint, a click and a settle on a headless GNOME Shell
// (the host's extension on, a Wayland GTK window) beside the same on Xvfb,
// in one run. The GNOME side runs in a child inside its own GNOME session.
#include "Bench.h"
#include "TestApp.h"
#include "WaylandWindow.h"
#include "XvfbServer.h"

#include "agent/ScreenSettler.h"
#include "core/RealClock.h"
#include "core/StopSignal.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/gnome/GnomePlatform.h"
#include "platform/input/Input.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/XTestPoster.h"
#include "platform/x11/XkbKeyboardLayout.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/ShellGlow.h"
#include "ui/island/ShellIsland.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <unistd.h>

namespace bench {

namespace {

constexpr int kGnomeShots = 40;
constexpr int kGnomeClicks = 20;
constexpr int kGnomeSettles = 8;

// Used for both CPU samples, so that they compare directly. /proc counts in clock ticks: at 100
// ticks a second, one tick over 6000 ms is about 0.17 percent, while a much shorter sample would
// be coarse.
constexpr int kOverlaysMs = 6000;

// pidof prints ids separated by spaces, and the first is taken: "1234 5678" gives 1234. With no
// output the conversion gives 0, which cpuSecondsOf() answers with 0, so the Shell's share then
// reads as 0 percent.
qint64 shellPid()
{
    QProcess pidof;
    pidof.start(QStringLiteral("pidof"), { QStringLiteral("gnome-shell") });
    pidof.waitForFinished(3000);
    return pidof.readAllStandardOutput().trimmed().split(' ').value(0).toLongLong();
}

// Percent of a core the host and the Shell use over a while.
std::pair<double, double> cpuOver(int ms)
{
    // Looked up before the counters are read, so the time pidof takes is not part of the sample.
    const qint64 shell = shellPid();
    const double host0 = cpuSecondsOf(QCoreApplication::applicationPid());
    const double shell0 = cpuSecondsOf(shell);
    QElapsedTimer wall;
    wall.start();
    // The loop has to run here, not sleep, because the host's timers and frames are part of what
    // is measured.
    runLoopFor(ms);
    const double seconds = wall.nsecsElapsed() / 1e9;
    // The difference in CPU seconds over the wall time really elapsed: 0.3 s of CPU in 6 s is 5
    // percent. Several busy threads can bring it above 100.
    return { 100 * (cpuSecondsOf(QCoreApplication::applicationPid()) - host0) / seconds,
        100 * (cpuSecondsOf(shell) - shell0) / seconds };
}

// Times are in milliseconds, one entry per round. In the CPU pairs the host comes first and the
// Shell second. onXvfb() fills neither the pairs nor `concealingShots`, so these stay zero and
// empty there.
struct Figures {
    QList<double> shots;
    QList<double> concealingShots;
    QList<double> fingerprints;
    QList<double> clicks;
    QList<double> settles;
    std::pair<double, double> idleCpu;
    std::pair<double, double> overlaysCpu;
};

// Both desktops go through the same settler with the same fake accessibility backend and an empty
// window set, so the capture passed in is what differs between their figures.
QList<double> settles(platform::Capture& capture)
{
    core::RealClock clock;
    platform::fake::FakeAccessibility nothingInFront;
    platform::Accessibility accessibility(nothingInFront);
    core::StopSignal neverStopped;
    agent::ScreenSettler settler(
        clock, capture, accessibility, [] { return platform::WindowSet(); }, neverStopped);
    return timeRuns(kGnomeSettles, [&] { QCoro::waitFor(settler.settleScreen(QString())); });
}

void print(const char* desktop, const Figures& f)
{
    const QByteArray prefix(desktop);
    // The joined name is a temporary that lives until the end of the statement, so the pointer
    // stays valid throughout the call.
    figure((prefix + "_shot_median_ms").constData(), median(f.shots));
    // Without this test the Xvfb side would print 0.00, the median of an empty list, as if it had
    // been measured.
    if (!f.concealingShots.isEmpty())
        figure((prefix + "_shot_leaving_overlays_out_median_ms").constData(), median(f.concealingShots));
    figure((prefix + "_fingerprint_median_ms").constData(), median(f.fingerprints));
    figure((prefix + "_click_median_ms").constData(), median(f.clicks));
    figure((prefix + "_still_settle_median_ms").constData(), median(f.settles));
}

std::optional<Figures> onGnome()
{
    WaylandWindow window;
    const std::unique_ptr<platform::gnome::GnomePlatform> desktop = platform::gnome::GnomePlatform::open();
    if (!window.ready() || !desktop)
        return std::nullopt;
    platform::Permissions& permissions = desktop->permissions();
    // The grant arrives while events are processed, so this waits with the loop running, for up to
    // 10 s. Pictures are asked for only after it.
    if (!QTest::qWaitFor([&] { return permissions.screenCaptureGranted(); }, 10000))
        return std::nullopt;
    platform::Capture& capture = desktop->capture();
    capture.useDisplayUnderPointer();
    Figures f;
    f.shots = timeRuns(kGnomeShots, [&] { QCoro::waitFor(capture.shot({})); });
    f.fingerprints = timeRuns(kGnomeShots, [&] { QCoro::waitFor(capture.fingerprint({})); });

    // A glow on screen, left out of each picture.
    auto* shell = std::get<platform::ShellOverlays*>(desktop->overlayHost());
    // The glow is placed by this frame below, so an empty one would give it no area.
    if (!QTest::qWaitFor([&] { return !shell->primaryFrame().isEmpty(); }, 5000))
        return std::nullopt;
    // As large as the rectangle it is set for, 1920 by 40, so the strip needs no scaling.
    QImage strip(1920, 40, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(80, 140, 255, 200));
    shell->setGlowLayer(platform::GlowLayer::calm, { { QRect(0, 0, 1920, 40), strip } }, 1);
    shell->placeGlow(QRectF(shell->primaryFrame()));
    shell->setGlowMood(platform::GlowLayer::calm, false);
    shell->fadeGlow(1, 0);
    // Time for the glow to be on screen before the first timed picture; otherwise early rounds
    // could have nothing to leave out.
    QTest::qWait(500);
    // The Shell's glow is named by a constant here, where the X11 benchmark puts the id of a real
    // window in the set.
    const platform::WindowSet glow { platform::ShellOverlays::kGlow };
    f.concealingShots = timeRuns(kGnomeShots, [&] { QCoro::waitFor(capture.shot(glow)); });
    // Hidden again so that the clicks, the settles and the idle CPU sample run without it.
    shell->fadeGlow(0, 0);

    core::RealClock clock;
    platform::Input input(clock, desktop->poster(), desktop->keyboardLayout());
    const QPointF send = QRectF(window.area(QStringLiteral("send"))).center();
    int clicked = 0;
    // The n-th round waits for the n-th "send" event. `seen` starts from zero each time and counts
    // the earlier ones again: in round 3 the first two matches are passed over and the third ends
    // the wait. This relies on waitFor() offering past events too.
    f.clicks = timeRuns(kGnomeClicks, [&] {
        QCoro::waitFor(input.click(send, platform::Input::Button::left, 1, 0));
        ++clicked;
        int seen = 0;
        window.waitFor([&](const QJsonObject& e) { return e.value("button") == "send" && ++seen >= clicked; }, 5000);
    });
    f.settles = settles(capture);

    // A task waiting for the person: the glow breathing, the island still.
    f.idleCpu = cpuOver(kOverlaysMs);
    // The order of these declarations matters: later objects take references to earlier ones, and
    // destruction in reverse order lets the users go first.
    ui::FrameTicker ticker(clock);
    ui::IslandModel island(clock, desktop->workspace(), QUrl());
    ui::ShellGlow glowWindow(clock, desktop->workspace(), *shell);
    ui::ShellIsland islandWindow(island, clock, desktop->workspace(), *shell, ticker);
    ui::GlowController glowController(clock, desktop->workspace(), glowWindow);
    // The controller takes the window in its constructor and owns the model the window watches, so
    // this link can be made only once both exist.
    glowWindow.watch(glowController.model());
    glowController.setActive(true);
    island.taskStart();
    // Keeps the start of the overlays out of the sample, which should show only the steady state.
    QTest::qWait(2000);
    f.overlaysCpu = cpuOver(kOverlaysMs);
    glowController.setActive(false);
    return f;
}

std::optional<Figures> onXvfb()
{
    // Declared before the window and the connection, so it outlives both.
    XvfbServer server(QSize(1920, 1080));
    TestApp app;
    const std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
    if (!server.running() || !app.ready() || !x)
        return std::nullopt;
    platform::x11::X11Screen screen(*x);
    platform::ScreenCapture capture(screen);
    capture.useDisplayUnderPointer();
    Figures f;
    f.shots = timeRuns(kGnomeShots, [&] { QCoro::waitFor(capture.shot({})); });
    f.fingerprints = timeRuns(kGnomeShots, [&] { QCoro::waitFor(capture.fingerprint({})); });
    core::RealClock clock;
    platform::x11::XTestPoster poster(*x);
    platform::x11::XkbKeyboardLayout layout(*x);
    platform::Input input(clock, poster, layout);
    const QPointF pad = QRectF(app.area(QStringLiteral("pad"))).center();
    // Releases are counted before the click and the wait is for a higher count, so those of
    // earlier rounds cannot end it. The event list is read afresh on each check because it grows
    // while the loop runs. A release that never comes shows up as a round of about 5 s, not as an
    // error.
    f.clicks = timeRuns(kGnomeClicks, [&] {
        const auto released = [&] {
            return std::count_if(app.events().cbegin(), app.events().cend(),
                [](const QJsonObject& e) { return e.value("event") == "release"; });
        };
        const qsizetype before = released();
        QCoro::waitFor(input.click(pad, platform::Input::Button::left, 1, 0));
        QTest::qWaitFor([&] { return released() > before; }, 5000);
    });
    f.settles = settles(capture);
    return f;
}

} // namespace

// Starts this same program again through the session script with the argument "gnome-run", and
// passes on its exit code. The child's standard output is forwarded, so its figures appear as if
// printed here.
int gnome()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTORO_SHELL_EXTENSION"), QStringLiteral(VANTORO_SHELL_EXTENSION_DIR));
    // Qt's offscreen platform lets the child start without a display for its own windows; the
    // window it clicks on is a separate Wayland one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Has to be set before start(), as a running process keeps the environment it was given.
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.start(QStringLiteral(VANTORO_IN_GNOME_SESSION),
        { QStringLiteral("--shell"), QCoreApplication::applicationFilePath(), QStringLiteral("gnome-run") });
    // Five minutes for the whole session and both sides. On a timeout the QProcess destructor
    // kills the child that was started.
    if (!child.waitForFinished(300000))
        return 1;
    return child.exitCode();
}

int gnomeRun()
{
    // The two sides run one after the other, and what onGnome() built is gone before Xvfb starts,
    // so neither takes CPU from the other. Both must succeed, since the ratios at the end need
    // both.
    const std::optional<Figures> gnome = onGnome();
    if (!gnome) {
        std::fprintf(stderr, "the headless GNOME Shell did not give a screen cast\n");
        return 1;
    }
    const std::optional<Figures> x11 = onXvfb();
    if (!x11) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    std::printf("headless GNOME Shell 1920x1080 (extension on, a Wayland GTK window) beside Xvfb 1920x1080, medians "
                "of %d pictures, %d clicks until the window has them, %d settles on a still screen\n",
        kGnomeShots, kGnomeClicks, kGnomeSettles);
    print("gnome", *gnome);
    print("x11", *x11);
    std::printf("while a task waits (glow breathing, island still) over %d ms, percent of one core:\n", kOverlaysMs);
    figure("gnome_overlays_host_cpu_percent", gnome->overlaysCpu.first);
    figure("gnome_overlays_shell_cpu_percent", gnome->overlaysCpu.second);
    figure("gnome_no_overlays_host_cpu_percent", gnome->idleCpu.first);
    figure("gnome_no_overlays_shell_cpu_percent", gnome->idleCpu.second);
    // Above 1 means GNOME is slower: 30 ms against 20 ms prints 1.50.
    figure("gnome_vs_x11_shot_ratio", median(gnome->shots) / median(x11->shots));
    figure("gnome_vs_x11_click_ratio", median(gnome->clicks) / median(x11->clicks));
    figure("gnome_vs_x11_settle_ratio", median(gnome->settles) / median(x11->settles));
    return 0;
}

} // namespace bench
