// One step request's round trip to the development server on loopback: the
// host's client (one connection kept alive) against a curl process per request,
// which is how script-driven assistants talk to their services.
#include "DevServer.h"
#include "FakeShell.h"

#include "agent/ServiceStepClient.h"
#include "core/RealClock.h"
#include "platform/fake/FakeWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 60;

// Takes the list by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: for 60 it is index 30, the 31st smallest. An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The same content on every call: a filler picture and thirty past steps, so that both sides send
// a body of realistic size.
agent::StepRequest turn()
{
    agent::StepRequest request;
    request.goal = "write the report";
    // A step picture is about 70 KB of JPEG.
    request.pic.jpeg = QByteArray(70 * 1024, 'j');
    // 71,680 bytes encode to 95,576 characters, 4 for every 3 bytes with the last group padded.
    request.pic.base64 = QString::fromLatin1(request.pic.jpeg.toBase64());
    request.pic.w = 1024;
    request.pic.h = 640;
    for (int i = 0; i < 30; ++i)
        request.history.append({ QStringLiteral("clicked [%1,200]").arg(i), QStringLiteral("done") });
    return request;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before the network manager and the waits below, which depend on its event loop.
    QCoreApplication application(argc, argv);
    QJsonArray scenario;
    // The client and curl each use up 60 answers of this one scenario; the count of 122 leaves two
    // over.
    for (int i = 0; i < 2 * kRounds + 2; ++i)
        scenario.append(QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "wait" } } } } });
    DevServer server(scenario);
    if (!server.started()) {
        std::fprintf(stderr, "the development server did not start\n");
        return 1;
    }

    core::RealClock clock;
    platform::fake::FakeWorkspace workspace;
    FakeAccount account;
    account.baseAddress = server.base();
    account.accountKey = QString::fromLatin1(DevServer::kKey);
    QNetworkAccessManager network;
    // One client and one network manager serve all the rounds, which lets the connection stay open
    // from one request to the next.
    agent::ServiceStepClient client(network, account, workspace, clock);

    QList<double> ours;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        // turn() runs after the timer has started, so each sample includes building the request as
        // well as sending it and waiting for the answer.
        const QJsonArray actions = QCoro::waitFor(client.ask(turn()));
        ours.append(timer.nsecsElapsed() / 1e6);
        // An answer without exactly one action ends the program at once, before any figure is
        // printed.
        if (actions.size() != 1)
            return 1;
    }

    const QString curl = QStandardPaths::findExecutable("curl");
    QList<double> theirs;
    if (!curl.isEmpty()) {
        // Lives to the end of this block, past the last curl run, and then removes the body with
        // the directory.
        QTemporaryDir dir;
        QFile body(dir.filePath("body.json"));
        body.open(QIODevice::WriteOnly);
        // Written once outside the timed loop, so curl's samples leave out the cost of making the
        // JSON.
        body.write(QJsonDocument(client.body(turn())).toJson(QJsonDocument::Compact));
        body.close();
        for (int i = 0; i < kRounds; ++i) {
            // Started before the process is, so a sample covers launching curl, its new
            // connection, the request and its exit.
            QElapsedTimer timer;
            timer.start();
            QProcess process;
            process.start(curl,
                { "-s", "-H", "Content-Type: application/json", "-H",
                    QStringLiteral("Authorization: Bearer %1").arg(DevServer::kKey), "--data-binary",
                    "@" + body.fileName(), server.base() + "/api/agent/step" });
            process.waitForFinished(10000);
            theirs.append(timer.nsecsElapsed() / 1e6);
        }
    }

    std::printf("step request round trip, median of %d (ms)\n", kRounds);
    std::printf("  host client (kept-alive connection): %8.2f\n", median(ours));
    // Each curl round appends a sample, so an empty list means curl was not found. This also keeps
    // the ratio below from being worked out without curl times.
    if (theirs.isEmpty()) {
        std::printf("  curl per request:                    not installed\n");
    } else {
        std::printf("  curl per request:                    %8.2f\n", median(theirs));
        // Above 1 the host client is the faster: 12 ms against 3 ms prints 4.0x.
        std::printf("  ratio curl / host:                   %8.1fx\n", median(theirs) / median(ours));
    }
    return 0;
}
