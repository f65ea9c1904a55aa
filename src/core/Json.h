#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Typed reads of message fields. Optional inputs default instead of failing:
// missing or mistyped text reads as "", a boolean as false.
namespace core::json {

QString text(const QJsonObject& object, const QString& key, const QString& fallback = {});
std::optional<QString> optionalText(const QJsonObject& object, const QString& key);
bool flag(const QJsonObject& object, const QString& key, bool fallback = false);
std::optional<double> number(const QJsonObject& object, const QString& key);
// A number's whole part, kept inside the int range; nothing when it is no number.
std::optional<int> integer(const QJsonObject& object, const QString& key);
QJsonObject object(const QJsonObject& object, const QString& key);

// A JSON object from raw text, or nothing for anything else (garbage, arrays, scalars).
std::optional<QJsonObject> parseObject(const QByteArray& raw);

QByteArray serialize(const QJsonObject& object);

} // namespace core::json
