#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// The desktop around us: which application is in front, what opens web
// addresses, and the person's motion preference.
class Workspace : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString frontApplicationName() const = 0;
    // The front application's identifier ("" when there is none or it has none).
    virtual QString frontApplicationId() const = 0;
    // Identifiers of the applications that can open the address.
    virtual QStringList applicationsOpening(const QUrl& address) const = 0;
    virtual bool reduceMotion() const = 0;
    virtual QImage genericApplicationIcon() const = 0;
    virtual QImage iconForFile(const QString& path) const = 0;

Q_SIGNALS:
    void frontApplicationChanged(const QString& applicationId);
};

} // namespace platform
