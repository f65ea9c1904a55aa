#pragma once

#include <QProcess>
#include <QTest>

// xcompmgr for as long as the object lives (nothing when `on` is false).
class CompositingManager {
public:
    explicit CompositingManager(bool on)
    {
        if (on)
            process_.start(QStringLiteral("xcompmgr"), {});
    }
    ~CompositingManager()
    {
        process_.terminate();
        process_.waitForFinished(3000);
        // Let the server hand the screen back before the next case.
        QTest::qWait(300);
    }

private:
    QProcess process_;
};
