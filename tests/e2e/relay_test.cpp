#include "DevServer.h"
#include "FakeShell.h"

#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "net/Relay.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>
#include <QtTest>

namespace {

QJsonObject status(int code, const QJsonValue& body = QJsonObject())
{
    return QJsonObject { { "status", code }, { "body", body } };
}

// One relay against one development server, on the virtual clock.
struct RelayRig {
    DevServer server;
    core::VirtualClock clock;
    FakeAccount account;
    QNetworkAccessManager network;
    bool reachable = true;
    std::unique_ptr<net::Relay> relay;
    QList<QJsonObject> bodies;

    explicit RelayRig(const QJsonArray& inbox, const QJsonArray& outbox = {})
        : server(QJsonArray {}, {}, inbox, outbox)
    {
        account.baseAddress = server.base();
        account.accountKey = QString::fromLatin1(DevServer::kKey);
        relay = std::make_unique<net::Relay>(network, account, clock, [this] { return reachable; });
        relay->onMessage = [this](const QJsonObject& body, net::Relay::Reply) { bodies.append(body); };
    }

    QList<QJsonObject> polls() const { return server.records("/api/devices/inbox"); }
    QList<QJsonObject> posts() const { return server.records("/api/devices/outbox"); }

    // Lets the relay run, moving the virtual clock whenever it waits, until `done`.
    bool runUntil(const std::function<bool()>& done)
    {
        QElapsedTimer spent;
        spent.start();
        while (!done()) {
            if (spent.elapsed() > 20000)
                return false;
            if (clock.pendingCount() > 0 && QTest::qWaitFor(done, 30)) // let the network answer first
                return true;
            if (clock.pendingCount() > 0)
                clock.runPending(1);
            else
                QTest::qWait(5);
        }
        return true;
    }
};

} // namespace

class RelayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPollAsksAsSpecifiedAndHandsOverOnlyObjectBodies()
    {
        RelayRig rig({ status(200,
            QJsonObject { { "messages",
                QJsonArray { QJsonObject { { "body", QJsonObject { { "type", "hello" } } } },
                    QJsonObject { { "id", 1 } }, QJsonObject { { "body", "text" } } } } }) });
        rig.account.deviceNameText = QStringLiteral("Kitchen PC & more+");
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.polls().size() >= 2; }));
        QCOMPARE(rig.bodies.size(), 1);
        QCOMPARE(rig.bodies.first(), QJsonObject({ { "type", "hello" } }));
        QVERIFY(rig.relay->online());
        // After a 200 the next poll goes out as soon as a second has passed since this one began.
        QCOMPARE(rig.clock.pauses(), QList<int> { net::Relay::kLeastPollGapMs });

        const QJsonObject poll = rig.polls().first();
        QCOMPARE(poll.value("authorization").toString(), QStringLiteral("Bearer <the key>"));
        const QUrlQuery query(poll.value("query").toString());
        QStringList names;
        for (const auto& [name, value] : query.queryItems())
            names.append(name);
        QCOMPARE(names, QStringList({ "kind", "name", "uid", "os", "v", "wait" }));
        QCOMPARE(query.queryItemValue("kind"), QStringLiteral("mac"));
        const QString name = query.queryItemValue("name", QUrl::FullyDecoded);
        QCOMPARE(name, QStringLiteral("Kitchen PC & more+"));
        QCOMPARE(query.queryItemValue("uid"), QStringLiteral("device-1234567890"));
        QVERIFY(QRegularExpression("^\\d+\\.\\d+$").match(query.queryItemValue("os")).hasMatch());
        QCOMPARE(query.queryItemValue("v"), QStringLiteral("0.4.0"));
        QCOMPARE(query.queryItemValue("wait"), QStringLiteral("20"));
        QVERIFY(!poll.value("query").toString().contains(DevServer::kKey));
    }

    void emptyOrGarbageAnswersHandOverNothing()
    {
        RelayRig rig({ QJsonObject { { "status", 200 }, { "raw", "" } },
            QJsonObject { { "status", 200 }, { "raw", "<html>" } }, status(200, QJsonArray { 1 }) });
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.polls().size() >= 4; }));
        QVERIFY(rig.bodies.isEmpty());
        QVERIFY(rig.relay->online());
        QCOMPARE(rig.clock.pauses(), QList<int>(3, net::Relay::kLeastPollGapMs));
    }

    void waitsAfterFailures_data()
    {
        QTest::addColumn<QJsonArray>("inbox");
        QTest::addColumn<QList<int>>("pauses");
        const QJsonObject busy = status(503);
        QTest::newRow("back-off doubles to 60 s and resets after a 200") << QJsonArray { busy, busy, busy, busy, busy,
            busy, status(200), busy } << QList<int> { 2000, 4000, 8000, 16000, 32000, 60000, 1000, 2000 };
        QTest::newRow("401 waits five minutes, back-off unchanged")
            << QJsonArray { busy, status(401), busy } << QList<int> { 2000, 300000, 4000 };
        QTest::newRow("402 and 423 too") << QJsonArray { status(402), status(423), busy }
                                         << QList<int> { 300000, 300000, 2000 };
        QTest::newRow("429 waits 30 s and doubles the back-off")
            << QJsonArray { busy, busy, status(429), busy } << QList<int> { 2000, 4000, 30000, 16000 };
        // 64 MB of spaces in 64 KB: Qt's decompression guard breaks the body off after its 200.
        const QJsonObject bomb { { "status", 200 }, { "gzipSize", 64 * 1024 * 1024 } };
        QTest::newRow("a body that breaks off after a 200 backs off")
            << QJsonArray { bomb, bomb, busy } << QList<int> { 2000, 4000, 8000 };
    }
    void waitsAfterFailures()
    {
        QFETCH(QJsonArray, inbox);
        QFETCH(QList<int>, pauses);
        RelayRig rig(inbox);
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.clock.pauses().size() >= pauses.size(); }));
        QCOMPARE(rig.clock.pauses(), pauses);
        QVERIFY(!rig.relay->online());
    }

    void everyBodyOfAHugeAnswerIsHandedOverInOrder()
    {
        QJsonArray messages;
        for (int n = 0; n < 1000; ++n)
            messages.append(QJsonObject { { "body", QJsonObject { { "type", "note" }, { "n", n } } } });
        RelayRig rig({ status(200, QJsonObject { { "messages", messages } }) });
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.bodies.size() == 1000; }));
        for (int n = 0; n < 1000; ++n)
            QCOMPARE(rig.bodies.at(n).value("n").toInt(), n);
    }

    void anUnreachableServiceBacksOff()
    {
        RelayRig rig({});
        rig.account.baseAddress = QStringLiteral("http://127.0.0.1:1");
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.clock.pauses().size() >= 3; }));
        QCOMPARE(rig.clock.pauses(), (QList<int> { 2000, 4000, 8000 }));
        QVERIFY(!rig.relay->online());
    }

    void pollsAnsweredAtOnceStartASecondApart()
    {
        const QJsonObject empty = status(200, QJsonObject { { "messages", QJsonArray {} } });
        RelayRig rig({ empty, empty, empty, empty, empty });
        rig.relay->start();
        // The sixth poll is held by the server, as a long poll should be: it waits for no gap.
        QVERIFY(rig.runUntil([&] { return rig.polls().size() >= 6; }));
        QCOMPARE(rig.clock.pauses(), QList<int>(5, net::Relay::kLeastPollGapMs));
    }

    void switchedOffMidPollStillDeliversThenGoesQuiet()
    {
        RelayRig rig({ QJsonObject { { "delayMs", 300 }, { "status", 200 },
            { "body",
                QJsonObject { { "messages",
                    QJsonArray { QJsonObject { { "body", QJsonObject { { "type", "note" } } } } } } } } } });
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.polls().size() == 1; }));
        rig.reachable = false;
        QVERIFY(rig.runUntil([&] { return rig.clock.pauses().size() >= 2; }));
        QCOMPARE(rig.bodies.size(), 1);
        QCOMPARE(rig.clock.pauses(), (QList<int> { 15000, 15000 }));
        QCOMPARE(rig.polls().size(), 1);
        QVERIFY(!rig.relay->online());
    }

    void theSwitchEndsAHeldPollAtOnceAndResumesAtOnce()
    {
        // No scripted answers: the server holds each poll for its 20 s.
        RelayRig rig({});
        rig.relay->start();
        QVERIFY(QTest::qWaitFor([&] { return rig.polls().size() == 1; }, 5000));

        rig.reachable = false;
        rig.relay->reachabilityChanged();
        QVERIFY(!rig.relay->online());
        // The held poll is gone long before its 20 s: the relay is already in its offline wait.
        QVERIFY(QTest::qWaitFor([&] { return rig.clock.pauses() == QList<int> { 15000 }; }, 3000));
        rig.clock.runPending(1);
        QVERIFY(QTest::qWaitFor([&] { return rig.clock.pauses().size() == 2; }, 3000));
        QCOMPARE(rig.polls().size(), 1);

        rig.reachable = true;
        rig.relay->reachabilityChanged();
        // Polls again without the offline wait running out.
        QVERIFY(QTest::qWaitFor([&] { return rig.polls().size() == 2; }, 3000));
        QCOMPARE(rig.clock.pauses().size(), 2);
    }

    void unpairedNeverPolls()
    {
        RelayRig rig({});
        rig.account.isConnected = false;
        rig.relay->start();
        QVERIFY(rig.runUntil([&] { return rig.clock.pauses().size() >= 3; }));
        QCOMPARE(rig.clock.pauses(), (QList<int> { 15000, 15000, 15000 }));
        QVERIFY(rig.polls().isEmpty());
    }

    void theOutboxKeepsTheNewest200InBatchesOf20()
    {
        RelayRig rig({});
        for (int i = 0; i < 205; ++i)
            rig.relay->send(QJsonObject { { "n", i } });
        QCOMPARE(rig.relay->queued(), 200);
        QVERIFY(rig.runUntil([&] { return rig.posts().size() >= 10 && rig.relay->queued() == 0; }));
        QTest::qWait(100);
        const QList<QJsonObject> posts = rig.posts();
        QCOMPARE(posts.size(), 10);
        int expected = 5;
        for (const QJsonObject& post : posts) {
            QCOMPARE(post.value("authorization").toString(), QStringLiteral("Bearer <the key>"));
            QCOMPARE(post.value("contentType").toString(), QStringLiteral("application/json"));
            const QJsonArray messages = post.value("body").toObject().value("messages").toArray();
            QCOMPARE(messages.size(), 20);
            for (const QJsonValue& message : messages)
                QCOMPARE(message.toObject().value("n").toInt(), expected++);
        }
    }

    void aFailingBatchIsTriedThreeTimesThenDropped_data()
    {
        QTest::addColumn<QJsonArray>("outbox");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QList<int>>("pauses");
        QTest::newRow("500 three times") << QJsonArray { status(500), status(500), status(500) } << 4
                                         << QList<int> { 700, 2000 };
        QTest::newRow("429 then 200") << QJsonArray { status(429) } << 3 << QList<int> { 700 };
        QTest::newRow("400 is not retried") << QJsonArray { status(400) } << 2 << QList<int> {};
    }
    void aFailingBatchIsTriedThreeTimesThenDropped()
    {
        QFETCH(QJsonArray, outbox);
        QFETCH(int, posts);
        QFETCH(QList<int>, pauses);
        RelayRig rig({}, outbox);
        for (int i = 0; i < 25; ++i)
            rig.relay->send(QJsonObject { { "n", i } });
        QVERIFY(rig.runUntil([&] { return rig.posts().size() >= posts; }));
        QTest::qWait(100);
        QCOMPARE(rig.posts().size(), posts);
        QCOMPARE(rig.clock.pauses(), pauses);
        const QJsonArray last = rig.posts().last().value("body").toObject().value("messages").toArray();
        QCOMPARE(last.first().toObject().value("n").toInt(), 20);
        QCOMPARE(last.size(), 5);
    }
};

VANTORO_TEST(RelayTest, QApplication)
#include "relay_test.moc"
