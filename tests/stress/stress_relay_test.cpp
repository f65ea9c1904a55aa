// The relay through a misbehaving service: the inbox hangs, fails, throttles,
// answers garbage, too much and redirects elsewhere, the outbox hangs and
// fails; then a full poll of 200 messages arrives and every reply comes out,
// once each and in order.
#include "PairedHost.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QtTest>

class StressRelayTest : public QObject {
    Q_OBJECT

    // The most messages one poll hands on and the most replies the outbox keeps.
    static constexpr int kMessages = 200;

    static QJsonObject fault(const char* key, const QJsonValue& value, int status = 200)
    {
        return { { "status", status }, { key, value } };
    }

private Q_SLOTS:
    void everyReplyComesOutInOrder()
    {
        const QJsonArray inbox {
            QJsonObject { { "hang", true } },
            fault("body", QJsonObject(), 500),
            fault("raw", "{\"messages\": [{\"body\": garbage"),
            fault("size", 17 * 1024 * 1024),
            QJsonObject { { "status", 302 }, { "location", "http://127.0.0.2:9/api/devices/inbox" } },
            fault("body", QJsonObject(), 429),
        };
        // A batch is tried three times, so no batch meets three faults in a row.
        const QJsonArray outbox {
            QJsonObject { { "hang", true } },
            fault("body", QJsonObject(), 500),
            fault("body", QJsonObject()),
            fault("body", QJsonObject(), 429),
            fault("body", QJsonObject(), 503),
        };
        // The local task's step request hangs (three tries of a minute each), so each task
        // from the relay meanwhile is refused at once, in order.
        const QJsonArray steps { QJsonObject { { "hang", true } }, QJsonObject { { "hang", true } },
            QJsonObject { { "hang", true } } };
        PairedHost host(steps, inbox, outbox);
        QVERIFY(host.started());
        Page page(host.port());
        QVERIFY(page.open());
        page.send({ { "type", "task" }, { "id", "local" }, { "goal", "wait for me" } });
        QTRY_VERIFY_WITH_TIMEOUT(!host.service().records("/api/agent/step").isEmpty(), 20000);

        QElapsedTimer clock;
        clock.start();
        QJsonArray bodies;
        for (int i = 1; i <= kMessages; ++i)
            bodies.append(QJsonObject { { "type", "task" }, { "id", QStringLiteral("r%1").arg(i) }, { "goal", "g" } });
        QVERIFY(host.service().queueInbox(bodies));

        const auto repliedIds = [&host] {
            QStringList ids;
            for (const QJsonObject& post : host.service().records("/api/devices/outbox")) {
                for (const QJsonValue& message : post.value("body").toObject().value("messages").toArray()) {
                    const QString id = message.toObject().value("id").toString();
                    // A batch whose answer never came is sent again: the same messages, once more.
                    if (!ids.contains(id))
                        ids.append(id);
                }
            }
            return ids;
        };
        QTRY_VERIFY_WITH_TIMEOUT(repliedIds().size() >= kMessages, 240000);
        QStringList expected;
        for (int i = 1; i <= kMessages; ++i)
            expected.append(QStringLiteral("r%1").arg(i));
        QCOMPARE(repliedIds(), expected);
        qInfo("%d relay messages through %lld inbox faults and %lld outbox faults: all replies out in %lld ms "
              "(%lld inbox polls, %lld outbox posts)",
            kMessages, inbox.size(), outbox.size(), clock.elapsed(),
            qint64(host.service().records("/api/devices/inbox").size()),
            qint64(host.service().records("/api/devices/outbox").size()));
        page.send({ { "type", "stop" } });
    }
};

VANTORO_TEST(StressRelayTest, QApplication)
#include "stress_relay_test.moc"
