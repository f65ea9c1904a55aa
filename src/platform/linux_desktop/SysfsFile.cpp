#include "platform/linux_desktop/SysfsFile.h"

#include <QFile>

namespace platform::linux_desktop {

namespace {

// Attributes are a page at most.
constexpr qint64 kLongestAttribute = 4096;

} // namespace

QString readSysfsText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(kLongestAttribute)).trimmed();
}

std::optional<qint64> readSysfsNumber(const QString& path)
{
    bool ok = false;
    const qint64 number = readSysfsText(path).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

bool writeSysfsText(const QString& path, const QString& text)
{
    QFile file(path);
    // Unbuffered, so the attribute's refusal comes back from this write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

} // namespace platform::linux_desktop
