/*
 * Handles a page's request to connect: it checks the key and origin, asks the person in a dialog
 * where needed, then stores the key and the base address. Refusals come back as a JSON reply with
 * ok false and a message. The dialog suspends the coroutine, so a second request can arrive
 * meanwhile, and pairing_ keeps it from opening another dialog.
 */
#include "app/AccountPairing.h"

#include "core/PersonWords.h"

namespace app {

namespace {

const QString kApprovedOrigins = QStringLiteral("approvedOrigins");

QJsonObject answer(bool ok, const QString& error = {})
{
    QJsonObject reply { { QStringLiteral("ok"), ok } };
    if (!error.isEmpty())
        reply.insert(QStringLiteral("error"), error);
    return reply;
}

} // namespace

AccountPairing::AccountPairing(net::Store& store, QSettings& settings, agent::Dialogs& dialogs)
    : store_(store)
    , settings_(settings)
    , dialogs_(dialogs)
{
}

QCoro::Task<QJsonObject> AccountPairing::connect(net::Client* client, ConnectRequest request)
{
    const QString invalid = QStringLiteral("That key or address is not valid.");
    const std::optional<QString> origin = client ? client->origin() : std::nullopt;
    // A key that readConnect rejected arrives here as none, the same as a missing one.
    if (!request.key || !origin)
        co_return answer(false, invalid);

    // A page can pair this computer only with its own origin.
    const std::optional<QString> base = net::Store::cleanBase(request.base.value_or(*origin));
    if (!base || *base != *origin)
        co_return answer(false, invalid);

    const QStringList approved = settings_.value(kApprovedOrigins).toStringList();
    // Earlier approval is enough only while that origin is also the current base; going back to an
    // approved origin after using another asks again.
    if (!approved.contains(*base) || store_.base() != *base) {
        if (pairing_)
            co_return answer(
                false, core::words::forPerson(QStringLiteral("Waiting for you to answer on the %computer.")));
        pairing_ = true;
        agent::ConfirmRequest ask { QStringLiteral("Connect Vantoro at %1?").arg(*base),
            core::words::forPerson(
                QStringLiteral("It will be able to see your screen and use your %computer when you ask it to.")),
            std::nullopt, QStringLiteral("Connect"), QStringLiteral("Don't Allow"), true };
        const bool allowed = co_await dialogs_.confirm(ask);
        pairing_ = false;
        if (!allowed)
            co_return answer(false, core::words::forPerson(QStringLiteral("Not allowed on the %computer.")));
        QStringList updated = approved;
        // The origin may be listed already when the person was asked only because the base
        // differed.
        if (!updated.contains(*base))
            updated.append(*base);
        settings_.setValue(kApprovedOrigins, updated);
        settings_.sync();
    }

    // The key goes first, so when the keyring fails the base setting stays as it was.
    const bool stored = co_await store_.setKey(*request.key);
    if (!stored)
        co_return answer(false, QStringLiteral("Could not keep the key in the keyring."));
    settings_.setValue(QStringLiteral("base"), *base);
    settings_.sync();
    co_return answer(true);
}

} // namespace app
