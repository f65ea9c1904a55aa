// The service address a page pairs with, as the store cleans it. A cleaned
// address cleans to itself, and every request built on it goes to the host
// that was accepted, over a road that is safe for the key.
#include "FuzzQt.h"

#include "net/HttpExchange.h"
#include "net/Store.h"

#include <QUrl>

#include <cstdlib>

VANTORO_FUZZ_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QString> base = net::Store::cleanBase(fuzz::text(data, size));
    if (!base)
        return 0;
    if (net::Store::cleanBase(*base) != base)
        std::abort();
    const QString host = QUrl(*base, QUrl::StrictMode).host();
    for (const char* path : { "/api/agent/step", "/api/devices/inbox", "/api/devices/outbox" }) {
        const QUrl address(*base + QLatin1String(path), QUrl::StrictMode);
        if (!address.isValid() || address.host() != host || !net::safeForKey(address))
            std::abort();
    }
    return 0;
}
