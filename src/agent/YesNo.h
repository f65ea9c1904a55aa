#pragma once

#include <QString>

namespace agent {

// How a spoken or typed reply to a yes/no question reads. Both look only at
// the first words, ignoring case and surrounding white space.
bool isYes(const QString& reply);
bool isNo(const QString& reply);

} // namespace agent
