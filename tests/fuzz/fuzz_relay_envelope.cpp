// The relay's inbox answer: the first byte picks the HTTP status (or none),
// the rest is the body of the first poll. Every object body of a 200 answer
// is handed on once, nothing else is, and each reply goes out through the
// outbox.
#include "CannedNetwork.h"
#include "FuzzQt.h"

#include "FakeShell.h"

#include "core/VirtualClock.h"
#include "net/Relay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

VANTORO_FUZZ_QT

namespace {

// The bodies a 200 answer carries, read as plainly as the service writes them.
int objectBodies(const fuzz::Canned& answer)
{
    if (answer.status != 200)
        return 0;
    int bodies = 0;
    const QJsonArray messages
        = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("messages")).toArray();
    for (const QJsonValue& message : messages)
        bodies += message.toObject().value(QStringLiteral("body")).isObject() ? 1 : 0;
    return bodies;
}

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
        if (handed != objectBodies(first) || relay.queued() != 0)
            std::abort();
    }
    // The relay is gone: its loops end at their next wake.
    clock.runPending();
    fuzz::spin([&] { return network.unfinished == 0; });
    return 0;
}
