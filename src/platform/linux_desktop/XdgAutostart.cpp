#include "platform/linux_desktop/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace platform::linux_desktop {

namespace {

// Exec quoting: inside double quotes, backslash escapes `"`, `` ` ``, `$` and
// itself; a literal percent sign is doubled.
QString quotedProgram(const QString& program)
{
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isFalse(const QString& value)
{
    return value.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

bool isTrue(const QString& value)
{
    return value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The keys of the [Desktop Entry] group; nothing when there is no such group.
std::optional<QHash<QString, QString>> mainGroup(const QByteArray& text)
{
    std::optional<QHash<QString, QString>> keys;
    bool inMain = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            if (inMain && !keys)
                keys.emplace();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inMain && equals > 0)
            keys->insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

XdgAutostart::XdgAutostart(QString configHome, QString program)
    : configHome_(std::move(configHome))
    , program_(std::move(program))
{
}

QString XdgAutostart::entryPath() const
{
    return QDir(configHome_).filePath(QStringLiteral("autostart/vantoro.desktop"));
}

QByteArray XdgAutostart::entryFor(const QString& program)
{
    // Exec line in desktop-entry syntax; a control character has no place there.
    QString line;
    for (const QChar c : quotedProgram(program))
        line += c.category() == QChar::Other_Control ? QLatin1Char(' ') : c;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Vantoro\n"
                          "Comment=Your AI clone's hands on this computer\n"
                          "Exec=%1\n"
                          "Icon=vantoro\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(line)
        .toUtf8();
}

bool XdgAutostart::enabled() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QHash<QString, QString>> keys = mainGroup(file.read(64 * 1024));
    if (!keys)
        return false;
    return !isTrue(keys->value(QStringLiteral("Hidden")))
        && !isFalse(keys->value(QStringLiteral("X-GNOME-Autostart-enabled")));
}

bool XdgAutostart::setEnabled(bool on)
{
    if (!on)
        return !QFile::exists(entryPath()) || QFile::remove(entryPath());
    if (!QDir().mkpath(QFileInfo(entryPath()).path()))
        return false;
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(entryFor(program_));
    return file.commit();
}

} // namespace platform::linux_desktop
