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
    return codePoint < 0x100 ? quint32(codePoint) : 0x01000000 + quint32(codePoint);
}

} // namespace

MutterPoster::MutterPoster(MutterSession& session)
    : session_(session)
{
}

MutterPoster::~MutterPoster()
{
    // Nothing stays held after us.
    releaseMouseModifiers();
    const QList<int> held = down_.keys();
    for (const int key : held)
        session_.key(key, false);
}

void MutterPoster::kernelKeyDown(int key)
{
    if (down_[key]++ == 0)
        session_.key(key, true);
}

void MutterPoster::kernelKeyUp(int key)
{
    const auto found = down_.find(key);
    if (found == down_.end())
        return;
    if (--*found > 0)
        return;
    down_.erase(found);
    session_.key(key, false);
}

void MutterPoster::holdForMouse(ModifierFlags flags)
{
    for (const int key : linux_desktop::modifierKernelKeys(flags)) {
        if (mouseModifiers_.contains(key))
            continue;
        kernelKeyDown(key);
        mouseModifiers_.append(key);
    }
}

void MutterPoster::releaseMouseModifiers()
{
    for (auto it = mouseModifiers_.crbegin(); it != mouseModifiers_.crend(); ++it)
        kernelKeyUp(*it);
    mouseModifiers_.clear();
}

void MutterPoster::movePointer(QPointF to, ModifierFlags)
{
    session_.pointerTo(to);
}

void MutterPoster::pressButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags> flags)
{
    if (flags)
        holdForMouse(*flags);
    session_.pointerTo(at);
    session_.button(kernelButton(button), true);
}

void MutterPoster::releaseButton(MouseButton button, QPointF at, int, std::optional<ModifierFlags>)
{
    session_.pointerTo(at);
    session_.button(kernelButton(button), false);
    releaseMouseModifiers();
}

void MutterPoster::dragPointer(QPointF to, ModifierFlags)
{
    session_.pointerTo(to);
}

void MutterPoster::scroll(int verticalLines, int horizontalLines)
{
    // Ours are positive up and left; the compositor's notches down and right.
    session_.scroll(-verticalLines, -horizontalLines);
}

void MutterPoster::keyDown(quint16 code, ModifierFlags)
{
    if (const std::optional<int> key = linux_desktop::kernelKey(code))
        kernelKeyDown(*key);
}

void MutterPoster::keyUp(quint16 code, ModifierFlags)
{
    if (const std::optional<int> key = linux_desktop::kernelKey(code))
        kernelKeyUp(*key);
}

void MutterPoster::textDown(const QString& character, ModifierFlags)
{
    for (const char32_t codePoint : character.toStdU32String())
        session_.keysym(keysymOf(codePoint), true);
}

void MutterPoster::textUp(const QString& character, ModifierFlags)
{
    const std::u32string codePoints = character.toStdU32String();
    for (auto it = codePoints.crbegin(); it != codePoints.crend(); ++it)
        session_.keysym(keysymOf(*it), false);
}

void MutterPoster::prepareText(const QString&) { }

void MutterPoster::finishText() { }

} // namespace platform::gnome
