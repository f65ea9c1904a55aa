/*
 * Looks up a spoken folder name in a fixed table, where several names may lead to the same folder.
 */
#include "sys/FolderNames.h"

#include <QHash>

namespace sys {

using platform::UserFolder;

std::optional<UserFolder> folderNamed(const QString& name)
{
    // Keys must be lower case, because the name is lowered before the lookup; a key with a capital
    // would never match.
    static const QHash<QString, UserFolder> folders {
        { QStringLiteral("downloads"), UserFolder::Downloads },
        { QStringLiteral("desktop"), UserFolder::Desktop },
        { QStringLiteral("documents"), UserFolder::Documents },
        { QStringLiteral("pictures"), UserFolder::Pictures },
        { QStringLiteral("photos"), UserFolder::Pictures },
        { QStringLiteral("movies"), UserFolder::Videos },
        { QStringLiteral("videos"), UserFolder::Videos },
        { QStringLiteral("music"), UserFolder::Music },
        { QStringLiteral("home"), UserFolder::Home },
        { QStringLiteral("applications"), UserFolder::Applications },
    };
    // The whole name has to match: "Photos" finds Pictures, "my photos" finds nothing.
    const auto found = folders.constFind(name.toLower());
    if (found == folders.cend())
        return std::nullopt;
    return *found;
}

} // namespace sys
