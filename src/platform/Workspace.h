#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// An application the person works with (one that shows in the task switcher).
struct RunningApplication {
    QString name;
    bool active = false;

    bool operator==(const RunningApplication&) const = default;
};

// The desktop around us: which application is in front, what opens web
// addresses, and the person's motion preference.
class Workspace : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString frontApplicationName() const = 0;
    // The person's applications, in the system's order.
    virtual QList<RunningApplication> runningApplications() const = 0;
    // The front application's identifier ("" when there is none or it has none).
    virtual QString frontApplicationId() const = 0;
    // Identifiers of the applications that can open the address.
    virtual QStringList applicationsOpening(const QUrl& address) const = 0;
    virtual bool reduceMotion() const = 0;
    virtual QImage genericApplicationIcon() const = 0;
    virtual QImage iconForFile(const QString& path) const = 0;

Q_SIGNALS:
    void frontApplicationChanged(const QString& applicationId);
    void reduceMotionChanged(bool reduce);
};

} // namespace platform
