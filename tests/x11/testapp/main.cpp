/*
 * Reads the options, then creates the Qt application, the key logger and the test window, and runs
 * the event loop. A bad command line ends with usage text and exit code 2 before any of these
 * exist. The key filter is installed before the window is created, so it is in place for the first
 * key press.
 */
#include "KeyLog.h"
#include "TestWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRect>

#include <cstdio>
#include <optional>

namespace {

// "X,Y,W,H" in root coordinates; nothing when malformed.
std::optional<QRect> parseGeometry(const QString& text)
{
    // Empty parts are kept, so "1,,3,4" has four parts and fails at the number check, while
    // "1,2,3" fails the count. Spaces around numbers are allowed.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

int main(int argc, char** argv)
{
    // Our options are read before Qt sees them: Qt on X11 would take --geometry
    // and --title for its own.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser options;
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Window title."), QStringLiteral("text"),
        QStringLiteral("Vantoro Test Window"));
    const QCommandLineOption geometry(QStringLiteral("geometry"), QStringLiteral("Window area in root coordinates."),
        QStringLiteral("x,y,w,h"), QStringLiteral("100,100,640,480"));
    const QCommandLineOption focus(QStringLiteral("focus"),
        QStringLiteral("Widget with the keyboard focus at start: field, password, send or pad."),
        QStringLiteral("name"), QStringLiteral("field"));
    const QCommandLineOption sendOpens(QStringLiteral("send-opens"),
        QStringLiteral("\"Send Message\" also opens a window with this title."), QStringLiteral("title"));
    options.addOptions({ title, geometry, focus, sendOpens });
    // parse() returns false on an unknown option and needs no application object, unlike
    // process(). Either failure leaves area empty; an absent --geometry uses the default.
    const std::optional<QRect> area = options.parse(arguments) ? parseGeometry(options.value(geometry)) : std::nullopt;
    if (!area) {
        std::fprintf(stderr,
            "usage: vantoro-test-window [--title TEXT] [--geometry X,Y,W,H] [--focus NAME] [--send-opens TITLE]\n");
        return 2;
    }

    // A count of one shows Qt only the program name. QApplication keeps a reference to it, so it
    // must outlive app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    KeyLog keys;
    app.installEventFilter(&keys);

    TestWindow window(options.value(focus), options.value(sendOpens));
    window.setWindowTitle(options.value(title));
    window.setGeometry(*area);
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
