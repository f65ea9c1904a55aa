#include "net/Store.h"

#include "config/BuildConfig.h"
#include "core/Text.h"

#include <QUrl>
#include <QUuid>

namespace net {

namespace {

const QString kService = QString::fromUtf8(config::kBundleId);
const QString kAccount = QStringLiteral("agent-key");
const QString kBaseKey = QStringLiteral("base");
const QString kDeviceIdKey = QStringLiteral("deviceId");
const QString kReachableKey = QStringLiteral("reachable");

bool isOrUnder(const QString& host, const QString& domain)
{
    return !domain.isEmpty() && (host == domain || host.endsWith(QLatin1Char('.') + domain));
}

} // namespace

Store::Store(QSettings& settings, platform::SecretStore& secrets, const QString& computerName, QString unpairedBase)
    : settings_(settings)
    , secrets_(secrets)
    // Peers show this word for a nameless computer.
    , deviceName_(
          core::text::firstChars(computerName.isEmpty() ? QStringLiteral("Mac") : computerName, kLongestDeviceName))
    , unpairedBase_(std::move(unpairedBase))
{
}

QCoro::Task<std::optional<QString>> Store::key()
{
    // Copies: QCoro moves from a non-const lvalue handed to co_return.
    if (cachedKey_)
        co_return std::optional<QString>(*cachedKey_);
    if (refused_)
        co_return std::nullopt;
    const platform::SecretLookup lookup = co_await finding_.join([this] { return secrets_.find(kService, kAccount); });
    switch (lookup.status) {
    case platform::SecretLookup::Status::notFound:
        co_return std::nullopt;
    case platform::SecretLookup::Status::found:
        if (!lookup.secret.isEmpty()) {
            cachedKey_ = lookup.secret;
            co_return std::optional<QString>(lookup.secret);
        }
        break;
    case platform::SecretLookup::Status::failed:
        break;
    }
    // Do not ask the person again in this run.
    refused_ = true;
    co_return std::nullopt;
}

QCoro::Task<bool> Store::setKey(QString key)
{
    const bool stored = co_await secrets_.store(kService, kAccount, key);
    if (!stored)
        co_return false;
    cachedKey_ = key;
    refused_ = false;
    co_return true;
}

QCoro::Task<bool> Store::connected()
{
    if (cachedKey_)
        co_return true;
    const bool exists = co_await checking_.join([this] { return secrets_.exists(kService, kAccount); });
    co_return exists;
}

QString Store::base() const
{
    const QVariant stored = settings_.value(kBaseKey);
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    return unpairedBase_;
}

QString Store::deviceId()
{
    const QVariant stored = settings_.value(kDeviceIdKey);
    if (stored.typeId() == QMetaType::QString && core::text::length(stored.toString()) > 7)
        return stored.toString();
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    settings_.setValue(kDeviceIdKey, fresh);
    settings_.sync();
    return fresh;
}

bool Store::reachable() const
{
    const QVariant stored = settings_.value(kReachableKey);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // The INI file keeps booleans as text.
    if (stored.typeId() == QMetaType::QString && stored.toString() == QLatin1String("false"))
        return false;
    return true;
}

std::optional<QString> Store::cleanBase(const QString& raw)
{
    return cleanBase(raw, QString::fromUtf8(config::kPrimaryDomain), QString::fromUtf8(config::kSecondaryDomain));
}

std::optional<QString> Store::cleanBase(
    const QString& raw, const QString& primaryDomain, const QString& secondaryDomain)
{
    QString text = raw.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme().isEmpty())
        return std::nullopt;
    const QString host = url.host().toLower();
    const QString scheme = url.scheme().toLower();
    bool accepted = false;
    if (scheme == QLatin1String("https"))
        accepted = isOrUnder(host, primaryDomain.toLower()) || isOrUnder(host, secondaryDomain.toLower());
    else if (scheme == QLatin1String("http"))
        accepted = host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
            || host.endsWith(QLatin1String(".localhost"));
    if (!accepted)
        return std::nullopt;
    return text;
}

} // namespace net
