#include "platform/Shell.h"

#include "core/Resumable.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace platform {

namespace {

// Output is cut while it is read, never gathered whole first.
struct Kept {
    QByteArray bytes;
    bool cut = false;

    void take(const QByteArray& chunk, qsizetype most)
    {
        const qsizetype room = std::max<qsizetype>(0, most - bytes.size());
        bytes.append(chunk.left(room));
        cut = cut || chunk.size() > room;
    }
};

} // namespace

QCoro::Task<ShellResult> Shell::run(
    QString path, QStringList arguments, double timeoutSeconds, qsizetype mostOutputBytes)
{
    QPointer<QProcess> process = new QProcess;
    process->setProgram(path);
    process->setArguments(arguments);
    // One pipe for both outputs keeps them in arrival order; no input means end of file at once.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());

    auto output = std::make_shared<Kept>();
    auto timedOut = std::make_shared<bool>(false);
    core::Resumable<ShellResult> ended;

    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
        [process, output, mostOutputBytes] { output->take(process->readAllStandardOutput(), mostOutputBytes); });
    QObject::connect(process, &QProcess::finished, process,
        [process, output, timedOut, mostOutputBytes, &ended](int exitCode, QProcess::ExitStatus) {
            output->take(process->readAllStandardOutput(), mostOutputBytes);
            ended.deliver(ShellResult { exitCode, QString::fromUtf8(output->bytes), *timedOut, output->cut });
        });
    // A program that cannot start fails here within milliseconds; awaiting QCoro's
    // own start would hang for 30 s on a missing program.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, &ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended.deliver(ShellResult { -1, QStringLiteral("could not start: ") + process->errorString(), false });
    });

    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [process, timedOut] {
        if (process->state() == QProcess::NotRunning)
            return;
        *timedOut = true;
        process->terminate();
        QTimer::singleShot(kKillGraceMs, process, [process] {
            if (process->state() != QProcess::NotRunning)
                process->kill();
        });
    });

    process->start();
    limit->start(int(timeoutSeconds * 1000));
    ShellResult result = co_await ended.wait();
    // We may be inside one of the process's own signals: let it unwind first.
    QObject::disconnect(process, nullptr, process, nullptr);
    process->deleteLater();
    co_return result;
}

} // namespace platform
