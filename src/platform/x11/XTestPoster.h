#pragma once

#include "platform/input/EventPoster.h"
#include "platform/input/HeldKeys.h"
#include "platform/x11/TextKeys.h"
#include "platform/x11/XcbConnection.h"

#include <QHash>
#include <QList>

namespace platform::x11 {

// Synthetic input through XTest: the server treats the events as if they
// came from the devices, so they reach whichever window would get them.
//
// X events carry no modifier flags and no click count: a modifier is a key
// held down, and two presses close together are a double click. So flags on
// a mouse event hold the modifier keys until the button comes up, and the
// click state is left to the timing of the presses.
class XTestPoster final : public EventPoster {
public:
    explicit XTestPoster(XcbConnection& x);
    ~XTestPoster() override;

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
    std::optional<quint64> keyTarget() override;
    // The server handles our requests in order: the focus query comes after them.
    QCoro::Task<> settled() override { co_return; }

private:
    void fake(quint8 type, quint8 detail, QPoint root = {});
    void moveTo(QPointF global);
    void holdForMouse(ModifierFlags flags);
    void tapButton(quint8 button, int times);
    void textKeyDown(char32_t codePoint);
    void textKeyUp(char32_t codePoint);

    XcbConnection& x_;
    bool available_;
    TextKeys text_;
    // By X keycode.
    HeldKeys held_;
};

} // namespace platform::x11
