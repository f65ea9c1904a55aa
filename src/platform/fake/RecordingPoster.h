#pragma once

#include "core/Clock.h"
#include "platform/input/EventPoster.h"

#include <QStringList>

#include <functional>

namespace platform::fake {

// Writes every event as one line of a script, led by the milliseconds since
// the poster was made: "60 press left 1 10,20 [cmd]". Flags read [cmd+shift+opt+ctrl],
// [] for none; a press or release without brackets leaves the person's modifiers.
class RecordingPoster final : public EventPoster {
public:
    explicit RecordingPoster(const core::Clock& clock);

    void movePointer(QPointF to, ModifierFlags flags) override;
    void pressButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags) override;
    void releaseButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags) override;
    void dragPointer(QPointF to, ModifierFlags flags) override;
    void scroll(int verticalLines, int horizontalLines) override;
    void keyDown(quint16 code, ModifierFlags flags) override;
    void keyUp(quint16 code, ModifierFlags flags) override;
    void textDown(const QString& character, ModifierFlags flags) override;
    void textUp(const QString& character, ModifierFlags flags) override;
    void prepareText(const QString& text) override;
    void finishText() override;
    std::optional<quint64> keyTarget() override { return keyTargetIs(); }
    QCoro::Task<> settled() override
    {
        ++settles;
        co_return;
    }

    QStringList script;
    // Where keys go: one window unless a test moves the focus.
    std::function<std::optional<quint64>()> keyTargetIs = [] { return quint64(1); };
    int settles = 0;

private:
    void record(const QString& event);

    const core::Clock& clock_;
    double start_;
};

} // namespace platform::fake
