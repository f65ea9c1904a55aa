/*
 * Reads one field at a time and checks its JSON type before converting, so a missing key and a
 * wrong type end the same way: in the fallback or in nothing.
 */
#include "core/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJsonDocument>
#include <QJsonParseError>

namespace core::json {

QString text(const QJsonObject& object, const QString& key, const QString& fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool flag(const QJsonObject& object, const QString& key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

std::optional<double> number(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<int> integer(const QJsonObject& object, const QString& key)
{
    const std::optional<double> value = number(object, key);
    if (!value)
        return std::nullopt;
    // The clamp works on the double, because converting one outside the int range is undefined
    // behaviour: 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    return int(std::clamp(
        std::trunc(*value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QJsonObject object(const QJsonObject& object, const QString& key)
{
    // toObject gives an empty object for a missing key or another type, so nested reads need no
    // check in between.
    return object.value(key).toObject();
}

std::optional<QJsonObject> parseObject(const QByteArray& raw)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    // An array at the top level parses without error, so isObject is what turns it away.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray serialize(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace core::json
