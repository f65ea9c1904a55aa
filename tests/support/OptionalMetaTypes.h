#pragma once

#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// Optional values in test data columns, declared once for all the test files
// that are compiled together.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QPointF>)
Q_DECLARE_METATYPE(std::optional<QRectF>)
