/*
 * Sorts a reply into yes or no by its opening words, in several languages. A reply can be neither,
 * so callers must handle that case.
 */
#include "agent/YesNo.h"

#include <QRegularExpression>

namespace agent {

namespace {

const QRegularExpression& yesPattern()
{
    // The closing \b demands a whole word, so "okra" is not "ok". With Unicode properties accented
    // letters count as part of a word too.
    static const QRegularExpression pattern(
        QStringLiteral("^(yes|yeah|yep|ok|okay|sure|go ahead|do it|send it|send|confirm|haan|ha|haa|avunu|sari|ji|"
                       "please do)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& noPattern()
{
    // "nothing" and "not sure" do not match: "no" must end there, and "not" counts only in "not
    // now".
    static const QRegularExpression pattern(
        QStringLiteral("^(no|nope|don't|do not|cancel|stop|leave it|not now|never mind|nahi|vaddu|venda)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

bool isYes(const QString& reply)
{
    return yesPattern().match(reply.trimmed()).hasMatch();
}

bool isNo(const QString& reply)
{
    return noPattern().match(reply.trimmed()).hasMatch();
}

} // namespace agent
