#pragma once

#include <QCoroTask>

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// A set of modifier masks (command 0x100000, shift 0x20000, option 0x80000,
// control 0x40000); a backend maps them onto its own modifiers.
using ModifierFlags = quint64;

enum class MouseButton { left, right, middle };

// What an operating system does for synthetic input: each call posts one event
// as if a person had used the devices. Points are global screen points (origin
// at the top-left of the main display, y downwards). Key codes name physical
// key positions in the US-layout numbering of `Input::codes`. An event that
// cannot be made is skipped without a word.
class EventPoster {
public:
    virtual ~EventPoster() = default;

    virtual void movePointer(QPointF to, ModifierFlags flags) = 0;
    // No flags: the modifiers stay as the person holds them. The click state
    // counts the presses of a multiple click (2 on the second of a double click).
    virtual void pressButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags) = 0;
    virtual void releaseButton(MouseButton button, QPointF at, int clickState, std::optional<ModifierFlags> flags) = 0;
    // Moves the pointer while the left button is down.
    virtual void dragPointer(QPointF to, ModifierFlags flags) = 0;
    // In lines: positive is up and left.
    virtual void scroll(int verticalLines, int horizontalLines) = 0;

    virtual void keyDown(quint16 code, ModifierFlags flags) = 0;
    virtual void keyUp(quint16 code, ModifierFlags flags) = 0;
    // One user-perceived character, typed whatever the layout and the held
    // modifiers would make of a key.
    virtual void textDown(const QString& character, ModifierFlags flags) = 0;
    virtual void textUp(const QString& character, ModifierFlags flags) = 0;

    // Bracket every run of text events: `prepareText` gets all the text that
    // may follow (line feeds, carriage returns and tabs among it are pressed
    // as keys instead), and `finishText` comes once afterwards, also when the
    // run stopped early. A backend that must rebind keys to type arbitrary
    // characters binds them once here and restores the keyboard once.
    virtual void prepareText(const QString& text) = 0;
    virtual void finishText() = 0;

    // The window that key events would reach now, so that typing can tell
    // when the person moved the focus elsewhere; nothing when it cannot be told.
    virtual std::optional<quint64> keyTarget() = 0;
    // Completes once the events sent so far have had their effect, so that
    // `keyTarget` tells where the next key goes (a click may have moved the
    // focus). Where events act before the query can be asked, at once.
    virtual QCoro::Task<> settled() = 0;
};

} // namespace platform
