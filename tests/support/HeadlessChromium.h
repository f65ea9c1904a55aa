#pragma once

#include <QProcess>
#include <QTemporaryDir>

// Headless Chromium showing one page, as a person's browser would, with a
// throw-away profile; it ends with this object.
class HeadlessChromium {
public:
    explicit HeadlessChromium(const QString& address);
    ~HeadlessChromium();

private:
    QTemporaryDir profile_;
    QProcess process_;
};
