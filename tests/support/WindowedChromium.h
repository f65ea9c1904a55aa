#pragma once

#include <QProcess>
#include <QTemporaryDir>

// Chromium with a window, as a person runs it: no accessibility flag, a
// throw-away profile, `extra` saying where its window goes. It ends with this
// object.
class WindowedChromium {
public:
    WindowedChromium(const QString& address, const QStringList& extra)
    {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral("chromium"),
            QStringList { "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--password-store=basic", "--user-data-dir=" + profile_.path() }
                + extra + QStringList { address });
    }
    ~WindowedChromium()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    bool started() { return process_.waitForStarted(5000); }

private:
    QTemporaryDir profile_;
    QProcess process_;
};
