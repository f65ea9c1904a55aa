#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace platform {

// How a program run ended.
struct ShellResult {
    int status = -1; // the exit status; -1 when the program could not start
    QString output; // standard output and error together, in arrival order
    bool timedOut = false;
    bool cut = false; // the output went on past the most the caller keeps
};

// Runs one program to its end, without a shell, with a time limit. The only
// way the host starts other programs.
class Shell {
public:
    // How long a program that ignores the polite end at its limit gets before it is killed.
    static constexpr int kKillGraceMs = 2000;
    // What is kept of a program's output unless the caller keeps less; the
    // rest is read and dropped as it comes, so the program is never held up.
    static constexpr qsizetype kMostOutputBytes = 1024 * 1024;

    static QCoro::Task<ShellResult> run(
        QString path, QStringList arguments, double timeoutSeconds, qsizetype mostOutputBytes = kMostOutputBytes);
};

} // namespace platform
