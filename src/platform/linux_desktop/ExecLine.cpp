/*
 * Turns an entry's Exec text into an argument list in two passes. split cuts the line into words
 * and undoes the quoting, then execArguments copies quoted words as they are and sends the others
 * through expand, which may return no, one or two arguments. Splitting first means that a name or
 * path with spaces, once filled in, stays within one argument.
 */
#include "platform/linux_desktop/ExecLine.h"

namespace platform::linux_desktop {

namespace {

// Splits at unquoted spaces; inside double quotes a backslash escapes
// the next character. Each word remembers whether it was quoted, because
// field codes only stand for something outside quotes.
struct Word {
    QString text;
    bool quoted = false;
};

std::optional<QList<Word>> split(const QString& line)
{
    QList<Word> words;
    Word current;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                current.text += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current.text += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            // Set at the opening quote, so that "" still yields a word, an empty argument.
            inWord = true;
            // Marks the whole word, even when only part of it is in quotes.
            current.quoted = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // The exchange also resets the quoted flag, which must not carry over to the next
            // word.
            if (inWord)
                words.append(std::exchange(current, Word {}));
            inWord = false;
        } else {
            current.text += c;
            inWord = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inWord)
        words.append(current);
    return words;
}

// One unquoted word with its field codes: nothing, one word or two (%i).
QStringList expand(const QString& word, const DesktopEntry& entry)
{
    if (word == QLatin1String("%i"))
        return entry.icon.isEmpty() ? QStringList() : QStringList { QStringLiteral("--icon"), entry.icon };
    static const QStringList files { QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
        QStringLiteral("%U"), QStringLiteral("%d"), QStringLiteral("%D"), QStringLiteral("%n"), QStringLiteral("%N"),
        QStringLiteral("%v"), QStringLiteral("%m") };
    // As a whole word, a file code vanishes and leaves no empty argument behind.
    if (files.contains(word))
        return {};
    QString text;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A percent sign at the end of the word has no code after it and stays literal.
        if (word.at(i) != QLatin1Char('%') || i + 1 == word.size()) {
            text += word.at(i);
            continue;
        }
        // Codes not handled below add nothing: "--open=%f" becomes "--open=", while "100%%"
        // becomes "100%".
        const QChar code = word.at(++i);
        if (code == QLatin1Char('%'))
            text += QLatin1Char('%');
        else if (code == QLatin1Char('c'))
            text += entry.name;
        else if (code == QLatin1Char('k'))
            text += entry.path;
    }
    return { text };
}

} // namespace

QStringList execArguments(const DesktopEntry& entry)
{
    const std::optional<QList<Word>> words = split(entry.exec);
    if (!words)
        return {};
    QStringList arguments;
    for (const Word& word : *words) {
        if (word.quoted)
            arguments.append(word.text);
        else
            arguments.append(expand(word.text, entry));
    }
    // An empty first word, as from a line starting with "", names no program.
    if (!arguments.isEmpty() && arguments.first().isEmpty())
        return {};
    return arguments;
}

} // namespace platform::linux_desktop
