/*
 * Finds a display name for the computer by scanning a machine-info text for its pretty name and
 * undoing the shell quoting, then falls back to the given host name or the system's.
 */
#include "platform/linux_desktop/MachineName.h"

#include <QFile>
#include <QHostInfo>

namespace platform::linux_desktop {

namespace {

// One shell word: quotes taken off, backslash escapes undone.
QString unquoted(const QString& value)
{
    // Quotes may open and close mid-word. Inside single quotes a backslash is literal; elsewhere
    // it yields the next character, so "Ann\"s" gives Ann"s. A final backslash is kept.
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            quote = c;
        } else if (!quote.isNull() && c == quote) {
            quote = QChar();
        } else if (c == QLatin1Char('\\') && quote != QLatin1Char('\'') && i + 1 < value.size()) {
            out += value.at(++i);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString prettyHostNameIn(const QByteArray& machineInfo)
{
    for (const QByteArray& raw : machineInfo.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // The first matching line decides, even if its value is empty. sizeof counts the closing
        // zero byte, hence the minus one: 17 - 1 = 16 characters are skipped.
        if (line.startsWith(QLatin1String("PRETTY_HOSTNAME=")))
            return unquoted(line.mid(int(sizeof("PRETTY_HOSTNAME=")) - 1)).trimmed();
    }
    return QString();
}

QString machineName(const QString& machineInfoPath, const QString& hostName)
{
    QFile file(machineInfoPath);
    if (file.open(QIODevice::ReadOnly)) {
        // The read is capped at 64 KiB.
        const QString pretty = prettyHostNameIn(file.read(64 * 1024));
        if (!pretty.isEmpty())
            return pretty;
    }
    return hostName.isEmpty() ? QHostInfo::localHostName() : hostName;
}

} // namespace platform::linux_desktop
