#include "app/HostOptions.h"
#include "app/Tray.h"

#include <QApplication>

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
        std::puts(VANTORO_VERSION);
        return 0;
    }
    if (options->action == app::HostOptions::Action::printHelp) {
        std::fputs(qPrintable(app::hostHelpText()), stdout);
        return 0;
    }
    if (options->platform == QLatin1String("native")) {
        std::fputs("vantoro: this build has no native desktop backend yet; use --platform fake\n", stderr);
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantoro"));
    QApplication::setOrganizationName(QStringLiteral("Vantoro"));
    QApplication::setApplicationVersion(QStringLiteral(VANTORO_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    app::Tray tray;
    return application.exec();
}
