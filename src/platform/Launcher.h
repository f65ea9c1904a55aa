#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace platform {

// An installed application as the person knows it.
struct InstalledApplication {
    QString name;
    QString location; // where it is installed (its file); how the desktop opens it
    QString genericName; // "Web Browser"
    QStringList keywords;
    QString executable; // the program's file name
};

// Opening things the way the desktop does: applications, web addresses and
// folders, and what is installed to open them.
class Launcher {
public:
    virtual ~Launcher() = default;

    // The installed applications, those of the person's own folder first.
    virtual QList<InstalledApplication> installed() const = 0;
    // Starts the application, or brings it to the front; false when it could not be started.
    virtual QCoro::Task<bool> open(InstalledApplication application) = 0;
    // Asks the desktop's own launcher for an application by name.
    virtual QCoro::Task<bool> openNamed(QString name) = 0;
    // A web address or a folder, with the application the person chose for it.
    virtual QCoro::Task<bool> openAddress(QUrl address) = 0;
    // The application that opens web pages, when one is set.
    virtual std::optional<InstalledApplication> defaultBrowser() const = 0;
    // The person's login shell, for commands they allowed.
    virtual QString loginShell() const = 0;
};

} // namespace platform
