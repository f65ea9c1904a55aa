#pragma once

#include "platform/Launcher.h"

#include <optional>

namespace agent {

// Finds an installed application from the name a person or the step service
// uses for it, in passes from the strictest to the loosest; the first hit wins.
class AppFinder {
public:
    explicit AppFinder(const platform::Launcher& launcher);

    std::optional<platform::InstalledApplication> findApp(const QString& name) const;
    // The search that catches what a name alone does not: a generic name
    // ("web browser"), a keyword or the program's file name, without regard to case.
    std::optional<platform::InstalledApplication> spotlightApp(const QString& name) const;

private:
    static std::optional<platform::InstalledApplication> search(
        const QList<platform::InstalledApplication>& installed, const QString& name);

    const platform::Launcher& launcher_;
};

} // namespace agent
