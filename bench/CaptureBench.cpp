// The step picture, the fingerprint and a closer picture, taken from a 1920 x
// 1080 Xvfb screen with a few windows and our full-screen overlay on it,
// beside the screenshot programs script-driven assistants run per picture.
#include "Bench.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "platform/capture/ScreenCapture.h"
#include "platform/x11/X11Screen.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace bench {

namespace {

// One of their rounds starts one or two programs, one of ours is a call within this process.
constexpr int kOurShotRounds = 60;
constexpr int kTheirShotRounds = 8;

// Something with the detail of a real window, so that JPEG has work to do.
QImage busyWindow(QSize size, quint32 seed)
{
    // QImage leaves its pixels uninitialised; the gradient fill below covers the whole area before
    // anything reads them.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(240, 240, 245));
    gradient.setColorAt(1, QColor(90, 120, 170));
    painter.fillRect(image.rect(), gradient);
    // A fixed seed repeats the same rectangles in every round and every run of a build, so JPEG
    // sizes and times can be compared between runs.
    QRandomGenerator random(seed);
    for (int i = 0; i < 400; ++i) {
        // bounded() leaves its upper limit out, so the rectangles are 4 to 123 wide and 3 to 16
        // high. Those reaching past the edge are clipped by the painter.
        painter.fillRect(random.bounded(size.width()), random.bounded(size.height()), 4 + random.bounded(120),
            3 + random.bounded(14), QColor::fromRgb(random.generate()));
    }
    return image;
}

// Times a chain of commands per round and gives the sum for each round. A command whose first word
// is "$" runs `program`; otherwise that word is itself the program, which is why callers without a
// "$" can pass an empty name. An empty list means that a command failed.
QList<double> timeTheirs(const QString& program, const std::function<QStringList()>& steps, int rounds)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        double total = 0;
        // Asked for anew in each round and before any timer starts, so preparation done inside
        // `steps` is not counted.
        const QStringList commands = steps();
        for (const QString& command : commands) {
            // Plain splitting at spaces, with no quoting: no argument, file paths included, may
            // contain a space.
            QStringList words = command.split(QLatin1Char(' '));
            const QString first = words.takeFirst();
            const double ms = timeProgram(first == QLatin1String("$") ? program : first, words);
            // One failure drops the rounds already timed as well, so a median never rests on a
            // partial series.
            if (ms < 0)
                return {};
            total += ms;
        }
        times.append(total);
    }
    return times;
}

} // namespace

int capture()
{
    XvfbServer server(QSize(1920, 1080));
    TestWindows windows;
    if (!server.running() || !windows.connected()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    // Three seeds give the three pictures different content.
    windows.picture(QRect(0, 0, 1920, 1080), busyWindow(QSize(1920, 1080), 1));
    windows.picture(QRect(200, 120, 1100, 700), busyWindow(QSize(1100, 700), 2));
    windows.picture(QRect(900, 400, 800, 560), busyWindow(QSize(800, 560), 3));
    const xcb_window_t overlay = windows.translucent(QRect(0, 0, 1920, 1080), QColor(80, 140, 255, 40));
    // The pointer has to be in place before useDisplayUnderPointer() is called on the capture
    // below.
    windows.warpPointer(QPoint(640, 400));

    const std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
    if (!x)
        return 1;
    platform::x11::X11Screen screen(*x);
    platform::ScreenCapture capture(screen);
    capture.useDisplayUnderPointer();
    // Handed to the calls that must leave the overlay out; the plain shots pass an empty set
    // instead, and the gap between the two medians is the price of leaving it out.
    const platform::WindowSet ours { overlay };

    // Keeps the result of the last round, which the zoom and the printed picture size need. It is
    // empty if that last shot failed, so it is tested before either uses it.
    std::optional<platform::Shot> shot;
    const QList<double> shots = timeRuns(kOurShotRounds, [&] { shot = QCoro::waitFor(capture.shot(ours)); });
    const QList<double> plainShots = timeRuns(kOurShotRounds, [&] { QCoro::waitFor(capture.shot({})); });
    const QList<double> fingerprints = timeRuns(kOurShotRounds, [&] { QCoro::waitFor(capture.fingerprint(ours)); });
    if (!shot)
        return 1;
    const QList<double> zooms
        = timeRuns(kOurShotRounds, [&] { QCoro::waitFor(capture.zoom(QRectF(300, 200, 200, 120), *shot, ours)); });

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("screen.png"));
    const QString jpg = dir.filePath(QStringLiteral("screen.jpg"));
    // Two programs per picture: scrot writes a full-size PNG, then convert scales it to 1024 wide
    // and writes the JPEG. The time of a round is the sum of both.
    const QList<double> scrot = timeTheirs(
        QString(),
        [&] {
            // Removing the last round's PNG makes sure that convert can only read a picture taken
            // in this round.
            QFile::remove(png);
            return QStringList { QStringLiteral("scrot -o ") + png,
                QStringLiteral("convert %1 -resize 1024x -quality 65 %2").arg(png, jpg) };
        },
        kTheirShotRounds);
    // The same result from a single program, with no file in between, so this pipeline pays for
    // one process start instead of two.
    const QList<double> import = timeTheirs(
        QString(),
        [&] { return QStringList { QStringLiteral("import -window root -resize 1024x -quality 65 ") + jpg }; },
        kTheirShotRounds);

    std::printf("capture on Xvfb 1920x1080, medians of %d runs (ours) and %d (theirs); our picture leaves a "
                "full-screen overlay out\n",
        kOurShotRounds, kTheirShotRounds);
    std::printf("step picture: %d x %d, %lld bytes of JPEG\n", shot->w, shot->h, qlonglong(shot->jpeg.size()));
    figure("shot_median_ms", median(shots));
    figure("shot_without_overlay_median_ms", median(plainShots));
    figure("fingerprint_median_ms", median(fingerprints));
    figure("zoom_median_ms", median(zooms));
    // Our own figures are already out by now; a missing program costs only the comparison, though
    // the exit code still reports it.
    if (scrot.isEmpty() || import.isEmpty()) {
        std::printf("scrot or ImageMagick is missing (scripts/deps installs them)\n");
        return 1;
    }
    figure("scrot_pipeline_median_ms", median(scrot));
    figure("import_pipeline_median_ms", median(import));
    figure("shot_speedup_vs_scrot", median(scrot) / median(shots));
    return 0;
}

} // namespace bench
