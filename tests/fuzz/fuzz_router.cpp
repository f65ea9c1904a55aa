// Client messages routed into the whole engine on the fake desktop. Each line
// of the input is one event, picked by its first byte: a message from the
// web app, from a local page without an origin, or from the relay; an answer
// of the step service (actions the engine then performs); or time passing
// with a press on an open dialog. Whatever comes, the engine ends its task
// when told to stop and holds nothing afterwards.
#include "FuzzQt.h"

#include "EngineRig.h"

#include "core/Json.h"

#include <QJsonArray>

#include <cstdlib>

VANTORO_FUZZ_QT

namespace {

void stepAnswer(EngineRig& rig, const QByteArray& line)
{
    const std::optional<QJsonObject> object = core::json::parseObject(line);
    if (!object)
        return;
    const QJsonValue actions = object->value(QStringLiteral("actions"));
    rig.stepClient.answer(actions.isArray() ? actions.toArray() : QJsonArray { *object });
}

void pressDialog(EngineRig& rig, quint8 choice)
{
    if (FakeModalDialog* dialog = rig.dialogFactory.last())
        dialog->press(choice % 3 == 2 ? -1 : choice % 3);
}

void settle(EngineRig& rig, double seconds)
{
    rig.clock.advance(seconds);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EngineRig rig(nullptr, false);
    // Nothing the input asks for may start a program on this machine.
    rig.platform.fakeLauncher.shell = QStringLiteral("/nonexistent/vantoro-fuzz-shell");
    FakeClient stranger;
    int remoteReplies = 0;
    const app::Router::Reply toRelay = [&remoteReplies](const QJsonObject&) { ++remoteReplies; };

    const QList<QByteArray> lines = fuzz::bytes(data, size).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const quint8 pick = quint8(line.at(0));
        const QByteArray rest = line.mid(1);
        const std::optional<QJsonObject> message = core::json::parseObject(rest);
        switch (pick % 5) {
        case 0:
            if (message)
                rig.router.handle(rig.webApp, *message);
            break;
        case 1:
            if (message)
                rig.router.handle(stranger, *message);
            break;
        case 2:
            if (message)
                rig.router.handleRemote(*message, toRelay);
            break;
        case 3:
            stepAnswer(rig, rest);
            break;
        default:
            pressDialog(rig, rest.isEmpty() ? 2 : quint8(rest.at(0)));
            settle(rig, pick % 61);
        }
        settle(rig, 1);
    }

    // Stop whatever runs; a step still asked for answers with nothing to do.
    rig.agent.stop();
    for (int round = 0; round < 100 && rig.agent.running(); ++round) {
        if (rig.stepClient.waiting())
            rig.stepClient.answer(QJsonArray());
        pressDialog(rig, 2);
        settle(rig, 30);
    }
    if (rig.agent.running())
        std::abort();
    rig.clock.runPending();
    fuzz::spin([] { return true; });
    return 0;
}
