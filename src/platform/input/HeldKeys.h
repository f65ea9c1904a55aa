#pragma once

#include <QHash>
#include <QList>

#include <functional>

namespace platform {

// The keys a poster holds down on the host's behalf, by the backend's own key
// numbers. Counted: command and control may share one key, and a key pressed
// twice must come up once. Modifiers held for a mouse gesture come up with
// its button.
class HeldKeys {
public:
    using Post = std::function<void(int key, bool down)>;

    explicit HeldKeys(Post post);

    void down(int key);
    void up(int key);
    void holdForMouse(const QList<int>& keys);
    void releaseMouse();
    // Everything still held comes up, as when the poster goes.
    void releaseAll();

private:
    Post post_;
    QHash<int, int> down_;
    QList<int> forMouse_;
};

} // namespace platform
