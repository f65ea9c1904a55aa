#pragma once

#include <QString>

namespace core::words {

// What a sentence for the person calls this computer: "computer" on Linux,
// "Mac" in a macOS build. Wire values and phrases for the step service never
// go through here.
QString computer();

// `sentence` with every "%computer" replaced by that word.
QString forPerson(QString sentence);

} // namespace core::words
