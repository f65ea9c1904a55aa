/*
 * Tests the step client over real HTTP against the development server: what a request holds, how
 * replies become actions or an error text, when a send is repeated, and how a stop cuts it short.
 * Client bundles a server, a virtual clock and the step client, and its ask() drives one request
 * to the end. Network waits take real time, while the pauses between sends happen on the virtual
 * clock, so they cost nothing and can be compared exactly. Cases make their own server with its
 * own script, so they do not depend on each other. The last one puts the whole engine on top of
 * the client.
 */
#include "DevServer.h"
#include "EngineRig.h"

#include "TestRegistry.h"
#include "agent/AgentError.h"
#include "agent/ServiceStepClient.h"
#include "core/Spawn.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <QtTest>

namespace {

const QString kNotConnected
    = QStringLiteral("Vantoro isn't connected on this computer yet. Connect it in Settings, Your agents.");
// Expected when the last send got no reply at all.
const QString kUnreachable = QStringLiteral("I can't reach Vantoro right now. Check the internet and ask me again.");
// Expected when a reply did come but held neither a usable action list nor a readable error text.
const QString kNoAnswer = QStringLiteral("Vantoro didn't answer that step. Ask me again in a moment.");

// Scripts one reply with an explicit status. The body may be any JSON value, so a row can also
// send a list where an object is expected.
QJsonObject turn(int status, const QJsonValue& body)
{
    return QJsonObject { { "status", status }, { "body", body } };
}

// Scripts a reply without a status; the tests expect it to reach the client as a success.
QJsonObject actionsTurn(const QJsonArray& actions)
{
    return QJsonObject { { "actions", actions } };
}

// The bytes do not form a real image, which is enough because the request carries the base64 text
// as it is. That text is derived from the same bytes, so the two fields agree.
platform::Shot picture()
{
    platform::Shot shot;
    shot.jpeg = QByteArray("\xff\xd8 not really a jpeg");
    shot.base64 = QString::fromLatin1(shot.jpeg.toBase64());
    shot.w = 1024;
    shot.h = 640;
    shot.scale = 1.40625;
    return shot;
}

// One step client against one development server, on the virtual clock.
struct Client {
    // The step client at the end of this group works on the members above it, so they must be
    // declared first. That order also means it is destroyed before them.
    DevServer server;
    core::VirtualClock clock;
    platform::fake::FakeWorkspace workspace;
    FakeAccount account;
    QNetworkAccessManager network;
    // Short, so that a hung service costs the test little.
    agent::ServiceStepClient client { network, account, workspace, clock, 500 };

    // The address is known once the server runs, and by then the step client already exists. This
    // works because the client looks at the account when asked; the tests that change the account
    // after this point rely on it too.
    explicit Client(const QJsonArray& scenario, const QStringList& serverArguments = {})
        : server(scenario, serverArguments)
    {
        account.baseAddress = server.base();
        account.accountKey = QString::fromLatin1(DevServer::kKey);
    }

    // An empty error with no actions is a normal end: either the service sent an empty list or the
    // request was stopped. If finished is still false, the wait ran out.
    struct Outcome {
        bool finished = false;
        QJsonArray actions;
        QString error;
    };

    // Runs one ask, moving the virtual clock whenever the client pauses.
    Outcome ask(agent::StepRequest request, std::function<void()> onPause = {})
    {
        // Shared with the coroutine, which may still write its result after this function has
        // given up waiting and returned.
        auto outcome = std::make_shared<Outcome>();
        core::spawn(run(std::move(request), outcome), "ask");
        while (!outcome->finished) {
            if (clock.pendingCount() > 0) {
                // Called while the pause is still pending, so a test can raise a stop in the
                // middle of it.
                if (onPause)
                    onPause();
                // Releases one pause at a time, so onPause runs before each of them.
                clock.runPending(1);
                continue;
            }
            // Runs the real event loop so that network replies can arrive. It ends when the ask is
            // done or the client starts a pause, and gives up after 20 seconds.
            if (!QTest::qWaitFor([&] { return outcome->finished || clock.pendingCount() > 0; }, 20000))
                break;
        }
        return *outcome;
    }

private:
    // Takes the request by value, so it lives in the coroutine for as long as the send does. An
    // AgentError becomes plain text for the test to compare.
    QCoro::Task<> run(agent::StepRequest request, std::shared_ptr<Outcome> outcome)
    {
        try {
            outcome->actions = co_await client.ask(std::move(request));
        } catch (const agent::AgentError& error) {
            outcome->error = error.message();
        }
        // Set last, because the loop in ask() returns the outcome as soon as it sees this.
        outcome->finished = true;
    }
};

// Numbers the history from 1, so a test can tell by the text which entries were kept; 0 gives an
// empty history.
agent::StepRequest request(int historyEntries = 0)
{
    agent::StepRequest request;
    request.goal = "write the report";
    request.pic = picture();
    for (int i = 1; i <= historyEntries; ++i)
        request.history.append({ QStringLiteral("action %1").arg(i), QStringLiteral("result %1").arg(i) });
    return request;
}

// A certificate for 127.0.0.1, made for this test only.
bool makeCertificate(const QString& certPath, const QString& keyPath)
{
    // Needs the openssl command. The key is written without a passphrase so the server can load it
    // unattended, and the address is put in subjectAltName, where certificate checks look for it.
    // Returns false if the command cannot start, takes over 30 seconds or fails.
    QProcess openssl;
    openssl.start("openssl",
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", keyPath, "-out", certPath });
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

} // namespace

class StepClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRequestCarriesTheTurn()
    {
        Client c(QJsonArray { actionsTurn({ QJsonObject { { "do", "cu" }, { "name", "left_click" } } }) });
        QVERIFY(c.server.started());
        // More history than a request may carry: of 45 entries the oldest 15 are dropped, which
        // leaves 30, from "action 16" to "action 45".
        agent::StepRequest turnRequest = request(45);
        turnRequest.answers = QStringList { "Which? -> the left one" };
        const Client::Outcome outcome = c.ask(turnRequest);
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.actions.size(), 1);

        const QList<QJsonObject> records = c.server.records();
        QCOMPARE(records.size(), 1);
        // The record shows a placeholder where the key was, so the test checks the form of the
        // header without the key itself.
        QCOMPARE(records[0].value("authorization").toString(), QStringLiteral("Bearer <the key>"));
        QCOMPARE(records[0].value("contentType").toString(), QStringLiteral("application/json"));
        const QJsonObject body = records[0].value("body").toObject();
        QCOMPARE(body.value("where").toString(), QStringLiteral("mac"));
        QCOMPARE(body.value("mode").toString(), QStringLiteral("computer"));
        QCOMPARE(body.value("goal").toString(), QStringLiteral("write the report"));
        // With no context set, the field is left out instead of being sent empty.
        QVERIFY(!body.contains("context"));
        const QJsonArray history = body.value("history").toArray();
        QCOMPARE(history.size(), 30);
        QCOMPARE(history.first().toObject(), QJsonObject({ { "action", "action 16" }, { "result", "result 16" } }));
        QCOMPARE(history.last().toObject().value("action").toString(), QStringLiteral("action 45"));
        QCOMPARE(body.value("answers").toArray(), QJsonArray { "Which? -> the left one" });

        // Unlike the context, the url, text and controls are sent even though they are empty. The
        // title and the apps come from the fake workspace.
        const QJsonObject seen = body.value("seen").toObject();
        QCOMPARE(seen.value("url").toString(), QString());
        QCOMPARE(seen.value("title").toString(), QStringLiteral("Files"));
        QCOMPARE(seen.value("text").toString(), QString());
        QCOMPARE(seen.value("controls").toArray(), QJsonArray());
        QCOMPARE(seen.value("screenshot").toString(), picture().base64);
        // Just the picture's width and height go along; its scale stays on this side.
        QCOMPARE(seen.value("shot").toObject(), QJsonObject({ { "w", 1024 }, { "h", 640 } }));
        QCOMPARE(seen.value("apps").toArray(),
            QJsonArray({ QJsonObject { { "name", "Files" }, { "active", true } },
                QJsonObject { { "name", "Terminal" }, { "active", false } } }));
        QVERIFY(!seen.contains("zoom"));
        QVERIFY(c.clock.pauses().isEmpty());
    }

    void contextAndZoomAreSentWhenPresent()
    {
        Client c(QJsonArray { actionsTurn({}) });
        agent::StepRequest turnRequest = request();
        turnRequest.context = "the quarterly one";
        turnRequest.zoom = QJsonObject { { "screenshot", "abc" }, { "region", QJsonArray { 1, 2, 3, 4 } } };
        QCOMPARE(c.ask(turnRequest).actions, QJsonArray());
        // The context sits at the top of the body, while the zoom goes inside "seen" next to the
        // ordinary screenshot.
        const QJsonObject body = c.server.records()[0].value("body").toObject();
        QCOMPARE(body.value("context").toString(), QStringLiteral("the quarterly one"));
        QCOMPARE(body.value("seen").toObject().value("zoom").toObject(), *turnRequest.zoom);
    }

    // Together the rows set the retry rule. 429, 503 and no reply are tried up to three times,
    // with pauses of 800 and 2000 between. Status 400 and 401, and a 200 with an unusable body,
    // end the ask after one send.
    void answersAndRetries_data()
    {
        QTest::addColumn<QJsonArray>("scenario");
        QTest::addColumn<int>("actions"); // -1: an error
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("sends");
        QTest::addColumn<QList<int>>("pauses");
        const QJsonArray one { QJsonObject { { "do", "wait" } } };
        const QJsonObject busy = turn(503, QJsonObject { { "error", "Busy." } });
        // The server holds this request without replying, so the client's own limit of 500 has to
        // end the send.
        const QJsonObject hang { { "hang", true } };

        // Two busy replies cost both pauses, and the third send brings the one action.
        QTest::newRow("503, 503, 200") << QJsonArray { busy, busy, actionsTurn(one) } << 1 << QString() << 3
                                       << QList<int> { 800, 2000 };
        // The three texts differ to show that the error of the last reply is the one reported.
        QTest::newRow("429 three times, error text") << QJsonArray { turn(429, QJsonObject { { "error", "first" } }),
            turn(429, QJsonObject { { "error", "second" } }), turn(429, QJsonObject { { "error", "third" } }) }
                                                     << -1 << "third" << 3 << QList<int> { 800, 2000 };
        QTest::newRow("429 three times, no error")
            << QJsonArray { turn(429, QJsonObject()), turn(429, QJsonObject()), turn(429, QJsonObject()) } << -1
            << kNoAnswer << 3 << QList<int> { 800, 2000 };
        QTest::newRow("401 with error, no retry")
            << QJsonArray { turn(401, QJsonObject { { "error", "Your key was revoked." } }) } << -1
            << "Your key was revoked." << 1 << QList<int> {};
        QTest::newRow("no answer three times")
            << QJsonArray { hang, hang, hang } << -1 << kUnreachable << 3 << QList<int> { 800, 2000 };
        QTest::newRow("no answer, then 200")
            << QJsonArray { hang, actionsTurn(one) } << 1 << QString() << 2 << QList<int> { 800 };
        // The last send decides the message: two silent sends followed by a 503 give the service's
        // text, not the unreachable one.
        QTest::newRow("no answer twice, then 503")
            << QJsonArray { hang, hang, busy } << -1 << "Busy." << 3 << QList<int> { 800, 2000 };
        // An empty list is a valid answer with zero actions, not an error.
        QTest::newRow("200 empty list") << QJsonArray { actionsTurn({}) } << 0 << QString() << 1 << QList<int> {};
        QTest::newRow("200 error only") << QJsonArray { turn(200, QJsonObject { { "error", "No turns left." } }) } << -1
                                        << "No turns left." << 1 << QList<int> {};
        // The limit is 2000 characters including the ellipsis, hence 1999 letters plus one.
        QTest::newRow("400, a huge error is cut")
            << QJsonArray { turn(400, QJsonObject { { "error", QString(4000000, 'e') } }) } << -1
            << QString(1999, 'e') + QStringLiteral("…") << 1 << QList<int> {};
        QTest::newRow("200 garbage") << QJsonArray { QJsonObject { { "status", 200 }, { "raw", "<html>oops" } } } << -1
                                     << kNoAnswer << 1 << QList<int> {};
        QTest::newRow("200 a list, not an object")
            << QJsonArray { turn(200, QJsonArray { 1, 2 }) } << -1 << kNoAnswer << 1 << QList<int> {};
        QTest::newRow("200 actions not objects")
            << QJsonArray { turn(200, QJsonObject { { "actions", QJsonArray { "click" } } }) } << -1 << kNoAnswer << 1
            << QList<int> {};
        // An unusable action list does not hide the error text that came with it.
        QTest::newRow("200 actions not a list, error text")
            << QJsonArray { turn(200, QJsonObject { { "actions", "click" }, { "error", "Malformed." } }) } << -1
            << "Malformed." << 1 << QList<int> {};
        QTest::newRow("429 three times, empty error") << QJsonArray { turn(429, QJsonObject { { "error", "" } }),
            turn(429, QJsonObject { { "error", "" } }), turn(429, QJsonObject { { "error", "" } }) }
                                                      << -1 << kNoAnswer << 3 << QList<int> { 800, 2000 };
        // A text of nothing but white space counts as no error text, so the general message is
        // used.
        QTest::newRow("400 blank error") << QJsonArray { turn(400, QJsonObject { { "error", " \n " } }) } << -1
                                         << kNoAnswer << 1 << QList<int> {};
        QTest::newRow("400 error not text")
            << QJsonArray { turn(400, QJsonObject { { "error", 42 } }) } << -1 << kNoAnswer << 1 << QList<int> {};
        // A delay of 300 stays under the limit of 500, so the first send succeeds and nothing is
        // repeated.
        QTest::newRow("slow but in time") << QJsonArray { QJsonObject { { "delayMs", 300 }, { "actions", one } } } << 1
                                          << QString() << 1 << QList<int> {};
    }
    void answersAndRetries()
    {
        QFETCH(QJsonArray, scenario);
        QFETCH(int, actions);
        QFETCH(QString, error);
        QFETCH(int, sends);
        QFETCH(QList<int>, pauses);
        Client c(scenario);
        QVERIFY(c.server.started());
        const Client::Outcome outcome = c.ask(request());
        QVERIFY(outcome.finished);
        // A negative count marks a row that must fail with the given text; other rows must end
        // without an error.
        QCOMPARE(outcome.error, actions < 0 ? error : QString());
        if (actions >= 0)
            QCOMPARE(outcome.actions.size(), actions);
        // The server's count and the clock's pauses are checked separately: one shows how often
        // the client sent, the other how long it meant to wait between.
        QCOMPARE(c.server.records().size(), sends);
        QCOMPARE(c.clock.pauses(), pauses);
    }

    void nobodyListening()
    {
        Client c(QJsonArray {});
        // The server runs but the account points to a port where nothing is expected to listen. A
        // refused connection is treated like a missing reply: three sends, two pauses, then the
        // unreachable text.
        c.account.baseAddress = QStringLiteral("http://127.0.0.1:1");
        QCOMPARE(c.ask(request()).error, kUnreachable);
        QCOMPARE(c.clock.pauses(), (QList<int> { 800, 2000 }));
    }

    void noKeyOrBadAddressSendsNothing_data()
    {
        QTest::addColumn<bool>("hasKey");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("error");
        QTest::newRow("no key") << false << "" << kNotConnected;
        QTest::newRow("address with spaces") << true << "http://exa mple"
                                             << "The Vantoro address is not valid.";
        QTest::newRow("no scheme") << true << "vantoro"
                                   << "The Vantoro address is not valid.";
    }
    // An empty base in a row means that the server's own address is kept, so the missing key is
    // the one thing wrong there.
    void noKeyOrBadAddressSendsNothing()
    {
        QFETCH(bool, hasKey);
        QFETCH(QString, base);
        QFETCH(QString, error);
        Client c(QJsonArray {});
        if (!hasKey)
            c.account.accountKey.reset();
        if (!base.isEmpty())
            c.account.baseAddress = base;
        // No pause is needed here: these errors are found before a send, and the empty records
        // confirm that nothing went out.
        QCOMPARE(c.ask(request()).error, error);
        QVERIFY(c.server.records().isEmpty());
    }

    void stopDuringThePausesSendsNoMore()
    {
        const QJsonObject busy = turn(503, QJsonObject());
        Client c(QJsonArray { busy, busy, actionsTurn({}) });
        core::StopSignal stop;
        agent::StepRequest turnRequest = request();
        turnRequest.stop = &stop;
        int pause = 0;
        // The callback runs once per pause, so the stop is raised during the second one. By then
        // two requests are out, and the third scripted reply must stay unused.
        const Client::Outcome outcome = c.ask(turnRequest, [&] {
            if (++pause == 2)
                stop.raise();
        });
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.actions, QJsonArray());
        QCOMPARE(c.server.records().size(), 2);
        // Compares the first two pauses and leaves open whether the clock recorded more after the
        // stop.
        QCOMPARE(c.clock.pauses().mid(0, 2), (QList<int> { 800, 2000 }));

        // The signal is still raised and the request still points to it, so a new client must
        // finish without sending at all.
        Client stopped(QJsonArray { actionsTurn({}) });
        QVERIFY(stopped.ask(turnRequest).finished);
        QVERIFY(stopped.server.records().isEmpty());
    }

    void stopAbandonsASendUnderWay()
    {
        Client c(QJsonArray { QJsonObject { { "hang", true } } });
        core::StopSignal stop;
        agent::StepRequest turnRequest = request();
        turnRequest.stop = &stop;
        // Fires in real time while ask() runs the event loop. At 300 it comes before the client's
        // limit of 500, so the first send is still open when it is stopped.
        QTimer::singleShot(300, [&] { stop.raise(); });
        QElapsedTimer waited;
        waited.start();
        const Client::Outcome outcome = c.ask(turnRequest);
        QVERIFY(outcome.finished);
        QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.actions, QJsonArray());
        // One record shows that the abandoned send was not taken for a missing reply and repeated.
        QCOMPARE(c.server.records().size(), 1);
    }

    void httpsWithATrustedCertificate()
    {
        QTemporaryDir dir;
        const QString cert = dir.filePath("cert.pem");
        const QString key = dir.filePath("key.pem");
        QVERIFY(makeCertificate(cert, key));
        const QJsonArray scenario { actionsTurn({ QJsonObject { { "do", "wait" } } }), actionsTurn({}) };

        Client trusted(scenario, { "--tls-cert", cert, "--tls-key", key });
        QVERIFY(trusted.server.base().startsWith("https://127.0.0.1:"));
        QFile pem(cert);
        QVERIFY(pem.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list of authorities, so this client accepts the test certificate and
        // no public ones. It must be set before the ask.
        tls.setCaCertificates(QSslCertificate::fromData(pem.readAll(), QSsl::Pem));
        trusted.client.setTls(tls);
        const Client::Outcome outcome = trusted.ask(request());
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.actions.size(), 1);
        QCOMPARE(trusted.server.records().size(), 1);

        // The same server without that trust is out of reach, and learns nothing.
        Client untrusted(scenario, { "--tls-cert", cert, "--tls-key", key });
        // A failed certificate check reads the same to the person as a dead network.
        QCOMPARE(untrusted.ask(request()).error, kUnreachable);
        QVERIFY(untrusted.server.records().isEmpty());
    }

    void aWholeTaskAgainstTheServer()
    {
        // One turn with 45 actions fills the history past its limit of 30, so the next request
        // shows the cut made by the real engine.
        QJsonArray many;
        for (int i = 1; i <= 45; ++i)
            many.append(QJsonObject { { "do", "cu" }, { "name", QStringLiteral("n%1").arg(i) } });
        const QJsonArray scenario {
            actionsTurn(many),
            actionsTurn({ QJsonObject { { "do", "ask" }, { "question", "Which one?" } } }),
            actionsTurn({ QJsonObject { { "do", "cu" }, { "name", "zoom" } } }),
            actionsTurn({ QJsonObject { { "do", "cu" }, { "name", "after" } } }),
            actionsTurn({ QJsonObject { { "do", "done" }, { "summary", "Filed." } } }),
        };
        DevServer server(scenario);
        QNetworkAccessManager network;
        std::unique_ptr<agent::ServiceStepClient> client;
        FakeAccount account;
        account.baseAddress = server.base();
        account.accountKey = QString::fromLatin1(DevServer::kKey);
        core::VirtualClock clock;
        platform::fake::FakeWorkspace workspace;
        client = std::make_unique<agent::ServiceStepClient>(network, account, workspace, clock);
        EngineRig rig(client.get());
        // Keeps a copy of the default rule, because the replacement calls it for its normal
        // result; calling the performer's own rule there would make it call itself.
        const ScriptedPerformer::Rule plain = rig.performer.rule;
        rig.performer.rule = [&](const agent::Action& action) {
            agent::StepResult result = plain(action);
            // Just the action named "zoom" brings back a closer picture, so the test can follow it
            // into a single request.
            if (ScriptedPerformer::name(action) == "zoom")
                result.zoom = QJsonObject { { "screenshot", "closer" } };
            return result;
        };

        rig.startTask("t9", "file the report");
        // The engine must have asked before the answer is handed to the router.
        QTRY_COMPARE_WITH_TIMEOUT(ofType(rig.webApp.sent, "ask").size(), 1, 20000);
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t9" }, { "text", "the left one" } });
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 20000);
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Filed."));

        const QList<QJsonObject> records = server.records();
        // One request for each of the five scripted turns, so index n below is the request that
        // fetched turn n.
        QCOMPARE(records.size(), 5);
        QList<QJsonObject> bodies;
        for (const QJsonObject& record : records)
            bodies.append(record.value("body").toObject());
        for (const QJsonObject& body : bodies) {
            QCOMPARE(body.value("goal").toString(), QStringLiteral("file the report"));
            QVERIFY(!body.contains("context"));
        }
        // The first turn ran n1 to n45, and the last 30 of those begin at n16.
        const QJsonArray second = bodies[1].value("history").toArray();
        QCOMPARE(second.size(), 30);
        QCOMPARE(second.first().toObject().value("action").toString(), QStringLiteral("cu n16"));
        // The reply to the question travels twice: in the answers and as the newest history entry.
        QCOMPARE(bodies[2].value("answers").toArray(), QJsonArray { "Which one? -> the left one" });
        QCOMPARE(bodies[2].value("history").toArray().last().toObject(),
            QJsonObject({ { "action", "asked: Which one?" }, { "result", "they said: the left one" } }));
        // The zoom belongs to one request. It is missing at index 2, before the zoom action ran,
        // present at index 3 right after it, and gone again at index 4.
        QVERIFY(!bodies[2].value("seen").toObject().contains("zoom"));
        QCOMPARE(
            bodies[3].value("seen").toObject().value("zoom").toObject(), QJsonObject({ { "screenshot", "closer" } }));
        QVERIFY(!bodies[4].value("seen").toObject().contains("zoom"));
    }
};

VANTORO_TEST(StepClientTest, QApplication)
#include "step_client_test.moc"
