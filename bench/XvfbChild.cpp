/*
 * Starts a fresh X server with the window manager and compositor asked for, runs this same program
 * on it in another mode, and reads the child's standard output into a map of named numbers. The
 * desktop's clients are up before the child starts, and the server lives until the function
 * returns. A failed step gives nothing.
 */
#include "XvfbChild.h"

#include "TestWindows.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QProcess>

namespace bench {

std::optional<QMap<QString, double>> figuresOnXvfb(
    const QString& mode, XvfbDesk desk, int timeoutMs, const QString& wrapper)
{
    XvfbServer server;
    TestWindows windows;
    if (!server.running() || !windows.connected())
        return std::nullopt;
    if (desk.windowManager && (!server.startClient(QStringLiteral("openbox"), {}) || !windows.waitForWindowManager()))
        return std::nullopt;
    if (desk.compositor && (!server.startClient(QStringLiteral("xcompmgr"), {}) || !windows.waitForCompositor()))
        return std::nullopt;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("VANTORO_BENCH_DISPLAY"), server.display());
    environment.insert(QStringLiteral("VANTORO_BENCH_XSERVER_PID"), QString::number(server.processId()));
    environment.insert(QStringLiteral("VANTORO_BENCH_COMPOSITOR_PID"),
        QString::number(server.clientProcessId(QStringLiteral("xcompmgr"))));
    child.setProcessEnvironment(environment);
    // Errors go straight to our own error stream, so they never mix with the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString self = QCoreApplication::applicationFilePath();
    if (wrapper.isEmpty())
        child.start(self, { mode });
    else
        child.start(wrapper, { self, mode });
    if (!child.waitForFinished(timeoutMs) || child.exitCode() != 0)
        return std::nullopt;
    QMap<QString, double> figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // "host_ms 12.5" becomes an entry; the empty piece after the last newline has one part and
        // is skipped. A repeated name keeps its last value.
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return figures;
}

} // namespace bench
