/*
 * Starts the browser without waiting for it and kills it on destruction.
 */
#include "HeadlessChromium.h"

HeadlessChromium::HeadlessChromium(const QString& address)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start("chromium",
        { "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-first-run", "--user-data-dir=" + profile_.path(),
            "--remote-debugging-port=0", address });
}

HeadlessChromium::~HeadlessChromium()
{
    process_.kill();
    // The profile folder is removed after this body, so the browser has to be gone by then.
    process_.waitForFinished(5000);
}
