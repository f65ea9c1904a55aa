/*
 * Fills the %computer placeholder with the word fixed in the build configuration; other text stays
 * as it is.
 */
#include "core/PersonWords.h"

#include "config/BuildConfig.h"

namespace core::words {

QString computer()
{
    return QString::fromUtf8(config::kComputerWord);
}

QString forPerson(QString sentence)
{
    return sentence.replace(QLatin1String("%computer"), computer());
}

} // namespace core::words
