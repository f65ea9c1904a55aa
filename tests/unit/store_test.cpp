/*
 * Runs net::Store against a fake secret store and a settings file in a temporary directory, to pin
 * down when the key is looked up, remembered or asked for again, and which stored settings are
 * accepted. A test builds a Fixture, seeds the settings or the fake's items, calls the store, then
 * checks the answer and often the fake's lookup counters. Coroutine answers are unwrapped with
 * QCoro::waitFor. Where the fake holds its replies, the test must call release() before it looks
 * at the results.
 */
#include "TestRegistry.h"
#include "config/BuildConfig.h"
#include "net/Store.h"
#include "platform/fake/FakeSecretStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Members are built in this order and each later one needs an earlier one: the settings need the
// directory, the store needs the settings and the secrets. Destruction runs in reverse, so
// QSettings writes its pending changes before the directory is removed.
struct Fixture {
    QTemporaryDir dir;
    QSettings settings { dir.filePath("Vantoro.conf"), QSettings::IniFormat };
    platform::fake::FakeSecretStore secrets;
    net::Store store { settings, secrets, "workstation" };

    // Tests that seed the fake must use this name, since it is the one the store looks up; under
    // another name the key would count as missing.
    QString itemKey() const { return QString::fromUtf8(config::kBundleId) + "/agent-key"; }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row.
class StoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A miss is not remembered: two reads cost two finds, so a key added later can still be
    // noticed.
    void missingKeyIsAskedForAgain()
    {
        Fixture f;
        QVERIFY(!QCoro::waitFor(f.store.key()));
        QVERIFY(!QCoro::waitFor(f.store.key()));
        QCOMPARE(f.secrets.finds, 2);
        QVERIFY(!QCoro::waitFor(f.store.connected()));
        // A missing key and a refused one both read as no key; refused() tells them apart.
        QVERIFY(!f.store.refused());
    }

    // The first read costs one find and the second is answered from memory, so the counter stays
    // at 1.
    void foundKeyIsCached()
    {
        Fixture f;
        f.secrets.items.insert(f.itemKey(), "secret-1");
        QCOMPARE(QCoro::waitFor(f.store.key()), std::optional<QString>("secret-1"));
        QCOMPARE(QCoro::waitFor(f.store.key()), std::optional<QString>("secret-1"));
        QCOMPARE(f.secrets.finds, 1);
        QVERIFY(QCoro::waitFor(f.store.connected()));
        QCOMPARE(f.secrets.existsChecks, 0); // the cache answers
    }

    // A locked store refuses the read, and the refusal is remembered so that the second key()
    // costs no further find. The item still exists, which is enough for connected() to say yes.
    void refusedReadIsNotRepeatedButStillConnected()
    {
        Fixture f;
        f.secrets.items.insert(f.itemKey(), "secret-1");
        f.secrets.locked = true;
        QVERIFY(!QCoro::waitFor(f.store.key()));
        QVERIFY(f.store.refused());
        QVERIFY(!QCoro::waitFor(f.store.key()));
        QCOMPARE(f.secrets.finds, 1);
        QVERIFY(QCoro::waitFor(f.store.connected()));

        // A successful write clears the refusal and fills the cache: the next read returns
        // secret-2 while finds stays at 1.
        f.secrets.locked = false;
        QVERIFY(QCoro::waitFor(f.store.setKey("secret-2")));
        QVERIFY(!f.store.refused());
        QCOMPARE(QCoro::waitFor(f.store.key()), std::optional<QString>("secret-2"));
        QCOMPARE(f.secrets.finds, 1);
    }

    // Questions that overlap share one pending lookup per kind: 1000 connected() and 1000 key()
    // calls cost one existence check and one find.
    void oneLookupAnswersEveryoneWhoAsksMeanwhile()
    {
        Fixture f;
        f.secrets.items.insert(f.itemKey(), "secret-1");
        f.secrets.held = true;
        int connected = 0;
        int keys = 0;
        // A coroutine lambda keeps its captures in the closure object, not in the coroutine frame.
        // Both lambdas are therefore named locals that outlive the suspended tasks; a temporary
        // closure would leave them with dangling captures.
        auto askConnected = [&]() -> QCoro::Task<> {
            const bool yes = co_await f.store.connected();
            connected += yes ? 1 : 0;
        };
        auto askKey = [&]() -> QCoro::Task<> {
            const std::optional<QString> key = co_await f.store.key();
            keys += key == QStringLiteral("secret-1") ? 1 : 0;
        };
        std::vector<QCoro::Task<>> asking;
        // A QCoro task starts running when it is called, so after this loop 2000 coroutines are
        // already waiting for the held replies.
        for (int i = 0; i < 1000; ++i) {
            asking.push_back(askConnected());
            asking.push_back(askKey());
        }
        QCOMPARE(f.secrets.existsChecks, 1);
        QCOMPARE(f.secrets.finds, 1);
        f.secrets.release();
        QCOMPARE(connected, 1000);
        QCOMPARE(keys, 1000);
    }

    // Sharing ends with the answer. A "no" is not kept either, so the item added afterwards is
    // found by a second existence check.
    void aQuestionAfterTheAnswerAsksAgain()
    {
        Fixture f;
        f.secrets.held = true;
        bool answered = false;
        auto ask = [&]() -> QCoro::Task<> {
            const bool yes = co_await f.store.connected();
            // Becomes true only if the coroutine resumed and the answer was no, so one flag checks
            // both.
            answered = !yes;
        };
        QCoro::Task<> asking = ask();
        f.secrets.release();
        QVERIFY(answered);
        // With replies still held, the waitFor below would have nothing to finish it.
        f.secrets.held = false;
        f.secrets.items.insert(f.itemKey(), "secret-1");
        QVERIFY(QCoro::waitFor(f.store.connected()));
        QCOMPARE(f.secrets.existsChecks, 2);
    }

    // An item that exists but holds no text gives no key, yet sets refused(), unlike a missing
    // item.
    void emptySecretCountsAsRefused()
    {
        Fixture f;
        f.secrets.items.insert(f.itemKey(), "");
        QVERIFY(!QCoro::waitFor(f.store.key()));
        QVERIFY(f.store.refused());
    }

    // The key must not enter the cache when the write fails, or connected() would answer yes from
    // it.
    void failedWriteKeepsTheState()
    {
        Fixture f;
        f.secrets.failWrites = true;
        QVERIFY(!QCoro::waitFor(f.store.setKey("k")));
        QVERIFY(!QCoro::waitFor(f.store.connected()));
    }

    // The setting is read at the call and not only at construction: the same store sees the
    // address written in between.
    void baseDefaultsToTheConfiguredAddress()
    {
        Fixture f;
        QCOMPARE(f.store.base(), QString::fromUtf8(config::kDefaultBase));
        f.settings.setValue("base", "http://localhost:3200");
        QCOMPARE(f.store.base(), QStringLiteral("http://localhost:3200"));
    }

    // The stored setting comes first, then the address given to the constructor.
    void pairedBaseWinsOverTheUnpairedOne()
    {
        Fixture f;
        net::Store pointed(f.settings, f.secrets, "workstation", "http://localhost:3200");
        QCOMPARE(pointed.base(), QStringLiteral("http://localhost:3200"));
        f.settings.setValue("base", "https://app.vantoro.example");
        QCOMPARE(pointed.base(), QStringLiteral("https://app.vantoro.example"));
    }

    void deviceIdIsStable_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("none") << QVariant() << false;
        QTest::newRow("8 characters kept") << QVariant("abcdefgh") << true;
        QTest::newRow("7 characters replaced") << QVariant("abcdefg") << false;
        // As text this would be eight characters, long enough to keep, so the row shows that the
        // stored type counts too.
        QTest::newRow("not text replaced") << QVariant(12345678) << false;
    }
    void deviceIdIsStable()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, kept);
        Fixture f;
        if (stored.isValid())
            f.settings.setValue("deviceId", stored);
        const QString id = f.store.deviceId();
        if (kept) {
            QCOMPARE(id, stored.toString());
            return;
        }
        // A UUID without braces: 32 hexadecimal digits and 4 dashes.
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toLower());
        QVERIFY(!QUuid::fromString(id).isNull());
        // The new id is written back; without that, the next call would make a different one.
        QCOMPARE(f.settings.value("deviceId").toString(), id);
        QCOMPARE(f.store.deviceId(), id);
    }

    // Only a stored boolean counts. Anything else, such as "maybe", reads as reachable.
    void reachableDefaultsToTrue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("not a boolean") << QVariant("maybe") << true;
    }
    void reachableDefaultsToTrue()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, reachable);
        Fixture f;
        if (stored.isValid())
            f.settings.setValue("reachable", stored);
        QCOMPARE(f.store.reachable(), reachable);
        // The same after a round trip through the file.
        f.settings.sync();
        // An INI file holds text, so a boolean loaded from it may arrive as a string and must
        // still give the same result.
        QSettings reread(f.dir.filePath("Vantoro.conf"), QSettings::IniFormat);
        net::Store again(reread, f.secrets, "");
        QCOMPARE(again.reachable(), reachable);
    }

    void deviceName_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "workstation"
                               << "workstation";
        // An empty computer name falls back to a fixed one, so the device name is not blank.
        QTest::newRow("none") << ""
                              << "Mac";
        QTest::newRow("70 cut to 60") << QString(70, 'n') << QString(60, 'n');
    }
    void deviceName()
    {
        QFETCH(QString, computer);
        QFETCH(QString, name);
        Fixture f;
        QCOMPARE(net::Store(f.settings, f.secrets, computer).deviceName(), name);
    }

    // The rows accept https for the two given domains and their subdomains, and http only for
    // localhost, its subdomains and 127.0.0.1.
    void cleanBase_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("clean"); // null: refused
        QTest::newRow("product domain") << "https://app.vantoro.example"
                                        << "https://app.vantoro.example";
        QTest::newRow("bare domain") << "https://vantoro.example"
                                     << "https://vantoro.example";
        QTest::newRow("secondary domain") << "https://x.vantoro-app.example/path?q=1"
                                          << "https://x.vantoro-app.example/path?q=1";
        QTest::newRow("spaces and slashes") << "  https://app.vantoro.example//  \n"
                                            << "https://app.vantoro.example";
        // The host is compared without regard to case, but the result keeps the letters as typed.
        QTest::newRow("letters kept") << "HTTPS://App.Vantoro.Example"
                                      << "HTTPS://App.Vantoro.Example";
        // The text ends in the domain, but no dot comes before it, so it is not a subdomain.
        QTest::newRow("lookalike without a dot") << "https://evilvantoro.example" << QString();
        QTest::newRow("domain as a prefix") << "https://vantoro.example.attacker.test" << QString();
        QTest::newRow("https localhost") << "https://localhost" << QString();
        QTest::newRow("http product domain") << "http://app.vantoro.example" << QString();
        QTest::newRow("http localhost port") << "http://localhost:3200"
                                             << "http://localhost:3200";
        QTest::newRow("http loopback") << "http://127.0.0.1:3200/"
                                       << "http://127.0.0.1:3200";
        QTest::newRow("http sub.localhost port") << "http://app.localhost:3200"
                                                 << "http://app.localhost:3200";
        QTest::newRow("other scheme") << "ftp://localhost" << QString();
        QTest::newRow("no scheme") << "app.vantoro.example" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("garbage") << "http://exa mple.com" << QString();
    }
    void cleanBase()
    {
        QFETCH(QString, raw);
        QFETCH(QString, clean);
        const std::optional<QString> result = net::Store::cleanBase(raw, "vantoro.example", "vantoro-app.example");
        // isNull() and not isEmpty(), because the null string marks a refusal in the table.
        QCOMPARE(result.has_value(), !clean.isNull());
        if (result)
            QCOMPARE(*result, clean);
    }
};

VANTORO_TEST(StoreTest, QCoreApplication)
#include "store_test.moc"
