/*
 * Measures and cuts text at the grapheme boundaries Qt finds, and filters format characters one
 * code point at a time. The functions that cut share one helper, whose -1 means that the text fits
 * and can be returned whole.
 */
#include "core/Text.h"

#include <QTextBoundaryFinder>

namespace core::text {

namespace {

// Position (in UTF-16 units) after the first n graphemes, or -1 when the text
// has n or fewer.
qsizetype cutPosition(const QString& text, int n)
{
    if (n <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        // Ending exactly at the n-th boundary is still a fit: with n = 2, "abc" gives 2 but "ab"
        // gives -1.
        if (++count == n)
            return finder.position() < text.size() ? finder.position() : -1;
    }
    return -1;
}

} // namespace

int length(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at 0 and each step lands on the end of one character, so counting steps
    // counts characters; an empty text gives 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QStringList characters(const QString& text)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        pieces.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return pieces;
}

QString firstChars(const QString& text, int n)
{
    const qsizetype cut = cutPosition(text, n);
    return cut < 0 ? text : text.left(cut);
}

QString shorten(const QString& text, int n)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (cutPosition(flat, n) < 0)
        return flat;
    // The three dots come on top of the n - 1 characters: "abcdef" with n = 4 gives "abc...".
    return firstChars(flat, n - 1) + QStringLiteral("...");
}

QString cut(const QString& text, int n)
{
    // A grapheme is far shorter than this many UTF-16 units; the finder reads
    // every unit it is given, so it is given no more than could be kept.
    constexpr qsizetype kUnitsPerCharacterAtMost = 32;
    // One character more than n is allowed for, so an overlong text can still be noticed: n = 10
    // reads at most 352 units.
    const QString head = text.left(qsizetype(std::max(n, 0) + 1) * kUnitsPerCharacterAtMost);
    // A head shorter than the text means something was left out, so the text counts as too long
    // without a look at the rest.
    if (head.size() == text.size() && cutPosition(head, n) < 0)
        return text;
    return firstChars(head, n - 1) + QStringLiteral("…");
}

namespace {

template <typename Replace> QString replaceFormatting(const QString& text, Replace replace)
{
    QString result;
    result.reserve(text.size());
    // Whole code points are needed because a format character above U+FFFF is two units in UTF-16,
    // and neither half has its category.
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        if (QChar::category(char32_t(point)) == QChar::Other_Format)
            result += replace(point);
        else
            result += QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1);
    }
    return result;
}

} // namespace

QString withoutFormatting(const QString& text)
{
    return replaceFormatting(text, [](uint) { return QString(); });
}

QString withFormattingShown(const QString& text)
{
    return replaceFormatting(text, [](uint point) {
        // Short values are padded to four digits: 0xAD becomes <U+00AD>, and 0x200B becomes
        // <U+200B>.
        return QStringLiteral("<U+%1>").arg(QString::number(point, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    });
}

} // namespace core::text
