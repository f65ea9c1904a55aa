/*
 * Turns the poster's pointer, button, key and text calls into events on a shared MutterSession.
 * Modifiers and plain keys go through held_, whose callback sends them to that same session, so
 * they stay in order with the pointer events. Text bypasses held_ and goes out as keysyms. The
 * session must outlive the poster, because the destructor still sends key releases through it.
 */
#include "platform/gnome/MutterPoster.h"

#include "platform/linux_desktop/KernelKeys.h"

namespace platform::gnome {

namespace {

// The kernel's button numbers (linux/input-event-codes.h).
int kernelButton(MouseButton button)
{
    switch (button) {
    case MouseButton::left:
        return 0x110;
    case MouseButton::right:
        return 0x111;
    case MouseButton::middle:
        return 0x112;
    }
    return 0x110;
}

// The keysym that types a code point: Latin-1 as itself, the rest in the
// Unicode range.
quint32 keysymOf(char32_t codePoint)
{
    // For example, U+00E9 stays 0xE9, while U+20AC becomes 0x010020AC.
    return codePoint < 0x100 ? quint32(codePoint) : 0x01000000 + quint32(codePoint);
}

} // namespace

MutterPoster::MutterPoster(MutterSession& session, ShellFocus& focus)
    : session_(session)
    , focus_(focus)
    , held_([this](int key, bool down) { session_.key(key, down); })
{
}

MutterPoster::~MutterPoster()
{
    // Nothing stays held after us.
    held_.releaseAll();
}

void MutterPoster::movePointer(QPointF to, ModifierFlags)
{
    session_.pointerTo(to);
}

void MutterPoster::pressButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags> flags)
{
    // The modifiers must be down before the button is, or the press arrives as a plain click.
    // Without flags, whatever is held stays as it is.
    if (flags)
        held_.holdForMouse(linux_desktop::modifierKernelKeys(*flags));
    session_.pointerTo(at);
    session_.button(kernelButton(button), true);
}

void MutterPoster::releaseButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags>)
{
    session_.pointerTo(at);
    session_.button(kernelButton(button), false);
    // Comes after the button's release, so the modifiers are still down when the button comes up.
    held_.releaseMouse();
}

void MutterPoster::dragPointer(QPointF to, ModifierFlags flags)
{
    held_.holdForMouse(linux_desktop::modifierKernelKeys(flags));
    session_.pointerTo(to);
}

void MutterPoster::scroll(int verticalLines, int horizontalLines)
{
    // Ours are positive up and left; the compositor's notches down and right.
    session_.scroll(-verticalLines, -horizontalLines);
}

void MutterPoster::keyDown(quint16 code, ModifierFlags)
{
    // A code without a kernel key is dropped here and in keyUp, so neither half of the stroke is
    // sent.
    if (const std::optional<int> key = linux_desktop::kernelKey(code))
        held_.down(*key);
}

void MutterPoster::keyUp(quint16 code, ModifierFlags)
{
    if (const std::optional<int> key = linux_desktop::kernelKey(code))
        held_.up(*key);
}

void MutterPoster::textDown(const QString& character, ModifierFlags)
{
    for (const char32_t codePoint : character.toStdU32String())
        session_.keysym(keysymOf(codePoint), true);
}

void MutterPoster::textUp(const QString& character, ModifierFlags)
{
    const std::u32string codePoints = character.toStdU32String();
    // Released in the reverse of the order in which textDown pressed them.
    for (auto it = codePoints.crbegin(); it != codePoints.crend(); ++it)
        session_.keysym(keysymOf(*it), false);
}

void MutterPoster::prepareText(const QString&) { }

void MutterPoster::finishText() { }

QCoro::Task<> MutterPoster::settled()
{
    // The order matters: focus read before Mutter has handled the events could be the focus from
    // before them.
    co_await session_.flushed();
    co_await focus_.refresh();
}

} // namespace platform::gnome
