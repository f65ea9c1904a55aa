/*
 * Turns nested presses of the same key into one down and one up event by counting holders. Keys
 * held for a mouse gesture are also listed apart, so that they can be let go together.
 */
#include "platform/input/HeldKeys.h"

namespace platform {

HeldKeys::HeldKeys(Post post)
    : post_(std::move(post))
{
}

void HeldKeys::down(int key)
{
    if (down_[key]++ == 0)
        post_(key, true);
}

void HeldKeys::up(int key)
{
    const auto found = down_.find(key);
    if (found == down_.end())
        return;
    // Another holder remains, so the key stays down.
    if (--*found > 0)
        return;
    down_.erase(found);
    post_(key, false);
}

void HeldKeys::holdForMouse(const QList<int>& keys)
{
    for (const int key : keys) {
        if (forMouse_.contains(key))
            continue;
        down(key);
        forMouse_.append(key);
    }
}

void HeldKeys::releaseMouse()
{
    for (auto it = forMouse_.crbegin(); it != forMouse_.crend(); ++it)
        up(*it);
    forMouse_.clear();
}

void HeldKeys::releaseAll()
{
    releaseMouse();
    // One release per key is enough, whatever its count.
    const QList<int> held = down_.keys();
    for (const int key : held)
        post_(key, false);
    down_.clear();
}

} // namespace platform
