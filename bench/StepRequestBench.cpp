// One step request's round trip to the development server on loopback: the
// host's client (one connection kept alive) against a curl process per request,
// which is how script-driven assistants talk to their services.
#include "Bench.h"
#include "DevServer.h"
#include "FakeShell.h"

#include "agent/ServiceStepClient.h"
#include "core/RealClock.h"
#include "platform/fake/FakeWorkspace.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace bench {

namespace {

constexpr int kRequestRounds = 60;

// Builds the same request on every call, so the client's rounds and the body saved for curl carry
// equal content.
agent::StepRequest turn()
{
    agent::StepRequest request;
    request.goal = "write the report";
    // A step picture is about 70 KB of JPEG.
    request.pic.jpeg = QByteArray(70 * 1024, 'j');
    // Base64 turns each 3 bytes into 4 characters, so the 71,680 filler bytes become 95,576
    // characters, the bulk of the body.
    request.pic.base64 = QString::fromLatin1(request.pic.jpeg.toBase64());
    request.pic.w = 1024;
    request.pic.h = 640;
    for (int i = 0; i < 30; ++i)
        request.history.append({ QStringLiteral("clicked [%1,200]").arg(i), QStringLiteral("done") });
    return request;
}

} // namespace

// Runs all the client's rounds first, then curl's, against one server. Any client round without
// exactly one action fails the benchmark before curl is tried.
int stepRequest()
{
    QJsonArray scenario;
    // One answer for each client request and each curl request, and two beyond them: 2 * 60 + 2 =
    // 122.
    for (int i = 0; i < 2 * kRequestRounds + 2; ++i)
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
    agent::ServiceStepClient client(network, account, workspace, clock);

    bool answered = true;
    // The request is built inside the timed callback, so our figure includes filling and encoding
    // the picture as well as the round trip.
    const QList<double> ours = timeRuns(kRequestRounds, [&] {
        const QJsonArray actions = QCoro::waitFor(client.ask(turn()));
        // Once false it stays false, so a single bad round is still seen after the last one.
        answered = answered && actions.size() == 1;
    });
    if (!answered)
        return 1;

    const QString curl = QStandardPaths::findExecutable("curl");
    QList<double> theirs;
    // Declared outside the block below; the directory and the body in it are deleted when this
    // object goes, which must not happen before the last curl run.
    QTemporaryDir dir;
    if (!curl.isEmpty()) {
        QFile body(dir.filePath("body.json"));
        body.open(QIODevice::WriteOnly);
        // curl posts the body the client itself makes for this request. It is written once, before
        // any timing, so curl's rounds do not pay for building it.
        body.write(QJsonDocument(client.body(turn())).toJson(QJsonDocument::Compact));
        // Closing flushes the buffered bytes to disk, where the curl processes read them.
        body.close();
        for (int i = 0; i < kRequestRounds; ++i) {
            theirs.append(timeProgram(curl,
                { "-s", "-H", "Content-Type: application/json", "-H",
                    QStringLiteral("Authorization: Bearer %1").arg(DevServer::kKey), "--data-binary",
                    "@" + body.fileName(), server.base() + "/api/agent/step" }));
        }
    }

    std::printf("step request round trip, median of %d, host client (kept-alive connection) beside a curl process "
                "per request\n",
        kRequestRounds);
    figure("step_request_median_ms", median(ours));
    // A missing curl is not a failure: our own figure is already printed and the run still returns
    // 0.
    if (theirs.isEmpty()) {
        std::printf("curl is not installed\n");
        return 0;
    }
    figure("curl_request_median_ms", median(theirs));
    figure("step_request_speedup_vs_curl", median(theirs) / median(ours));
    return 0;
}

} // namespace bench
