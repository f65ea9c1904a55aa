/*
 * Checks how the agent key is kept in a real keyring, both directly through LibsecretStore and
 * through net::Store on top of it. Each case builds new store objects, so cached state does not
 * carry over, but the keyring item and the settings file do. That makes the order matter: the
 * second case writes the item that the later ones look for, and locking comes last because it
 * blocks reading. A counting wrapper between the two layers shows when net::Store answers from
 * memory. Log lines are collected from the start so that one case can search them for the key.
 */
#include "TestRegistry.h"
#include "config/BuildConfig.h"
#include "net/Store.h"
#include "platform/linux_desktop/LibsecretStore.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <libsecret/secret.h>

namespace {

const QString kService = QString::fromUtf8(config::kBundleId);
const QString kAccount = QStringLiteral("agent-key");
// The scan of files and log lines searches for this exact text, so it has to be a string that
// would not turn up there by chance.
const QString kKey = QStringLiteral("vk_live_7c1e9b2f-KEYRING-PROBE-51d0");

// Counts what reaches the real store.
class CountingStore final : public platform::SecretStore {
public:
    // Keeps a reference, so the wrapped store must outlive this one; the cases declare it first.
    explicit CountingStore(platform::SecretStore& inner)
        : inner_(inner)
    {
    }
    // Counted before the inner call, so lookups that fail or find nothing count too.
    QCoro::Task<platform::SecretLookup> find(QString service, QString account) override
    {
        ++finds;
        co_return co_await inner_.find(service, account);
    }
    QCoro::Task<bool> store(QString service, QString account, QString secret) override
    {
        co_return co_await inner_.store(service, account, secret);
    }
    // Counted apart from find(), so a test can tell a check for the item from a read of its
    // secret.
    QCoro::Task<bool> exists(QString service, QString account) override
    {
        ++existsChecks;
        co_return co_await inner_.exists(service, account);
    }
    int finds = 0;
    int existsChecks = 0;

private:
    platform::SecretStore& inner_;
};

// Returns true when at least one object was locked, and false when the service or the default
// collection cannot be had.
bool lockDefaultCollection()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service)
        return false;
    SecretCollection* collection
        = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    bool locked = false;
    if (collection) {
        // The list borrows the collection pointer. g_list_free() releases just the list's links,
        // so the collection needs its own unref.
        GList* objects = g_list_append(nullptr, collection);
        locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error) > 0;
        g_list_free(objects);
        g_object_unref(collection);
    }
    if (error)
        g_error_free(error);
    g_object_unref(service);
    return locked;
}

QStringList logLines;

// Takes the place of the earlier handler and passes nothing on, so messages logged after the
// install are kept here instead of being printed.
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& line)
{
    logLines.append(line);
}

} // namespace

class SecretKeyringTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("VANTORO_TEST_HOME"), "run through in_keyring.sh");
        // Installed before the first store is used, so that lines logged while the key is written
        // are kept as well.
        qInstallMessageHandler(keepLogLine);
    }

    // The cases run in order against one keyring: empty, filled, then locked.
    void noItemReadsAsNotFound()
    {
        platform::linux_desktop::LibsecretStore secrets;
        QCOMPARE(QCoro::waitFor(secrets.find(kService, kAccount)).status, platform::SecretLookup::Status::notFound);
        QVERIFY(!QCoro::waitFor(secrets.exists(kService, kAccount)));

        // The cases that build a net::Store open this same file, so settings written by one are
        // there for the next.
        QSettings settings(QDir(qEnvironmentVariable("HOME")).filePath("Vantoro.conf"), QSettings::IniFormat);
        CountingStore counting(secrets);
        net::Store store(settings, counting, "host");
        QVERIFY(!QCoro::waitFor(store.key()));
        QVERIFY(!QCoro::waitFor(store.key()));
        QCOMPARE(counting.finds, 2); // "not found" is asked again
        QVERIFY(!QCoro::waitFor(store.connected()));
        // A missing item is not a refusal; refused() becomes true in the locked case.
        QVERIFY(!store.refused());
    }

    void setKeyAddsThenUpdates()
    {
        platform::linux_desktop::LibsecretStore secrets;
        QSettings settings(QDir(qEnvironmentVariable("HOME")).filePath("Vantoro.conf"), QSettings::IniFormat);
        CountingStore counting(secrets);
        net::Store store(settings, counting, "host");
        QVERIFY(QCoro::waitFor(store.setKey(QStringLiteral("first-key"))));
        QCOMPARE(QCoro::waitFor(store.key()), std::optional<QString>("first-key"));
        QCOMPARE(counting.finds, 0); // the write filled the cache

        QVERIFY(QCoro::waitFor(store.setKey(kKey)));
        // Reads through the keyring store directly, past the cache of net::Store, so the value
        // must really have been written.
        const platform::SecretLookup lookup = QCoro::waitFor(secrets.find(kService, kAccount));
        QCOMPARE(lookup.status, platform::SecretLookup::Status::found);
        QCOMPARE(lookup.secret, kKey);

        GError* error = nullptr;
        GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
        // The table is created without copy or free functions and holds bare pointers, so this
        // byte array must live until the search is done.
        const QByteArray service = kService.toUtf8();
        g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>(service.constData()));
        g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("agent-key"));
        // SECRET_SEARCH_ALL matters here: without it the search returns at most one match, and a
        // duplicate item would go unnoticed.
        GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
        QCOMPARE(g_list_length(items), 1u); // updated, not added twice
        g_list_free_full(items, g_object_unref);
        g_hash_table_unref(attributes);
    }

    void noTimeLimitOutlivesItsCall()
    {
        platform::linux_desktop::LibsecretStore secrets;
        // Forty finished calls would leave a clear pile of timers if they were not cleaned up.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(QCoro::waitFor(secrets.find(kService, kAccount)).status, platform::SecretLookup::Status::found);
            QVERIFY(QCoro::waitFor(secrets.exists(kService, kAccount)));
        }
        // Retries with the event loop running, which gives timers queued for deletion the chance
        // to go.
        QTRY_COMPARE(secrets.findChildren<QTimer*>().size(), 0);
    }

    void connectedReadsNoSecret()
    {
        platform::linux_desktop::LibsecretStore secrets;
        QSettings settings(QDir(qEnvironmentVariable("HOME")).filePath("Vantoro.conf"), QSettings::IniFormat);
        CountingStore counting(secrets);
        net::Store store(settings, counting, "host");
        // A new store has nothing cached, so this answer has to come from the keyring: one
        // exists() check and no find().
        QVERIFY(QCoro::waitFor(store.connected()));
        QCOMPARE(counting.finds, 0);
        QCOMPARE(counting.existsChecks, 1);
    }

    void theKeyIsInNoFileAndNoLogLine()
    {
        const QByteArray needle = kKey.toUtf8();
        QDirIterator files(qEnvironmentVariable("VANTORO_TEST_HOME"), QDir::Files | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            // Files that cannot be opened are skipped and left out of the count, which is why the
            // count is checked afterwards.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++scanned;
            QVERIFY2(!file.readAll().contains(needle), qPrintable(file.fileName()));
        }
        QVERIFY(scanned > 0); // the keyring file at least
        // Covers the lines logged by the earlier cases too, so this case must run after the ones
        // that write and read the key.
        for (const QString& line : logLines)
            QVERIFY2(!line.contains(kKey), qPrintable(line));
    }

    void lockedKeyringRefusesOnceAndStaysConnected()
    {
        QVERIFY(lockDefaultCollection());
        platform::linux_desktop::LibsecretStore secrets(3000);
        QSettings settings(QDir(qEnvironmentVariable("HOME")).filePath("Vantoro.conf"), QSettings::IniFormat);
        CountingStore counting(secrets);
        net::Store store(settings, counting, "host");

        // Goes past the counter on purpose, so it is not part of the count checked below.
        QCOMPARE(QCoro::waitFor(secrets.find(kService, kAccount)).status, platform::SecretLookup::Status::failed);
        QVERIFY(!QCoro::waitFor(store.key()));
        QVERIFY(store.refused());
        QVERIFY(!QCoro::waitFor(store.key()));
        // The first key() asks and is refused; the second gives up without another lookup. This
        // differs from "not found", where two calls make two lookups.
        QCOMPARE(counting.finds, 1);
        QVERIFY(QCoro::waitFor(store.connected())); // the item is still there, just locked
    }
};

VANTORO_TEST(SecretKeyringTest, QCoreApplication)
#include "secret_keyring_test.moc"
