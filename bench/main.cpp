// vantoro-bench <what>: one benchmark per subsystem, each in one run side by
// side with what a user would otherwise use.
#include "Bench.h"
#include "PaintClock.h"

#include "ui/motion/PainterThreads.h"

#include <QApplication>

#include <cstring>

// The three modes ending in "-run" come first because each makes its own QApplication, and a
// process can hold only one application object. They are the child side of benchmarks that start
// this program again; the rest are looked up by name in the table.
int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "overlays-run") == 0) {
        QApplication application(argc, argv);
        ui::keepPainterHandOffsCheap();
        return bench::overlaysRun();
    }
    if (argc == 2 && std::strcmp(argv[1], "turn-run") == 0) {
        // The session's script leaves no display set: the bench names it.
        qputenv("DISPLAY", qgetenv("VANTORO_BENCH_DISPLAY"));
        // Has to follow the change to DISPLAY, since Qt connects to the X server while the
        // application is constructed. This class, not a plain QApplication, is what fills the
        // painting totals that the turn figures read.
        bench::PaintTimedApplication application(argc, argv);
        ui::keepPainterHandOffsCheap();
        return bench::turnsRun();
    }
    if (argc == 2 && std::strcmp(argv[1], "gnome-run") == 0) {
        QApplication application(argc, argv);
        ui::keepPainterHandOffsCheap();
        return bench::gnomeRun();
    }
    // A core application needs no display, so the benchmarks below can start before any Xvfb
    // exists.
    QCoreApplication application(argc, argv);
    // Serves both the lookup and the usage text, so a new row is enough to make a benchmark
    // runnable and listed.
    const struct {
        const char* name;
        int (*run)();
        const char* about;
    } benches[] = {
        { "step", bench::stepRequest, "a step request's round trip, against curl" },
        { "capture", bench::capture, "step picture, fingerprint and zoom on Xvfb, against scrot and import" },
        { "input", bench::input, "a click and a typed text into a window on Xvfb, against xdotool" },
        { "settle", bench::settle, "the wait for a still screen after an action, against a fixed 2 s sleep" },
        { "accessibility", bench::accessibility,
            "labels, password focus and front window of a Qt window, against a Python AT-SPI script" },
        { "overlays", bench::overlays,
            "the glow's CPU and frame time on Xvfb with and without a compositor, and its idle wake-ups" },
        { "turn", bench::turns,
            "a task's turns on Xvfb with the overlays on, cut into phases, and the fixed cost per task" },
        { "gnome", bench::gnome, "a picture, a click and a settle on a headless GNOME Shell, beside the same on Xvfb" },
    };
    if (argc == 2) {
        for (const auto& b : benches) {
            if (std::strcmp(argv[1], b.name) == 0)
                return b.run();
        }
    }
    // Reached with no argument, with more than one, or with an unknown name. The child modes are
    // not listed.
    std::fprintf(stderr, "usage: vantoro-bench <benchmark>\n");
    for (const auto& b : benches)
        std::fprintf(stderr, "  %-13s %s\n", b.name, b.about);
    // Differs from the 1 that a failed benchmark returns.
    return 2;
}
