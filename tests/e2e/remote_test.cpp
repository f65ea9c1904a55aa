// A task from the person's other device, end to end: it is queued in the
// development server's relay inbox, the real host (fake desktop, real keyring)
// runs it, and everything it says comes back through the outbox.
#include "DevServer.h"
#include "HostProcess.h"

#include "TestRegistry.h"
#include "config/BuildConfig.h"
#include "platform/linux_desktop/LibsecretStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

namespace {

// Wraps one turn's action list in the object the development server hands back for a step request.
QJsonObject actions(const QJsonArray& list)
{
    return QJsonObject { { "actions", list } };
}

} // namespace

// Both cases share one server, one host and one script of four steps, taken in order. The first
// task uses up three (ask, click, done), so the second task gets the last ask. Adding a step to
// the first case, or swapping the cases, shifts what the other one receives.
class RemoteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> devserver_;
    // Declared after the server so that it is also destroyed first.
    std::unique_ptr<HostProcess> host_;

    // Every message the host posted to the outbox, in order.
    QList<QJsonObject> outbox() const
    {
        // One post can carry several messages, so the posts are flattened into a single list. The
        // records are read anew on each call, which lets the QTRY checks below see messages that
        // arrive while they wait.
        QList<QJsonObject> messages;
        for (const QJsonObject& post : devserver_->records("/api/devices/outbox")) {
            for (const QJsonValue& message : post.value("body").toObject().value("messages").toArray())
                messages.append(message.toObject());
        }
        return messages;
    }

    // Keeps the outbox order, so callers can rely on indexes and on last().
    QList<QJsonObject> outboxFor(const QString& id) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& message : outbox()) {
            if (message.value("id").toString() == id)
                found.append(message);
        }
        return found;
    }

    static bool has(const QList<QJsonObject>& messages, const QString& type)
    {
        return std::any_of(
            messages.begin(), messages.end(), [&](const QJsonObject& m) { return m.value("type").toString() == type; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before anything is stored, because the next steps write a key to the keyring and
        // a settings file.
        QVERIFY2(!qEnvironmentVariableIsEmpty("VANTORO_TEST_HOME"), "run through in_keyring.sh");
        const QJsonArray steps {
            actions({ QJsonObject { { "do", "ask" }, { "question", "Which report?" } } }),
            actions({ QJsonObject { { "do", "cu" }, { "name", "left_click" } } }),
            actions({ QJsonObject { { "do", "done" }, { "summary", "Opened." } } }),
            actions({ QJsonObject { { "do", "ask" }, { "question", "Shall I go on?" } } }),
        };
        devserver_ = std::make_unique<DevServer>(steps);
        QVERIFY(devserver_->started());

        // This computer is already paired with the development server.
        platform::linux_desktop::LibsecretStore secrets;
        // The key and the address must both be in place before the host starts, since the host
        // reads them from the keyring and the settings file.
        QVERIFY(QCoro::waitFor(secrets.store(QString::fromUtf8(config::kBundleId), "agent-key", DevServer::kKey)));
        QSettings settings(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Vantoro/Vantoro.conf"), QSettings::IniFormat);
        settings.setValue("base", devserver_->base());
        // Flushes the address to disk now; the host cannot see values still held in this process's
        // memory.
        settings.sync();

        host_ = std::make_unique<HostProcess>();
        QVERIFY(host_->started());
        // The first inbox request shows that the host is up and asking for work, so the latency
        // measured in the next case leaves out its start.
        QTRY_VERIFY_WITH_TIMEOUT(!devserver_->records("/api/devices/inbox").isEmpty(), 20000);
    }

    void cleanupTestCase() { host_.reset(); }

    void aRemoteTaskRunsAndReportsThroughTheOutbox()
    {
        QElapsedTimer latency;
        latency.start();
        QVERIFY(devserver_->queueInbox({ QJsonObject { { "type", "connect" }, { "id", "c1" }, { "key", "x" } },
            QJsonObject { { "type", "call" }, { "on", true } },
            QJsonObject { { "type", "task" }, { "id", "r1" }, { "goal", "open the report" } } }));
        QTRY_VERIFY_WITH_TIMEOUT(!outboxFor("r1").isEmpty(), 20000);
        qInfo("inbox to first outbox message: %lld ms", latency.elapsed());

        // The answer is queued after the question has come out, so there is an open question for
        // it to reach.
        QTRY_VERIFY_WITH_TIMEOUT(has(outboxFor("r1"), "ask"), 20000);
        QVERIFY(devserver_->queueInbox(
            { QJsonObject { { "type", "answer" }, { "id", "r1" }, { "text", "the blue one" } } }));
        QTRY_VERIFY_WITH_TIMEOUT(has(outboxFor("r1"), "done"), 20000);

        const QList<QJsonObject> messages = outboxFor("r1");
        QStringList shape;
        for (const QJsonObject& message : messages) {
            const QString type = message.value("type").toString();
            // A status becomes type and phase, for example "status:looking"; other messages keep
            // just their type.
            shape.append(type == "status" ? type + ":" + message.value("phase").toString() : type);
        }
        // The answer leads to "thinking" before a new look, and the click shows as "acting"
        // between two looks. That gives ten statuses plus the ask and the done.
        QCOMPARE(shape,
            QStringList(
                { "status:looking", "status:thinking", "status:asking", "ask", "status:thinking", "status:looking",
                    "status:thinking", "status:acting", "status:looking", "status:thinking", "status:done", "done" }));
        QCOMPARE(messages.last().value("summary").toString(), QStringLiteral("Opened."));

        // One thumbnail per picture, on the first status after it; steps on the engine's own statuses.
        QStringList thumbs;
        for (const QJsonObject& message : messages) {
            if (message.value("type").toString() == "status")
                thumbs.append(message.contains("thumb") ? "thumb" : "-");
        }
        QCOMPARE(thumbs, QStringList({ "-", "thumb", "-", "-", "-", "thumb", "-", "-", "thumb", "-" }));
        QVERIFY(messages[1].value("steps").isArray());
        QVERIFY(!messages[2].contains("steps")); // the question's status carries none
        // The click (on the fake desktop, where nothing has a label) is the first step done.
        QCOMPARE(messages[8].value("steps").toArray(), QJsonArray { "Clicked " });

        // The relay road has no "connect" or "call".
        QVERIFY(outboxFor("c1").isEmpty());
        // Index 1 is the second step request, the first one made after the question was answered.
        const QJsonObject asked = devserver_->records("/api/agent/step")[1].value("body").toObject();
        QCOMPARE(asked.value("answers").toArray(), QJsonArray { "Which report? -> the blue one" });
    }

    void aRemoteStopEndsTheTask()
    {
        QVERIFY(
            devserver_->queueInbox({ QJsonObject { { "type", "task" }, { "id", "r2" }, { "goal", "keep going" } } }));
        QTRY_VERIFY_WITH_TIMEOUT(has(outboxFor("r2"), "ask"), 20000);
        // The stop names no task and arrives while the question is still unanswered.
        QVERIFY(devserver_->queueInbox({ QJsonObject { { "type", "stop" } } }));
        QTRY_VERIFY_WITH_TIMEOUT(has(outboxFor("r2"), "done"), 20000);
        const QJsonObject done = outboxFor("r2").last();
        QCOMPARE(done.value("summary").toString(), QStringLiteral("Okay, I stopped."));
        // Being stopped by the person counts as a success, not as a failed task.
        QCOMPARE(done.value("success").toBool(), true);
    }
};

VANTORO_TEST(RemoteTest, QApplication)
#include "remote_test.moc"
