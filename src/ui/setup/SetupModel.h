#pragma once

#include "platform/Permissions.h"

#include <QObject>
#include <QStringList>

namespace ui {

// The permission states the setup window shows, with why each is missing.
class SetupModel : public QObject {
    Q_OBJECT
public:
    platform::AccessibilityAccess accessibility() const { return accessibility_; }
    platform::ScreenAccess screen() const { return screen_; }
    bool accessibilityGranted() const { return accessibility_ == platform::AccessibilityAccess::granted; }
    bool screenGranted() const { return screen_ == platform::ScreenAccess::granted; }
    bool bothGranted() const { return accessibilityGranted() && screenGranted(); }

    // Takes the latest answers; `changed` only when one differs.
    void read(const platform::Permissions& permissions);

    // Browsers that keep their pages from the host whatever is allowed.
    const QStringList& pageBlindBrowsers() const { return pageBlindBrowsers_; }
    void setPageBlindBrowsers(const QStringList& names);

Q_SIGNALS:
    void changed();

private:
    platform::AccessibilityAccess accessibility_ = platform::AccessibilityAccess::noBus;
    platform::ScreenAccess screen_ = platform::ScreenAccess::grabFails;
    QStringList pageBlindBrowsers_;
};

} // namespace ui
