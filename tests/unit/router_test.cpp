#include "EngineRig.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects what the router sends back to the relay. The callback from reply() holds a pointer to
// this object, so the inbox must stay in place for as long as a reply may come.
struct RemoteInbox {
    QList<QJsonObject> sent;
    app::Router::Reply reply()
    {
        return [this](const QJsonObject& m) { sent.append(m); };
    }
};

} // namespace

class RouterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helloEchoesTheIdOnBothRoads_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QJsonValue>("echoed");
        QTest::addColumn<bool>("remote");
        for (bool remote : { false, true }) {
            const char* road = remote ? "remote" : "local";
            QTest::addRow("%s, no id", road)
                << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Null) << remote;
            QTest::addRow("%s, number", road) << QJsonValue(7) << QJsonValue(7) << remote;
            QTest::addRow("%s, text", road) << QJsonValue("h1") << QJsonValue("h1") << remote;
            QTest::addRow("%s, object", road)
                << QJsonValue(QJsonObject { { "a", 1 } }) << QJsonValue(QJsonObject { { "a", 1 } }) << remote;
        }
    }
    void helloEchoesTheIdOnBothRoads()
    {
        QFETCH(QJsonValue, id);
        QFETCH(QJsonValue, echoed);
        QFETCH(bool, remote);
        EngineRig rig;
        // Makes the two permissions differ, so that a mix-up between them would show in the reply.
        rig.platform.fakePermissions.screen = false;
        QJsonObject hello { { "type", "hello" } };
        if (!id.isUndefined())
            hello.insert("id", id);
        RemoteInbox inbox;
        if (remote)
            rig.router.handleRemote(hello, inbox.reply());
        else
            rig.router.handle(rig.webApp, hello);
        // From here on the checks are the same for both roads, so a field that one of them lacks
        // fails its row.
        const QList<QJsonObject>& sent = remote ? inbox.sent : rig.webApp.sent;
        QCOMPARE(sent.size(), 1);
        const QJsonObject reply = sent[0];
        QVERIFY(reply.contains("id"));
        // The id comes back with its type intact, even when it is a whole object, so a client can
        // match replies by any value it likes.
        QCOMPARE(reply.value("id"), echoed);
        QCOMPARE(reply.value("type").toString(), QStringLiteral("reply"));
        QCOMPARE(reply.value("ok").toBool(), true);
        QCOMPARE(reply.value("version").toString(), QStringLiteral("0.4.0"));
        QCOMPARE(reply.value("platform").toString(), QStringLiteral("mac"));
        QCOMPARE(reply.value("connected").toBool(), true);
        QCOMPARE(reply.value("busy").toBool(), false);
        QCOMPARE(
            reply.value("permissions").toObject(), QJsonObject({ { "accessibility", true }, { "screen", false } }));
        QCOMPARE(reply.value("device").toObject(),
            QJsonObject({ { "uid", "device-1234567890" }, { "name", "Test Machine" } }));
    }

    void helloReportsBusy()
    {
        EngineRig rig;
        rig.startTask();
        FakeClient other;
        rig.router.handle(other, { { "type", "hello" } });
        // Busy describes the computer, not the asker: this client did not start the task and still
        // sees it.
        QCOMPARE(other.sent[0].value("busy").toBool(), true);
    }

    void connectIsLocalOnly()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "connect" }, { "id", 3 }, { "key", "k" } });
        QCOMPARE(rig.pairing.requests.size(), 1);
        QCOMPARE(rig.webApp.sent, QList<QJsonObject>({ { { "type", "reply" }, { "id", 3 }, { "ok", true } } }));

        RemoteInbox inbox;
        rig.router.handleRemote({ { "type", "connect" }, { "id", 4 }, { "key", "k" } }, inbox.reply());
        rig.router.handleRemote({ { "type", "call" }, { "on", true } }, inbox.reply());
        // The remote connect never reached the pairing, so the count is still the one from the
        // local request. It gets no reply either, not even a refusal.
        QCOMPARE(rig.pairing.requests.size(), 1);
        QVERIFY(inbox.sent.isEmpty());
        QVERIFY(!rig.island.callOn());
    }

    void gateGuardsLocalCommands_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("origin"); // null: the client sent none
        QTest::addColumn<bool>("open");
        // The gate opens only when the account is connected and the client's origin equals the
        // account's address. The comparison is exact: one trailing slash closes it. Browsers send
        // origins without one.
        QTest::newRow("paired web app") << true << "https://app.vantoro.example" << true;
        QTest::newRow("not connected") << false << "https://app.vantoro.example" << false;
        QTest::newRow("other origin") << true << "http://localhost:3200" << false;
        QTest::newRow("origin with a slash") << true << "https://app.vantoro.example/" << false;
        QTest::newRow("no origin") << true << QString() << false;
    }
    void gateGuardsLocalCommands()
    {
        QFETCH(bool, connected);
        QFETCH(QString, origin);
        QFETCH(bool, open);
        EngineRig rig;
        rig.account.isConnected = connected;
        FakeClient client(origin.isNull() ? std::nullopt : std::optional<QString>(origin));
        rig.router.handle(client, { { "type", "inventory" }, { "id", 1 } });
        rig.router.handle(client, { { "type", "system" }, { "id", 2 }, { "action", "mute" } });
        rig.router.handle(client, { { "type", "openApp" }, { "id", 3 }, { "name", "Files" } });
        QCOMPARE(client.sent.size(), 3);
        for (const QJsonObject& reply : client.sent)
            QCOMPARE(reply.value("ok").toBool(), open);
        // A refusing reply is not proof enough, so the counters show that the command itself never
        // ran.
        QCOMPARE(rig.commands.inventories, open ? 1 : 0);
        QCOMPARE(rig.commands.systemCalls.size(), open ? 1 : 0);
        QCOMPARE(rig.commands.openCalls.size(), open ? 1 : 0);
        // The refusal carries nothing beyond type, id and ok, so it does not say which condition
        // failed.
        if (!open)
            QCOMPARE(client.sent[0], QJsonObject({ { "type", "reply" }, { "id", 1 }, { "ok", false } }));

        // The relay road has no gate.
        RemoteInbox inbox;
        rig.router.handleRemote({ { "type", "system" }, { "id", 9 }, { "action", "mute" } }, inbox.reply());
        // This holds in every row, including the one where the account is not connected.
        QCOMPARE(inbox.sent[0].value("ok").toBool(), true);
    }

    void inventoryReplyOverridesItsOwnFields()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "inventory" }, { "id", "i" } });
        const QJsonObject reply = rig.webApp.sent[0];
        QCOMPARE(reply.value("ok").toBool(), true);
        QCOMPARE(reply.value("type").toString(), QStringLiteral("reply"));
        QCOMPARE(reply.value("id").toString(), QStringLiteral("i"));
        // The inventory's own content, such as apps, sits beside type, id and ok at the top level
        // of the reply, not in an object of its own.
        QCOMPARE(reply.value("apps").toArray().size(), 1);
    }

    void systemFieldRules_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<std::optional<int>>("value");
        QTest::addColumn<QString>("name");
        // The fields fail in different ways. An action that is missing, not text or longer than 40
        // characters refuses the whole command. A value of the wrong type is treated as absent,
        // and a long name is cut.
        QTest::newRow("40-char action runs")
            << QJsonObject { { "action", QString(40, 'a') } } << true << std::optional<int>() << QString();
        QTest::newRow("41-char action refused")
            << QJsonObject { { "action", QString(41, 'a') } } << false << std::optional<int>() << QString();
        QTest::newRow("missing action refused") << QJsonObject {} << false << std::optional<int>() << QString();
        QTest::newRow("action not text refused")
            << QJsonObject { { "action", 5 } } << false << std::optional<int>() << QString();
        QTest::newRow("value as text is absent")
            << QJsonObject { { "action", "volume" }, { "value", "50" } } << true << std::optional<int>() << QString();
        // Fractions are cut towards zero, not rounded: 3.9 becomes 3 and -2.7 becomes -2.
        QTest::newRow("fraction dropped")
            << QJsonObject { { "action", "volume" }, { "value", 3.9 } } << true << std::optional<int>(3) << QString();
        QTest::newRow("negative fraction")
            << QJsonObject { { "action", "volume" }, { "value", -2.7 } } << true << std::optional<int>(-2) << QString();
        // Converting a double beyond the range of int is undefined in C++, so the value has to be
        // clamped first. 1e300 becomes the largest int.
        QTest::newRow("huge value clamped") << QJsonObject { { "action", "volume" }, { "value", 1e300 } } << true
                                            << std::optional<int>(std::numeric_limits<int>::max()) << QString();
        QTest::newRow("name cut to 60") << QJsonObject { { "action", "quit" }, { "name", QString(70, 'n') } } << true
                                        << std::optional<int>() << QString(60, 'n');
    }
    void systemFieldRules()
    {
        QFETCH(QJsonObject, message);
        QFETCH(bool, runs);
        QFETCH(std::optional<int>, value);
        QFETCH(QString, name);
        for (bool remote : { false, true }) {
            // A fresh rig for each road keeps the recorded calls at zero, so the count below
            // belongs to this message alone.
            EngineRig rig;
            message.insert("type", "system");
            RemoteInbox inbox;
            if (remote)
                rig.router.handleRemote(message, inbox.reply());
            else
                rig.router.handle(rig.webApp, message);
            QCOMPARE(rig.commands.systemCalls.size(), runs ? 1 : 0);
            if (!runs) {
                QCOMPARE((remote ? inbox.sent : rig.webApp.sent)[0].value("ok").toBool(), false);
                // A refused command recorded no call, so reading entry 0 below would run past the
                // end of the list.
                continue;
            }
            QCOMPARE(rig.commands.systemCalls[0].value, value);
            QCOMPARE(rig.commands.systemCalls[0].name, name);
        }
    }

    void systemReplyCarriesTheSentence()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "system" }, { "id", 1 }, { "action", "mute" } });
        // An unknown action passes the field rules, so it still gets a line, though an empty one.
        rig.router.handle(rig.webApp, { { "type", "system" }, { "id", 2 }, { "action", "fly" } });
        QCOMPARE(rig.webApp.sent[0],
            QJsonObject({ { "type", "reply" }, { "id", 1 }, { "ok", true }, { "line", "Muted." } }));
        QCOMPARE(
            rig.webApp.sent[1], QJsonObject({ { "type", "reply" }, { "id", 2 }, { "ok", false }, { "line", "" } }));
    }

    void openAppRules_data()
    {
        QTest::addColumn<QJsonValue>("name");
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("opened") << QJsonValue("Files")
                                << QJsonObject { { "ok", true }, { "name", "Files" }, { "instead", false } };
        QTest::newRow("opened instead") << QJsonValue("Browser")
                                        << QJsonObject { { "ok", true }, { "name", "Browser" }, { "instead", true } };
        // A search that finds nothing still returns name and instead. The refused rows below it
        // return just ok, as no search was made.
        QTest::newRow("nothing found") << QJsonValue("Nothing")
                                       << QJsonObject { { "ok", false }, { "name", "" }, { "instead", false } };
        QTest::newRow("empty refused") << QJsonValue("") << QJsonObject { { "ok", false } };
        // Unlike the name of a system command, which is cut to 60 characters, a name that is too
        // long is refused here. A shortened one could match another app.
        QTest::newRow("61 refused") << QJsonValue(QString(61, 'x')) << QJsonObject { { "ok", false } };
        QTest::newRow("not text refused") << QJsonValue(12) << QJsonObject { { "ok", false } };
    }
    void openAppRules()
    {
        QFETCH(QJsonValue, name);
        QFETCH(QJsonObject, reply);
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "openApp" }, { "id", 5 }, { "name", name } });
        // The rows list only what varies; type and id are the same for all and are added here, so
        // that the whole reply can be compared.
        reply.insert("type", "reply");
        reply.insert("id", 5);
        QCOMPARE(rig.webApp.sent, QList<QJsonObject>({ reply }));
    }

    void callGoesToTheIsland()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "call" }, { "on", true }, { "text", "hello there" } });
        // The island learns of a call in the next turn of the event loop, so the checks have to
        // let one pass.
        QCoreApplication::processEvents();
        QVERIFY(rig.island.callOn());
        // The message named no phase, and listening is the default.
        QCOMPARE(rig.island.callPhase(), QStringLiteral("listening"));
        QCOMPARE(rig.island.callText(), QStringLiteral("hello there"));
        // Only a JSON true turns the call on. The text "yes" counts as off, which ends the call
        // whatever the phase says.
        rig.router.handle(rig.webApp, { { "type", "call" }, { "on", "yes" }, { "phase", "speaking" } });
        QCoreApplication::processEvents();
        QVERIFY(!rig.island.callOn());
        // Call updates are one-way: neither of the two got a reply, not even the badly typed one.
        QVERIFY(rig.webApp.sent.isEmpty());
    }

    void callWordsAreKeptWithinBounds()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp,
            { { "type", "call" }, { "on", true }, { "phase", QString(50, 'p') }, { "text", QString(5000, 't') } });
        QCoreApplication::processEvents();
        // Words that are too long are cut to their first characters and the update still goes
        // through, unlike a system action, which is refused.
        QCOMPARE(rig.island.callPhase(), QString(app::LatestCall::kLongestPhase, 'p'));
        QCOMPARE(rig.island.callText(), QString(app::LatestCall::kLongestText, 't'));
    }

    void callUpdatesOfOneTurnShowOnlyTheNewest()
    {
        const QJsonObject newest { { "type", "call" }, { "on", true }, { "phase", "speaking" }, { "text", "9999" } };
        // A second rig measures how many change signals one update causes. The flood is compared
        // with that number, so the test keeps working if one update comes to send more or fewer
        // signals.
        EngineRig alone;
        QSignalSpy changesOfOne(&alone.island, &ui::IslandModel::changed);
        alone.router.handle(alone.webApp, newest);
        QCoreApplication::processEvents();

        EngineRig rig;
        QSignalSpy changes(&rig.island, &ui::IslandModel::changed);
        // The loop sends the texts 0 to 9998 and newest then adds 9999, which makes 10,000 updates
        // in a single turn.
        for (int i = 0; i < 9999; ++i)
            rig.router.handle(rig.webApp,
                { { "type", "call" }, { "on", true }, { "phase", "speaking" }, { "text", QString::number(i) } });
        rig.router.handle(rig.webApp, newest);
        // Nothing may show before the event loop turns; otherwise the island would have redrawn
        // during the burst.
        QVERIFY(!rig.island.callOn());
        QCoreApplication::processEvents();
        // The island heard of the flood as of that one update.
        QCOMPARE(changes.size(), changesOfOne.size());
        QVERIFY(rig.island.callOn());
        QCOMPARE(rig.island.callPhase(), QStringLiteral("speaking"));
        QCOMPARE(rig.island.callText(), QStringLiteral("9999"));

        // The last update of a burst is never lost, even when it ends the call.
        rig.router.handle(rig.webApp, { { "type", "call" }, { "on", true }, { "text", "a" } });
        // On and off arrive in the same turn, so the island goes straight to off and the text "a"
        // leaves no trace.
        rig.router.handle(rig.webApp, { { "type", "call" }, { "on", false } });
        QCoreApplication::processEvents();
        QVERIFY(!rig.island.callOn());
        QCOMPARE(rig.island.callText(), QString());
    }

    void malformedTasksAreIgnored_data()
    {
        QTest::addColumn<QJsonObject>("message");
        // A task needs an id and a goal, both text, and a type that matches exactly, which is why
        // the near miss "tasks" is in the table.
        QTest::newRow("no goal") << QJsonObject { { "type", "task" }, { "id", "t" } };
        QTest::newRow("no id") << QJsonObject { { "type", "task" }, { "goal", "g" } };
        QTest::newRow("id a number") << QJsonObject { { "type", "task" }, { "id", 1 }, { "goal", "g" } };
        QTest::newRow("goal an object") << QJsonObject { { "type", "task" }, { "id", "t" }, { "goal", QJsonObject() } };
        QTest::newRow("type not text") << QJsonObject { { "type", 5 }, { "id", "t" }, { "goal", "g" } };
        QTest::newRow("no type") << QJsonObject { { "id", "t" }, { "goal", "g" } };
        QTest::newRow("unknown type") << QJsonObject { { "type", "tasks" }, { "id", "t" }, { "goal", "g" } };
        QTest::newRow("empty object") << QJsonObject {};
    }
    void malformedTasksAreIgnored()
    {
        QFETCH(QJsonObject, message);
        EngineRig rig;
        RemoteInbox inbox;
        rig.router.handle(rig.webApp, message);
        rig.router.handleRemote(message, inbox.reply());
        QVERIFY(!rig.agent.running());
        // Malformed messages are dropped without an error reply on both roads.
        QVERIFY(rig.webApp.sent.isEmpty());
        QVERIFY(inbox.sent.isEmpty());
    }

    void secondTaskGetsTheBusyError()
    {
        EngineRig rig;
        rig.startTask("first");
        RemoteInbox inbox;
        // The error goes to whoever asked and carries the id of the refused task, so it cannot be
        // taken for news about the running one.
        rig.router.handleRemote({ { "type", "task" }, { "id", "second" }, { "goal", "g" } }, inbox.reply());
        FakeClient other;
        rig.router.handle(other, { { "type", "task" }, { "id", "third" }, { "goal", "g" } });
        const QString busy = QStringLiteral("I'm already doing something on your computer. Say stop first.");
        QCOMPARE(inbox.sent, QList<QJsonObject>({ { { "type", "error" }, { "id", "second" }, { "message", busy } } }));
        QCOMPARE(other.sent, QList<QJsonObject>({ { { "type", "error" }, { "id", "third" }, { "message", busy } } }));
        QCOMPARE(rig.agent.taskId(), QStringLiteral("first"));
        QCOMPARE(rig.agent.owner(), &rig.webApp);
        // Still one request: neither refused task got as far as asking for a step.
        QCOMPARE(rig.stepClient.requests.size(), 1);
    }

    void onlyTheOwnerAnswers()
    {
        EngineRig rig;
        // Queued before the task starts, so its first request gets this answer at once and the
        // task stops to wait for the user. The same call made while a request is open answers that
        // one.
        rig.stepClient.answer(QJsonArray { act("ask", { { "question", "Which?" } }) });
        rig.startTask("t1");
        // Has the same origin as the owner. Ownership follows the connection that started the
        // task, so another tab of the same site does not count.
        FakeClient other(QStringLiteral("https://app.vantoro.example"));
        RemoteInbox inbox;
        rig.router.handle(other, { { "type", "answer" }, { "id", "t1" }, { "text", "from another tab" } });
        rig.router.handleRemote({ { "type", "answer" }, { "id", "t1" }, { "text", "from the phone" } }, inbox.reply());
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t0" }, { "text", "for another task" } });
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", 1 }, { "text", "id of the wrong type" } });
        // None of the four set the task going: wrong client, wrong road, wrong task id and an id
        // that is a number. A new request would mean that one had been accepted as the answer.
        QCOMPARE(rig.stepClient.requests.size(), 1);

        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", "this one" } });
        QCOMPARE(rig.stepClient.requests.size(), 2);
        // The question travels with its answer, so the next step can tell what was being replied
        // to.
        QCOMPARE(rig.stepClient.requests[1].answers, QStringList({ "Which? -> this one" }));

        // Nothing waits now: a repeated answer is harmless.
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", "again" } });
        QCOMPARE(rig.stepClient.requests.size(), 2);
        QVERIFY(rig.agent.running());
    }

    void onlyTheOwnerAddsNotes()
    {
        EngineRig rig;
        rig.startTask("t1");
        FakeClient other;
        rig.router.handle(other, { { "type", "note" }, { "id", "t1" }, { "text", "not mine" } });
        rig.router.handle(rig.webApp, { { "type", "note" }, { "id", "t1" }, { "text", "mine" } });
        rig.router.handle(rig.webApp, { { "type", "note" }, { "id", "t2" }, { "text", "other task" } });
        // Notes do not interrupt. They are held until the open step is answered, here with no
        // actions, and go out in the history of the next request. Of the three, only the owner's
        // note with the right id is there.
        rig.stepClient.answer({});
        QCOMPARE(rig.stepClient.requests[1].history, agent::History({ { "THEY SAID WHILE YOU WORKED", "mine" } }));
    }

    void stopRules_data()
    {
        QTest::addColumn<bool>("remoteTask");
        QTest::addColumn<bool>("remoteStop");
        QTest::addColumn<bool>("stops");
        // Any local client may stop any task, whoever started it. The relay may stop only a task
        // that came through the relay, so someone at a distance cannot end work started at the
        // computer.
        QTest::newRow("local stop, local task") << false << false << true;
        QTest::newRow("local stop, remote task") << true << false << true;
        QTest::newRow("remote stop, remote task") << true << true << true;
        QTest::newRow("remote stop, local task") << false << true << false;
    }
    void stopRules()
    {
        QFETCH(bool, remoteTask);
        QFETCH(bool, remoteStop);
        QFETCH(bool, stops);
        EngineRig rig;
        RemoteInbox inbox;
        rig.stepClient.answer(QJsonArray { act("ask", { { "question", "Which?" } }) });
        if (remoteTask)
            rig.router.handleRemote({ { "type", "task" }, { "id", "t" }, { "goal", "g" } }, inbox.reply());
        else
            rig.startTask();
        // The local stop comes from a client that owns nothing, which shows that stopping is not
        // tied to the owner as answers and notes are.
        FakeClient bystander;
        if (remoteStop)
            rig.router.handleRemote({ { "type", "stop" } }, inbox.reply());
        else
            rig.router.handle(bystander, { { "type", "stop" } });
        QCOMPARE(rig.agent.running(), !stops);
        QVERIFY(bystander.sent.isEmpty());
    }

    void stopWithNoTaskDoesNothing()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        // The flag must stay clear when there is nothing to stop, so that an idle stop leaves
        // nothing behind for a later task.
        QVERIFY(!rig.agent.stopFlag());
        QVERIFY(rig.webApp.sent.isEmpty());
    }

    void ownerLeavingStopsItsTask()
    {
        EngineRig rig;
        // The task is left waiting for an answer that only its owner may give. Once the owner has
        // gone nobody could give it, so closing has to end the wait.
        rig.stepClient.answer(QJsonArray { act("ask", { { "question", "Which?" } }) });
        rig.startTask();
        FakeClient other;
        rig.router.clientClosed(other);
        QVERIFY(rig.agent.running());
        rig.router.clientClosed(rig.webApp);
        QVERIFY(!rig.agent.running());
        // The task ends in the ordinary way, with its closing summary still handed to the client
        // that is leaving.
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
    }

    void messagesToAVanishedOwnerAreDropped()
    {
        EngineRig rig;
        // On the heap so that it can be destroyed in the middle of its task. clientClosed() is not
        // called, so the router gets no notice and must cope with an owner that has simply gone.
        auto* client = new FakeClient;
        rig.router.handle(*client, { { "type", "task" }, { "id", "t" }, { "goal", "g" } });
        delete client;
        // Answers the request left open when the client was destroyed. The task runs to its end
        // with nobody to report to, and it must still finish so that the next one can start.
        rig.stepClient.answer(QJsonArray { act("done") });
        QVERIFY(!rig.agent.running());
    }
};

VANTORO_TEST(RouterTest, QApplication)
#include "router_test.moc"
