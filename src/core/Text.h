#pragma once

#include <QString>
#include <QStringList>

// Every length the person or a peer sees counts user-perceived characters
// (grapheme clusters), never bytes or UTF-16 units.
namespace core::text {

int length(const QString& text);

// The text cut into its user-perceived characters, in order.
QStringList characters(const QString& text);

// The first n user-perceived characters, nothing added.
QString firstChars(const QString& text, int n);

// Line feeds become spaces; a text still longer than n keeps its first n - 1
// characters followed by "...".
QString shorten(const QString& text, int n);

// A text from outside kept to n characters: a longer one keeps its first
// n - 1 followed by "…", line feeds and all. Reads no more of a huge text
// than it keeps.
QString cut(const QString& text, int n);

// Invisible format characters (direction overrides and isolates, zero-width
// marks) let a text show something other than what it is: `withoutFormatting`
// drops them, `withFormattingShown` writes each as a visible <U+XXXX>.
QString withoutFormatting(const QString& text);
QString withFormattingShown(const QString& text);

} // namespace core::text
