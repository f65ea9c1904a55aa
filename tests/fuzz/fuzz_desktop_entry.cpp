// A desktop entry file as an application folder holds it: read as an
// application, its Exec line turned into a program and arguments, and
// matched against window classes.
#include "FuzzQt.h"

#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/linux_desktop/ExecLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

VANTORO_FUZZ_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::linux_desktop;
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.desktop"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::optional<DesktopEntry> entry = readDesktopEntry(path, QStringLiteral("fuzz.desktop"));
    if (!entry)
        return 0;
    if (entry->name.isEmpty())
        std::abort();
    const QStringList arguments = execArguments(*entry);
    if (!arguments.isEmpty() && arguments.first().isEmpty())
        std::abort();
    const QList<DesktopEntry> entries { *entry };
    const std::optional<DesktopEntry> byClass
        = entryForWindowClass(entries, entry->startupWmClass, QStringLiteral("fuzz"));
    if (!entry->startupWmClass.isEmpty() && !byClass)
        std::abort();
    return 0;
}
