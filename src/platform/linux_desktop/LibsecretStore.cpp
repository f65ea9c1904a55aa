#include "platform/linux_desktop/LibsecretStore.h"

#include "core/Resumable.h"

#include <QPointer>
#include <QTimer>

#include <libsecret/secret.h>

#include <memory>

namespace platform::linux_desktop {

namespace {

// Items are matched by these two attributes alone, whatever schema wrote them.
const SecretSchema kSchema = {
    "org.freedesktop.Secret.Generic",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
        { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
        { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
    },
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// One outstanding libsecret call. Whichever comes first, the library's
// callback or the time limit, delivers; the other finds it settled.
// libsecret reads the attributes and texts only after it has connected, so
// the call owns them until its callback has run.
template <typename Outcome> struct PendingCall {
    core::Resumable<Outcome> outcome;
    GCancellable* cancellable = g_cancellable_new();
    bool settled = false;
    QByteArray service;
    QByteArray account;
    QByteArray label;
    QByteArray secret;
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);

    PendingCall(const QString& serviceName, const QString& accountName)
        : service(serviceName.toUtf8())
        , account(accountName.toUtf8())
    {
        g_hash_table_insert(attributes, const_cast<char*>("service"), service.data());
        g_hash_table_insert(attributes, const_cast<char*>("account"), account.data());
    }
    ~PendingCall()
    {
        g_hash_table_unref(attributes);
        g_object_unref(cancellable);
        secret.fill('\0');
    }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    void settle(Outcome value)
    {
        if (settled)
            return;
        settled = true;
        // The limit ends with the call: no timer lingers for calls long answered.
        if (limit) {
            limit->stop();
            limit->deleteLater();
        }
        outcome.deliver(std::move(value));
    }

    QPointer<QTimer> limit;
};

template <typename Outcome> using CallHandle = std::shared_ptr<PendingCall<Outcome>>;

// Starts the limit, a timer of `owner`; returns the user data to hand to
// libsecret, which the callback takes back with `takeCall`.
template <typename Outcome>
gpointer armCall(QObject* owner, const CallHandle<Outcome>& call, int timeLimitMs, Outcome onTimeout)
{
    call->limit = new QTimer(owner);
    call->limit->setSingleShot(true);
    QObject::connect(call->limit, &QTimer::timeout, [weak = std::weak_ptr(call), onTimeout] {
        const CallHandle<Outcome> timedOut = weak.lock();
        if (!timedOut || timedOut->settled)
            return;
        g_cancellable_cancel(timedOut->cancellable);
        timedOut->settle(onTimeout);
    });
    call->limit->start(timeLimitMs);
    return new CallHandle<Outcome>(call);
}

template <typename Outcome> CallHandle<Outcome> takeCall(gpointer data)
{
    auto* holder = static_cast<CallHandle<Outcome>*>(data);
    CallHandle<Outcome> call = *holder;
    delete holder;
    return call;
}

SecretLookup lookupFrom(GList* items, GError* error)
{
    if (error) {
        g_error_free(error);
        return { SecretLookup::Status::failed, {} };
    }
    if (!items)
        return { SecretLookup::Status::notFound, {} };
    SecretLookup lookup { SecretLookup::Status::failed, {} };
    auto* item = static_cast<SecretItem*>(items->data);
    // A locked item means the store refused to open: that is not "no key".
    if (!secret_item_get_locked(item)) {
        if (SecretValue* value = secret_item_get_secret(item)) {
            if (const gchar* text = secret_value_get_text(value); text && *text)
                lookup = { SecretLookup::Status::found, QString::fromUtf8(text) };
            secret_value_unref(value);
        }
    }
    g_list_free_full(items, g_object_unref);
    return lookup;
}

} // namespace

LibsecretStore::LibsecretStore(int timeLimitMs)
    : timeLimitMs_(timeLimitMs)
{
}

QCoro::Task<SecretLookup> LibsecretStore::find(QString service, QString account)
{
    auto call = std::make_shared<PendingCall<SecretLookup>>(service, account);
    secret_service_search(
        nullptr, &kSchema, call->attributes, SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        call->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto pending = takeCall<SecretLookup>(data);
            GError* error = nullptr;
            GList* items = secret_service_search_finish(nullptr, result, &error);
            pending->settle(lookupFrom(items, error));
        },
        armCall(this, call, timeLimitMs_, SecretLookup { SecretLookup::Status::failed, {} }));
    co_return co_await call->outcome.wait();
}

QCoro::Task<bool> LibsecretStore::store(QString service, QString account, QString secret)
{
    auto call = std::make_shared<PendingCall<bool>>(service, account);
    call->secret = secret.toUtf8();
    call->label = QStringLiteral("%1 (%2)").arg(service, account).toUtf8();
    // Replaces an item with the same attributes, else adds one.
    secret_password_storev(
        &kSchema, call->attributes, SECRET_COLLECTION_DEFAULT, call->label.constData(), call->secret.constData(),
        call->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto pending = takeCall<bool>(data);
            GError* error = nullptr;
            const bool stored = secret_password_store_finish(result, &error);
            if (error)
                g_error_free(error);
            pending->settle(stored);
        },
        armCall(this, call, timeLimitMs_, false));
    co_return co_await call->outcome.wait();
}

QCoro::Task<bool> LibsecretStore::exists(QString service, QString account)
{
    auto call = std::make_shared<PendingCall<bool>>(service, account);
    // No unlock and no secrets: the answer comes from attributes alone.
    secret_service_search(
        nullptr, &kSchema, call->attributes, SECRET_SEARCH_NONE, call->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto pending = takeCall<bool>(data);
            GError* error = nullptr;
            GList* items = secret_service_search_finish(nullptr, result, &error);
            if (error)
                g_error_free(error);
            pending->settle(items != nullptr);
            g_list_free_full(items, g_object_unref);
        },
        armCall(this, call, timeLimitMs_, false));
    co_return co_await call->outcome.wait();
}

} // namespace platform::linux_desktop
