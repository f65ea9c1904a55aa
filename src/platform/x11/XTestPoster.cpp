/*
 * Plays mouse, key and text input through the XTEST extension. Requests end in fake(), which drops
 * them when the extension did not answer or the connection is broken. Ordinary keys and modifiers
 * go through held_, which calls back into fake() and lets the destructor release what is still
 * down; characters get their keys from text_.
 */
#include "platform/x11/XTestPoster.h"

#include "platform/x11/KeyPositions.h"
#include "platform/x11/ScreenLayout.h"

#include <xcb/xtest.h>

namespace platform::x11 {

namespace {

quint8 buttonNumber(MouseButton button)
{
    switch (button) {
    case MouseButton::left:
        return 1;
    case MouseButton::middle:
        return 2;
    case MouseButton::right:
        return 3;
    }
    return 1;
}

// The wheel is buttons 4 (up), 5 (down), 6 (left) and 7 (right), one notch a press.
constexpr quint8 kWheelUp = 4;
constexpr quint8 kWheelDown = 5;
constexpr quint8 kWheelLeft = 6;
constexpr quint8 kWheelRight = 7;

} // namespace

// available_ stays false until the server has answered the version query, so nothing is sent
// before that.
XTestPoster::XTestPoster(XcbConnection& x)
    : x_(x)
    , available_(false)
    , text_(x)
    , held_([this](int key, bool down) { fake(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, quint8(key)); })
{
    // Asked first because xcb shuts down the whole connection when a request uses an extension the
    // server lacks.
    if (!x_.hasExtension(&xcb_test_id))
        return;
    const Reply<xcb_test_get_version_reply_t> version(
        xcb_test_get_version_reply(x_.get(), xcb_test_get_version(x_.get(), 2, 2), nullptr));
    available_ = version != nullptr;
}

// The members are still alive in this body, so releaseAll() can reach fake(). The connection must
// be open too; X11Platform destroys it after the poster.
XTestPoster::~XTestPoster()
{
    // Nothing stays held after us.
    held_.releaseAll();
    text_.restore();
}

// The detail is a button or a keycode; for motion, 0 means absolute coordinates. The position
// counts for motion alone, so clicks have to move the pointer first. Each event is flushed at
// once, as no reply is awaited that would push it out.
void XTestPoster::fake(quint8 type, quint8 detail, QPoint root)
{
    if (!available_ || x_.broken())
        return;
    xcb_test_fake_input(x_.get(), type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? x_.root() : XCB_NONE,
        qint16(root.x()), qint16(root.y()), 0);
    xcb_flush(x_.get());
}

void XTestPoster::moveTo(QPointF global)
{
    // The layout is read at each move, so a monitor arrangement changed in between is respected.
    fake(XCB_MOTION_NOTIFY, 0, ScreenLayout::read(x_).toRoot(global));
}

void XTestPoster::movePointer(QPointF to, ModifierFlags)
{
    moveTo(to);
}

void XTestPoster::holdForMouse(ModifierFlags flags)
{
    QList<int> wanted;
    for (const xcb_keycode_t key : keys::modifierKeycodes(flags))
        wanted.append(key);
    held_.holdForMouse(wanted);
}

// The modifiers go down and the pointer arrives before the press, because X reports a click with
// the state and place of that moment. Without flags the held modifiers stay as they are. The click
// count is not sent, as X button events carry none.
void XTestPoster::pressButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags> flags)
{
    if (flags)
        holdForMouse(*flags);
    moveTo(at);
    fake(XCB_BUTTON_PRESS, buttonNumber(button));
}

void XTestPoster::releaseButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags>)
{
    moveTo(at);
    fake(XCB_BUTTON_RELEASE, buttonNumber(button));
    // Comes after the button's release, so that event still carries the modifiers.
    held_.releaseMouse();
}

void XTestPoster::dragPointer(QPointF to, ModifierFlags flags)
{
    holdForMouse(flags);
    moveTo(to);
}

void XTestPoster::tapButton(quint8 button, int times)
{
    for (int i = 0; i < times; ++i) {
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
    }
}

// Positive means up and left. scroll(-3, 0) taps button 5 three times; the zero picks button 7 but
// taps it no times.
void XTestPoster::scroll(int verticalLines, int horizontalLines)
{
    tapButton(verticalLines > 0 ? kWheelUp : kWheelDown, qAbs(verticalLines));
    tapButton(horizontalLines > 0 ? kWheelLeft : kWheelRight, qAbs(horizontalLines));
}

// The flags of key events need no keys of their own: a combination presses
// its modifier keys as keys.
void XTestPoster::keyDown(quint16 code, ModifierFlags)
{
    // A code without an X keycode is skipped here and in keyUp() alike, so the two stay paired.
    if (const std::optional<xcb_keycode_t> key = keys::keycode(code))
        held_.down(*key);
}

void XTestPoster::keyUp(quint16 code, ModifierFlags)
{
    if (const std::optional<xcb_keycode_t> key = keys::keycode(code))
        held_.up(*key);
}

void XTestPoster::textKeyDown(char32_t codePoint)
{
    const std::optional<TextKey> key = text_.keyFor(codePoint);
    if (!key)
        return;
    // Shift has to be down before the character's key, or the unshifted character is typed;
    // textKeyUp() undoes the two in reverse.
    if (key->shift)
        held_.down(*keys::keycode(56));
    fake(XCB_KEY_PRESS, key->keycode);
}

void XTestPoster::textKeyUp(char32_t codePoint)
{
    // The key is looked up again, not remembered, so the lookup must give the same answer as at
    // the press, or another key is released.
    const std::optional<TextKey> key = text_.keyFor(codePoint);
    if (!key)
        return;
    fake(XCB_KEY_RELEASE, key->keycode);
    if (key->shift)
        held_.up(*keys::keycode(56));
}

void XTestPoster::textDown(const QString& character, ModifierFlags)
{
    // A character of several code points (a letter and its accent, a flag)
    // is typed one code point after another; the last stays down until textUp.
    const QList<uint> codePoints = character.toUcs4();
    // For an e followed by a combining accent: e down, e up, accent down; textUp() then lifts the
    // accent. An empty string presses nothing.
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        textKeyDown(codePoints.at(i));
        if (i + 1 < codePoints.size())
            textKeyUp(codePoints.at(i));
    }
}

void XTestPoster::textUp(const QString& character, ModifierFlags)
{
    const QList<uint> codePoints = character.toUcs4();
    if (!codePoints.isEmpty())
        textKeyUp(codePoints.last());
}

void XTestPoster::prepareText(const QString& text)
{
    text_.prepare(text);
}

void XTestPoster::finishText()
{
    text_.restore();
}

// The id of the window that would get keys now, or nothing when the server cannot be asked. Zero
// is an answer too: no focus at all, or a pointer over the bare root.
std::optional<quint64> XTestPoster::keyTarget()
{
    if (x_.broken())
        return std::nullopt;
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x_.get(), xcb_get_input_focus(x_.get()), nullptr));
    if (!focus)
        return std::nullopt;
    if (focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
        return focus->focus;
    // Without a focus window, keys follow the pointer to the window under it.
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x_.get(), xcb_query_pointer(x_.get(), x_.root()), nullptr));
    if (!pointer)
        return std::nullopt;
    // This is the root's direct child under the pointer, not the innermost window.
    return pointer->child;
}

} // namespace platform::x11
