#pragma once

#include <QtGlobal>

// A loopback port nothing listens on now; a server started soon after gets it.
quint16 freePort();
