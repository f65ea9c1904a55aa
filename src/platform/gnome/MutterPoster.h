#pragma once

#include "platform/gnome/MutterSession.h"
#include "platform/gnome/ShellFocus.h"
#include "platform/input/EventPoster.h"
#include "platform/input/HeldKeys.h"

namespace platform::gnome {

// Synthetic input through GNOME's remote-desktop session: the compositor
// treats the events as a virtual device's, so they reach whichever window
// would get them. As on X11, a modifier is a key held down, flags on a mouse
// event hold their keys until the button comes up, and a multiple click is
// left to the timing of the presses.
class MutterPoster final : public EventPoster {
public:
    MutterPoster(MutterSession& session, ShellFocus& focus);
    ~MutterPoster() override;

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
    // A Wayland client is not told where the focus is: the Shell tells.
    std::optional<quint64> keyTarget() override { return focus_.current(); }
    // Once Mutter has handled what was sent, the Shell is asked afresh.
    QCoro::Task<> settled() override;

private:
    MutterSession& session_;
    ShellFocus& focus_;
    // By the kernel's key numbers.
    HeldKeys held_;
};

} // namespace platform::gnome
