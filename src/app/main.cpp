/*
 * Turns a command line into one running host. The options are parsed first, so a bad option, the
 * version and the help text are dealt with before a desktop or a QApplication is needed. Then come
 * the platform, Qt and a lock file, which decides whether this process becomes the host or only
 * passes on a request for the menu. Exit code 2 means bad options or no desktop; a second start
 * ends with 0.
 */
#include "app/Backends.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/MenuRequests.h"
#include "config/BuildConfig.h"
#include "ui/motion/PainterThreads.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QString error;
    const std::optional<app::HostOptions> options
        = app::parseHostOptions(arguments, qEnvironmentVariable("VANTORO_PLATFORM"), &error);
    if (!options) {
        std::fprintf(stderr, "vantoro: %s\n%s", qPrintable(error), qPrintable(app::hostHelpText()));
        return 2;
    }
    if (options->action == app::HostOptions::Action::printVersion) {
        std::puts(config::kVersion);
        return 0;
    }
    if (options->action == app::HostOptions::Action::printHelp) {
        std::fputs(qPrintable(app::hostHelpText()), stdout);
        return 0;
    }
    std::unique_ptr<platform::Platform> desktop = app::createPlatform(options->platform);
    if (!desktop) {
        std::fprintf(stderr,
            "vantoro: the %s desktop cannot be reached (is this GNOME on Wayland, or is DISPLAY set to a running X "
            "server?); --platform fake "
            "runs without one\n",
            qPrintable(options->platform));
        return 2;
    }

    // Qt reads "--platform" as its own window-system option: it gets none of ours.
    int qtArgc = 1;
    // QApplication keeps a reference to qtArgc, so the variable has to live as long as the
    // application.
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantoro"));
    QApplication::setOrganizationName(QStringLiteral("Vantoro"));
    QApplication::setApplicationVersion(QString::fromUtf8(config::kVersion));
    // Closing the last window must not end the event loop: the host goes on without one.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::keepPainterHandOffsCheap();

    // One host per person: a second start brings nothing up.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(runtime);
    QLockFile instance(QDir(runtime).filePath(QStringLiteral("vantoro.lock")));
    // A timeout of 0 makes the attempt answer at once instead of waiting for the holder to finish.
    if (!instance.tryLock(0)) {
        // A second start is how a desktop without a tray opens the menu.
        if (!app::MenuRequests::ask())
            std::fputs("Vantoro is already running.\n", stderr);
        return 0;
    }

    app::installSystemLog();
    // The callback lets the host release the lock before this process ends. It refers to
    // `instance`, which is declared earlier and so is destroyed after the host.
    app::Host host(*options, std::move(desktop), app::createSecretStore(), [&instance] { instance.unlock(); });
    host.launch();
    return application.exec();
}
