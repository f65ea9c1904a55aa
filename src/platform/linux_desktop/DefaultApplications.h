#pragma once

#include <QString>
#include <QStringList>

namespace platform::linux_desktop {

// The mimeapps.list files that say which application handles a type, most
// important first, as the XDG rules order them: the person's config, the
// system's config, then the application folders (each desktop's own list
// before the common one).
QStringList mimeAppsLists();

// The desktop-entry ids chosen as default for `mimeType` in those files, in
// order of preference; what is not installed is the caller's to skip.
QStringList defaultApplicationIds(const QString& mimeType, const QStringList& lists = mimeAppsLists());

} // namespace platform::linux_desktop
