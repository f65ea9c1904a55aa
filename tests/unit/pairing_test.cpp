/*
 * Checks how a web page gets its account key accepted: the request is validated, the user is asked
 * in a dialog where needed, and the key and base address are stored. Pairing wires the real store,
 * dialogs and pairing logic to a fake secret store, a fake dialog factory and a virtual clock. A
 * test starts a connect, which runs as a coroutine, then presses a dialog button or advances the
 * clock, and reads the reply from a shared slot. An empty slot means the request is still waiting
 * for the user.
 */
#include "FakeClient.h"
#include "FakeDialogs.h"

#include "TestRegistry.h"
#include "app/AccountPairing.h"
#include "core/Spawn.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeSecretStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kInvalid = QStringLiteral("That key or address is not valid.");
const QString kLocal = QStringLiteral("http://localhost:3200");

// The order of the members matters, as each is built from those above it: settings needs dir,
// store needs settings and secrets, and pairing needs store, settings and dialogs. They are
// destroyed in reverse, so the temporary folder goes after the settings file that lives in it.
struct Pairing {
    QTemporaryDir dir;
    QSettings settings { dir.filePath("Vantoro.conf"), QSettings::IniFormat };
    platform::fake::FakeSecretStore secrets;
    net::Store store { settings, secrets, "host" };
    core::VirtualClock clock;
    FakeDialogFactory dialogFactory;
    agent::Dialogs dialogs { clock, dialogFactory };
    app::AccountPairing pairing { store, settings, dialogs };

    // Starts a connect; the reply lands in the returned slot when it comes.
    std::shared_ptr<std::optional<QJsonObject>> connect(net::Client* client, const QJsonObject& message)
    {
        // Shared between the test and the coroutine, so the slot stays valid whichever finishes
        // first. The outer pointer is always set, and the inner optional stays empty until the
        // reply comes.
        auto reply = std::make_shared<std::optional<QJsonObject>>();
        core::spawn(run(client, message, reply), "connect");
        return reply;
    }

    bool keyStored() { return QCoro::waitFor(store.connected()); }

private:
    // The message and the slot are taken by value because a coroutine keeps its parameters in its
    // frame. References could dangle once connect() has returned while the dialog is still open.
    // The client is a bare pointer and has to outlive the wait.
    QCoro::Task<> run(net::Client* client, QJsonObject message, std::shared_ptr<std::optional<QJsonObject>> reply)
    {
        message.insert("type", "connect");
        // Going through the parser puts its field rules under test too. std::get throws if the
        // parser returns another kind of request, so even a connect with a bad key must come back
        // as a ConnectRequest.
        const app::ConnectRequest request = std::get<app::ConnectRequest>(app::parseClientRequest(message));
        *reply = co_await pairing.connect(client, request);
    }
};

// Replies are compared as whole objects, so an extra field in the answer would fail the test too.
QJsonObject failure(const QString& error)
{
    return QJsonObject { { "ok", false }, { "error", error } };
}

const QJsonObject kOk { { "ok", true } };

} // namespace

class PairingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invalidRequestsAskNothing_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<QString>("origin"); // null: the client has none
        QTest::newRow("no key") << QJsonObject {} << kLocal;
        QTest::newRow("key not text") << QJsonObject { { "key", 5 } } << kLocal;
        QTest::newRow("empty key") << QJsonObject { { "key", "" } } << kLocal;
        // 400 characters is the first length refused, as the approval test below gets 399 through.
        QTest::newRow("400-character key") << QJsonObject { { "key", QString(400, 'k') } } << kLocal;
        // A null QString, not an empty one, stands for the missing origin, and isNull() below
        // turns it into nullopt.
        QTest::newRow("no origin") << QJsonObject { { "key", "k" } } << QString();
        QTest::newRow("base of another page")
            << QJsonObject { { "key", "k" }, { "base", "http://app.localhost:3200" } } << kLocal;
        QTest::newRow("origin not a product address") << QJsonObject { { "key", "k" } } << "https://evil.test";
    }
    void invalidRequestsAskNothing()
    {
        QFETCH(QJsonObject, message);
        QFETCH(QString, origin);
        Pairing p;
        FakeClient client(origin.isNull() ? std::nullopt : std::optional<QString>(origin));
        const auto reply = p.connect(&client, message);
        QCOMPARE(*reply, std::optional<QJsonObject>(failure(kInvalid)));
        // Refusal has to come before the dialog, so that a bad request cannot disturb the user.
        QVERIFY(!p.dialogFactory.last());
        QVERIFY(!p.keyStored());
    }

    void approvalStoresTheKeyAndTheBase()
    {
        Pairing p;
        FakeClient client(kLocal);
        // The base carries a trailing slash that the origin lacks. They must still count as the
        // same address, and both the title and the stored base show it without the slash.
        const auto reply = p.connect(&client, { { "key", QString(399, 'k') }, { "base", kLocal + "/" } });
        FakeModalDialog* dialog = p.dialogFactory.last();
        QVERIFY(dialog);
        QCOMPARE(dialog->request.title, QStringLiteral("Connect Vantoro at http://localhost:3200?"));
        QCOMPARE(dialog->request.info,
            QStringLiteral("It will be able to see your screen and use your computer when you ask it to."));
        QCOMPARE(dialog->request.yes, QStringLiteral("Connect"));
        QCOMPARE(dialog->request.no, QStringLiteral("Don't Allow"));
        QVERIFY(dialog->request.noIsDefault); // Return declines
        QVERIFY(!*reply);

        // Button 0 is yes and button 1 is no.
        dialog->press(0);
        QCOMPARE(*reply, std::optional<QJsonObject>(kOk));
        QCOMPARE(p.settings.value("approvedOrigins").toStringList(), QStringList { kLocal });
        QCOMPARE(p.store.base(), kLocal);
        QCOMPARE(QCoro::waitFor(p.store.key()), std::optional<QString>(QString(399, 'k')));

        // Approved and stored: the next key is kept without asking.
        const auto again = p.connect(&client, { { "key", "second" } });
        QCOMPARE(*again, std::optional<QJsonObject>(kOk));
        // The count staying at one shows that the second connect opened no dialog.
        QCOMPARE(p.dialogFactory.created.size(), 1);
        QCOMPARE(QCoro::waitFor(p.store.key()), std::optional<QString>("second"));
    }

    void approvedOriginWithAnotherStoredBaseAsksAgain()
    {
        Pairing p;
        p.settings.setValue("approvedOrigins", QStringList { kLocal });
        // Having been approved once is not enough: the stored base points elsewhere, so accepting
        // the key would move the computer to another address, and the user is asked again.
        p.settings.setValue("base", "https://app.vantoro.example");
        FakeClient client(kLocal);
        const auto reply = p.connect(&client, { { "key", "k" } });
        QVERIFY(p.dialogFactory.last());
        p.dialogFactory.last()->press(0);
        QCOMPARE(*reply, std::optional<QJsonObject>(kOk));
        // Approving the same origin a second time must not add it to the list twice.
        QCOMPARE(p.settings.value("approvedOrigins").toStringList(), QStringList { kLocal });
    }

    void declinedOrUnansweredIsNotAllowed_data()
    {
        QTest::addColumn<bool>("unanswered");
        QTest::newRow("Don't Allow") << false;
        QTest::newRow("left for 120 s") << true;
    }
    void declinedOrUnansweredIsNotAllowed()
    {
        QFETCH(bool, unanswered);
        Pairing p;
        FakeClient client(kLocal);
        const auto reply = p.connect(&client, { { "key", "k" } });
        if (unanswered)
            p.clock.advance(120);
        else
            p.dialogFactory.last()->press(1);
        // Silence for 120 s gives the same reply as pressing no, and neither leaves a key or an
        // approved origin behind.
        QCOMPARE(*reply, std::optional<QJsonObject>(failure("Not allowed on the computer.")));
        QVERIFY(!p.keyStored());
        QVERIFY(!p.settings.contains("approvedOrigins"));
    }

    void oneApprovalAtATime()
    {
        Pairing p;
        FakeClient first(kLocal);
        FakeClient second("http://app.localhost:3200");
        const auto firstReply = p.connect(&first, { { "key", "k1" } });
        // The second request is refused at once and not queued, even though it comes from another
        // origin. It opens no dialog, so last() below is still the first one's.
        const auto secondReply = p.connect(&second, { { "key", "k2" } });
        QCOMPARE(*secondReply, std::optional<QJsonObject>(failure("Waiting for you to answer on the computer.")));
        p.dialogFactory.last()->press(0);
        QCOMPARE(*firstReply, std::optional<QJsonObject>(kOk));
    }

    void aKeyThatCannotBeKept()
    {
        Pairing p;
        p.secrets.failWrites = true;
        p.settings.setValue("base", "https://app.vantoro.example");
        FakeClient client(kLocal);
        const auto reply = p.connect(&client, { { "key", "k" } });
        p.dialogFactory.last()->press(0);
        QCOMPARE(*reply, std::optional<QJsonObject>(failure("Could not keep the key in the keyring.")));
        // The base changes only together with the key. If it moved alone, the old key would be
        // paired with a new address. The approval itself is kept, since the user did say yes.
        QCOMPARE(p.store.base(), QStringLiteral("https://app.vantoro.example"));
        QCOMPARE(p.settings.value("approvedOrigins").toStringList(), QStringList { kLocal });
    }
};

VANTORO_TEST(PairingTest, QApplication)
#include "pairing_test.moc"
