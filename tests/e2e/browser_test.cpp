// The web application's road, end to end: a page in headless Chromium talks to
// the real host binary (fake desktop, real keyring) through the loopback
// WebSocket, and the host's step requests reach the development server.
#include "DevServer.h"
#include "FreePort.h"
#include "HeadlessChromium.h"
#include "HostProcess.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

namespace {

QList<QJsonObject> reports(const DevServer& server)
{
    QList<QJsonObject> found;
    for (const QJsonObject& record : server.records()) {
        if (record.value("path").toString() == "/page/report")
            found.append(record.value("body").toObject());
    }
    return found;
}

QList<QJsonObject> stepRequests(const DevServer& server)
{
    QList<QJsonObject> found;
    for (const QJsonObject& record : server.records()) {
        if (record.value("path").toString() == "/api/agent/step")
            found.append(record);
    }
    return found;
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> devserver_;
    std::unique_ptr<HostProcess> host_;

    void openInChromium(const QString& address) { chromiums_.push_back(std::make_unique<HeadlessChromium>(address)); }
    std::vector<std::unique_ptr<HeadlessChromium>> chromiums_;

    std::unique_ptr<QWebSocket> openRaw(const QString& origin)
    {
        auto socket = std::make_unique<QWebSocket>(origin);
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(host_->port())));
        return socket;
    }

    // A hello from a fresh page proves the host still answers.
    bool hostAnswers()
    {
        auto page = openRaw(DevServer::kPageOrigin);
        QSignalSpy replies(page.get(), &QWebSocket::textMessageReceived);
        if (!QTest::qWaitFor([&] { return page->state() == QAbstractSocket::ConnectedState; }, 5000))
            return false;
        QElapsedTimer roundTrip;
        roundTrip.start();
        page->sendTextMessage(R"({"type":"hello","id":"alive"})");
        const bool answered = QTest::qWaitFor([&] { return !replies.isEmpty(); }, 5000);
        qInfo("hello round trip: %.2f ms", roundTrip.nsecsElapsed() / 1e6);
        return answered;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("VANTORO_TEST_HOME"), "run through in_keyring.sh");
        // The person already approved the local web app: pairing asks nothing.
        QSettings settings(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Vantoro/Vantoro.conf"), QSettings::IniFormat);
        settings.setValue("approvedOrigins", QStringList { DevServer::kPageOrigin });
        settings.setValue("base", DevServer::kPageOrigin);
        settings.sync();

        const QJsonArray scenario {
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "open_report" } } } } },
            QJsonObject {
                { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "The report is open." } } } } },
        };
        devserver_ = std::make_unique<DevServer>(
            scenario, QStringList { "--port", "3200", "--page", QStringLiteral(VANTORO_TEST_PAGE) });
        QVERIFY2(devserver_->started(), "the development server needs port 3200 free");

        host_ = std::make_unique<HostProcess>();
        QVERIFY(host_->listening());
    }

    void aSecondHostBringsNothingUp()
    {
        QProcess second;
        second.start(QStringLiteral(VANTORO_HOST), { "--platform", "fake", "--port", QString::number(freePort()) });
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        // The running host took the request to open its menu: nothing to say.
        QCOMPARE(second.readAllStandardError().trimmed(), QByteArray());
        QVERIFY(hostAnswers());
    }

    void cleanupTestCase()
    {
        chromiums_.clear();
        host_.reset();
    }

    void aPagePairsAndRunsATask()
    {
        QElapsedTimer timer;
        timer.start();
        openInChromium(
            QStringLiteral("%1/?port=%2&key=%3").arg(DevServer::kPageOrigin).arg(host_->port()).arg(DevServer::kKey));
        QTRY_VERIFY_WITH_TIMEOUT(!reports(*devserver_).isEmpty(), 60000);
        const QJsonObject report = reports(*devserver_).first();
        qInfo("the page's road took %lld ms", timer.elapsed());
        QCOMPARE(report.value("outcome").toString(), QStringLiteral("task ended"));
        QCOMPARE(report.value("origin").toString(), DevServer::kPageOrigin);

        QStringList seen;
        for (const QJsonValue& value : report.value("transcript").toArray()) {
            const QJsonObject message = value.toObject();
            QString line = message.value("type").toString();
            if (line == "status")
                line += ":" + message.value("phase").toString() + "/" + message.value("verb").toString();
            if (line == "reply")
                line += QStringLiteral(":%1:%2").arg(message.value("id").toInt()).arg(message.value("ok").toBool());
            seen.append(line);
        }
        qInfo("the browser saw: %s", qPrintable(seen.join(", ")));
        QCOMPARE(seen,
            QStringList({ "reply:1:1", "reply:2:1", "status:looking/Looking", "status:thinking/Thinking",
                "status:looking/Looking", "status:thinking/Thinking", "status:done/Done", "done" }));
        const QJsonArray transcript = report.value("transcript").toArray();
        QCOMPARE(transcript[0].toObject().value("version").toString(), QStringLiteral("0.4.0"));
        QCOMPARE(transcript.last().toObject().value("summary").toString(), QStringLiteral("The report is open."));
        QCOMPARE(transcript.last().toObject().value("id").toString(), QStringLiteral("web-1"));

        const QList<QJsonObject> steps = stepRequests(*devserver_);
        QCOMPARE(steps.size(), 2);
        for (const QJsonObject& step : steps) {
            QCOMPARE(step.value("authorization").toString(), QStringLiteral("Bearer <the key>"));
            QCOMPARE(
                step.value("body").toObject().value("goal").toString(), QStringLiteral("open the quarterly report"));
        }
        const QJsonArray history = steps[1].value("body").toObject().value("history").toArray();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].toObject().value("result").toString(), QStringLiteral("I don't know that action"));
    }

    void thePageFromAnotherOriginIsRefused()
    {
        const qsizetype before = reports(*devserver_).size();
        openInChromium(QStringLiteral("http://127.0.0.1:3200/?port=%1&key=x").arg(host_->port()));
        QTRY_VERIFY_WITH_TIMEOUT(reports(*devserver_).size() > before, 60000);
        const QJsonObject report = reports(*devserver_).last();
        QCOMPARE(report.value("origin").toString(), QStringLiteral("http://127.0.0.1:3200"));
        QVERIFY(report.value("outcome").toString().startsWith("socket"));
        QCOMPARE(report.value("transcript").toArray(), QJsonArray());
    }

    void rawClientsAgainstTheRunningHost()
    {
        // A bad origin never gets in.
        auto stranger = openRaw(QStringLiteral("https://evil.test"));
        QTRY_COMPARE_WITH_TIMEOUT(stranger->state(), QAbstractSocket::UnconnectedState, 5000);

        // A non-JSON frame is ignored; the same connection still works.
        auto page = openRaw(DevServer::kPageOrigin);
        QSignalSpy replies(page.get(), &QWebSocket::textMessageReceived);
        QTRY_COMPARE(page->state(), QAbstractSocket::ConnectedState);
        page->sendTextMessage("this is not json");
        page->sendTextMessage(R"({"type":"hello","id":"after"})");
        QTRY_COMPARE(replies.size(), 1);
        QVERIFY(replies[0][0].toString().contains(R"("id":"after")"));

        // An oversize frame closes that page only.
        page->sendTextMessage(QString(1000001, 'x'));
        QTRY_COMPARE_WITH_TIMEOUT(page->state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(hostAnswers());

        // A page that says nothing is let go after 3 s.
        auto silent = openRaw(DevServer::kPageOrigin);
        QTRY_COMPARE(silent->state(), QAbstractSocket::ConnectedState);
        QElapsedTimer waited;
        waited.start();
        QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(waited.elapsed() >= 2500);
    }

    void fiftyPagesAtOnceEachWithItsOwnOrigin()
    {
        // Only the paired origin passes the gate of "inventory": each reply tells which origin the host saw.
        std::vector<std::unique_ptr<QWebSocket>> pages;
        QHash<QString, bool> answers;
        for (int i = 0; i < 50; ++i) {
            const QString origin = i % 2 ? DevServer::kPageOrigin : QStringLiteral("http://app.localhost:3200");
            pages.push_back(openRaw(origin));
            QWebSocket* socket = pages.back().get();
            const QString id = QString::number(i);
            connect(socket, &QWebSocket::connected, socket,
                [socket, id] { socket->sendTextMessage(QStringLiteral(R"({"type":"inventory","id":"%1"})").arg(id)); });
            connect(socket, &QWebSocket::textMessageReceived, socket, [&answers](const QString& text) {
                const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
                answers.insert(reply.value("id").toString(), reply.value("ok").toBool());
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 50, 20000);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(answers.value(QString::number(i)), i % 2 == 1);
    }
};

VANTORO_TEST(BrowserTest, QApplication)
#include "browser_test.moc"
