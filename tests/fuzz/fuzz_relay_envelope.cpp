// The relay's inbox answer: the first byte picks the HTTP status (or none),
// the rest is the body of the first poll. Every message body handed on must
// be an object, at most one poll's worth of them, and each reply goes out
// through the outbox.
#include "CannedNetwork.h"
#include "FuzzQt.h"

#include "FakeShell.h"

#include "core/VirtualClock.h"
#include "net/Relay.h"

#include <cstdlib>

VANTORO_FUZZ_QT

namespace {

// The most bodies one poll may hand on.
constexpr int kMostPerPoll = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static fuzz::CannedNetwork network;
    const fuzz::Canned first { fuzz::statusFrom(data[0]), fuzz::bytes(data + 1, size - 1) };
    int polls = 0;
    int posts = 0;
    // Later polls are refused, which parks the relay on the clock.
    network.answer = [&](QNetworkAccessManager::Operation op, const QNetworkRequest&) {
        if (op == QNetworkAccessManager::PostOperation) {
            ++posts;
            return fuzz::Canned { 200, "{}" };
        }
        return ++polls == 1 ? first : fuzz::Canned { 401, {} };
    };

    core::VirtualClock clock;
    FakeAccount account;
    int handed = 0;
    {
        net::Relay relay(network, account, clock, [] { return true; });
        relay.onMessage = [&handed](const QJsonObject&, const net::Relay::Reply& reply) {
            ++handed;
            reply(QJsonObject { { QStringLiteral("type"), QStringLiteral("reply") } });
        };
        relay.start();
        fuzz::spin([&] {
            clock.runPending(1);
            return polls >= 2 && network.unfinished == 0 && relay.queued() == 0;
        });
        if (handed > kMostPerPoll || relay.queued() != 0)
            std::abort();
    }
    // The relay is gone: its loops end at their next wake.
    clock.runPending();
    fuzz::spin([&] { return network.unfinished == 0; });
    return 0;
}
