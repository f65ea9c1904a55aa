#pragma once

#include "agent/StepClient.h"
#include "core/Resumable.h"

#include <QJsonArray>
#include <QList>

#include <functional>

// A step service that answers from a script. When the script runs dry the
// request waits until the test gives the next answer, so a task never spins.
class FakeStepClient final : public agent::StepClient {
public:
    QCoro::Task<QJsonArray> ask(agent::StepRequest request) override;

    // Queues an answer; resumes a request that is waiting for one.
    void answer(const QJsonArray& actions);
    // The next request fails by calling this (it throws).
    void failNextWith(std::function<void()> thrower);

    bool waiting() const { return pending_.waiting(); }

    QList<agent::StepRequest> requests;

private:
    QList<QJsonArray> script_;
    std::function<void()> thrower_;
    core::Resumable<QJsonArray> pending_;
};
