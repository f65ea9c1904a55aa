// The step service's answer as the engine reads it: the first byte picks the
// HTTP status (or none), the rest is the body. Every answer must become
// either a list of action objects or an error sentence for the person.
#include "CannedNetwork.h"
#include "FuzzQt.h"

#include "FakeShell.h"

#include "agent/AgentError.h"
#include "agent/ServiceStepClient.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeWorkspace.h"

#include <QJsonArray>

#include <cstdlib>

VANTORO_FUZZ_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static fuzz::CannedNetwork network;
    const fuzz::Canned canned { fuzz::statusFrom(data[0]), fuzz::bytes(data + 1, size - 1) };
    network.answer = [&canned](QNetworkAccessManager::Operation, const QNetworkRequest&) { return canned; };

    core::VirtualClock clock;
    FakeAccount account;
    platform::fake::FakeWorkspace workspace;
    agent::ServiceStepClient client(network, account, workspace, clock);

    bool finished = false;
    std::optional<QJsonArray> actions;
    std::optional<QString> error;
    auto ask = [&]() -> QCoro::Task<> {
        try {
            agent::StepRequest request;
            request.goal = QStringLiteral("fuzz");
            actions = co_await client.ask(std::move(request));
        } catch (const agent::AgentError& e) {
            error = e.message();
        }
        finished = true;
    };
    QCoro::Task<> asking = ask();
    // Retries pause on the clock between sends.
    fuzz::spin([&] {
        clock.runPending();
        return finished;
    });
    if (!finished || actions.has_value() == error.has_value())
        std::abort();
    if (actions) {
        for (const QJsonValue& action : *actions) {
            if (!action.isObject())
                std::abort();
        }
    } else if (error->isEmpty()) {
        std::abort();
    }
    return 0;
}
