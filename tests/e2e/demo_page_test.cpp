// The demo as a person meets it: the demo web app in headless Chromium pairs
// with the real host (fake desktop, real keyring) and runs a two-part goal
// that the development server plans by its rules.
#include "DevServer.h"
#include "HeadlessChromium.h"
#include "HostProcess.h"
#include "TestRegistry.h"

#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

class DemoPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> devserver_;
    std::unique_ptr<HostProcess> host_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("VANTORO_TEST_HOME"), "run through in_keyring.sh");
        // The person approved the demo page before; no base is stored, so the
        // host's unpaired address (--service) is what pairing compares with.
        QSettings settings(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Vantoro/Vantoro.conf"), QSettings::IniFormat);
        settings.setValue("approvedOrigins", QStringList { DevServer::kPageOrigin });
        settings.sync();

        devserver_ = std::make_unique<DevServer>(DevServer::DemoRules {}, QStringList { "--port", "3200" });
        QVERIFY2(devserver_->started(), "the development server needs port 3200 free");

        host_ = std::make_unique<HostProcess>(QStringList { "--service", DevServer::kPageOrigin });
        QVERIFY(host_->listening());
    }

    void cleanupTestCase() { host_.reset(); }

    void theDemoPagePairsAndRunsAPlannedGoal()
    {
        const QString goal = QStringLiteral("type hello from the demo then press enter");
        QUrlQuery query;
        query.addQueryItem("port", QString::number(host_->port()));
        query.addQueryItem("pair", "1");
        query.addQueryItem("goal", goal);
        query.addQueryItem("report", "1");
        QElapsedTimer timer;
        timer.start();
        HeadlessChromium chromium(DevServer::kPageOrigin + "/?" + query.toString(QUrl::FullyEncoded));
        QTRY_VERIFY_WITH_TIMEOUT(!devserver_->records("/page/report").isEmpty(), 60000);
        qInfo("the demo took %lld ms", timer.elapsed());
        const QJsonObject report = devserver_->records("/page/report").first().value("body").toObject();
        QCOMPARE(report.value("outcome").toString(), QStringLiteral("task ended"));

        QStringList seen;
        for (const QJsonValue& value : report.value("transcript").toArray()) {
            const QJsonObject message = value.toObject();
            QString line = message.value("type").toString();
            if (line == "status" && message.value("phase") == "acting")
                line += ":" + message.value("verb").toString();
            else if (line == "status")
                line += ":" + message.value("phase").toString();
            if (line == "reply")
                line += message.value("ok").toBool() ? ":ok" : ":refused";
            seen.append(line);
        }
        qInfo("the page saw: %s", qPrintable(seen.join(", ")));
        QCOMPARE(seen,
            QStringList({ "reply:ok", "reply:ok", "status:looking", "status:thinking", "status:Typing",
                "status:looking", "status:thinking", "status:Pressing", "status:looking", "status:thinking",
                "status:done", "done" }));
        const QJsonObject done = report.value("transcript").toArray().last().toObject();
        QCOMPARE(done.value("success").toBool(), true);
        QCOMPARE(done.value("summary").toString(),
            QStringLiteral("Done by the demo's rules: type hello from the demo, then press enter."));

        // The page paired with its own origin, and the key it made up went to the service.
        const QList<QJsonObject> steps = devserver_->records("/api/agent/step");
        QCOMPARE(steps.size(), 3);
        QVERIFY(steps[0].value("authorization").toString().startsWith("<"));
        QCOMPARE(steps[2].value("body").toObject().value("goal").toString(), goal);
        const QJsonArray history = steps[2].value("body").toObject().value("history").toArray();
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[1].toObject().value("action").toString(), QStringLiteral("key enter"));
    }
};

VANTORO_TEST(DemoPageTest, QApplication)
#include "demo_page_test.moc"
