#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

// What every benchmark shares: medians of timed runs, and the closing
// `name value` lines that scripts read.
namespace bench {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Milliseconds of each of `rounds` runs of `work`.
inline QList<double> timeRuns(int rounds, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

// Milliseconds a program takes from start to exit; negative when it failed.
inline double timeProgram(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// CPU seconds this process has used so far.
inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU seconds a process has used, from /proc; 0 when it cannot be read.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop for `ms`, as the host's own loop runs: a test's waiting
// helpers sleep 10 ms between rounds, which would delay every timer and answer.
inline void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline void figure(const char* name, double value)
{
    std::printf("%s %.2f\n", name, value);
}

int stepRequest();
int capture();
int input();
int settle();
int accessibility();
int overlays();
// The child process of `overlays`, with Qt on the display it was given.
int overlaysRun();
int gnome();
// The child process of `gnome`, inside its GNOME session.
int gnomeRun();
int turns();
// The child process of `turns`, with Qt on the display it was given.
int turnsRun();

} // namespace bench
