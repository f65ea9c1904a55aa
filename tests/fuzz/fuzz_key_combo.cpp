// Key combinations as the step service writes them ("cmd+shift+t"), parsed
// and pressed on a poster that counts what is held: a parse names a key, a
// character or modifiers, and a press lets go of everything it held.
#include "FuzzQt.h"

#include "core/VirtualClock.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/input/Input.h"

#include <QHash>

#include <cstdlib>

VANTORO_FUZZ_QT

namespace {

class HeldKeys final : public platform::EventPoster {
public:
    void movePointer(QPointF, platform::ModifierFlags) override { std::abort(); }
    void pressButton(platform::MouseButton, QPointF, int, std::optional<platform::ModifierFlags>) override
    {
        std::abort();
    }
    void releaseButton(platform::MouseButton, QPointF, int, std::optional<platform::ModifierFlags>) override
    {
        std::abort();
    }
    void dragPointer(QPointF, platform::ModifierFlags) override { std::abort(); }
    void scroll(int, int) override { std::abort(); }
    void keyDown(quint16 code, platform::ModifierFlags) override
    {
        if (code > 127)
            std::abort();
        ++keys[code];
    }
    void keyUp(quint16 code, platform::ModifierFlags) override
    {
        if (--keys[code] < 0)
            std::abort();
    }
    void textDown(const QString& character, platform::ModifierFlags) override
    {
        if (!preparing)
            std::abort();
        ++texts[character];
    }
    void textUp(const QString& character, platform::ModifierFlags) override
    {
        if (--texts[character] < 0)
            std::abort();
    }
    void prepareText(const QString&) override { ++preparing; }
    std::optional<quint64> keyTarget() override { return 1; }
    QCoro::Task<> settled() override { co_return; }
    void finishText() override
    {
        if (--preparing < 0)
            std::abort();
    }

    bool nothingHeld() const
    {
        for (int held : keys) {
            if (held != 0)
                return false;
        }
        for (int held : texts) {
            if (held != 0)
                return false;
        }
        return preparing == 0;
    }

    QHash<quint16, int> keys;
    QHash<QString, int> texts;
    int preparing = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    core::VirtualClock clock;
    HeldKeys poster;
    platform::fake::FakeKeyboardLayout layout;
    platform::Input input(clock, poster, layout, [](int lowest, int) { return lowest; });

    const std::optional<platform::Input::Combo> combo = input.parse(fuzz::text(data, size));
    if (!combo)
        return 0;
    if (!combo->code && !combo->char_ && combo->flags == 0)
        std::abort();
    QCoro::Task<bool> pressing = input.press(*combo, 30);
    clock.runPending();
    if (clock.pendingCount() != 0 || !poster.nothingHeld())
        std::abort();
    return 0;
}
