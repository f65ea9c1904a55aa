#pragma once

#include "platform/input/EventPoster.h"

#include <QPointF>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <variant>

namespace agent {

// One action of the step service's answer, read once from its JSON. Points are
// in the step picture's pixels; the performer maps them to the screen.

// left_click, double_click, triple_click, right_click, middle_click.
struct Click {
    QString name;
    platform::MouseButton button = platform::MouseButton::left;
    int count = 1;
    std::optional<QPointF> at; // none: where the pointer is
    platform::ModifierFlags modifiers = 0;
};

struct MouseMove {
    QPointF to;
    platform::ModifierFlags modifiers = 0;
};

// left_mouse_down, left_mouse_up.
struct MouseButton {
    bool down = true;
    std::optional<QPointF> at;
};

struct Drag {
    std::optional<QPointF> from; // none: where the pointer is
    QPointF to;
    platform::ModifierFlags modifiers = 0;
};

struct Scroll {
    std::optional<QPointF> at;
    QString direction; // lower case, as the service wrote it
    int amount = 3;
};

struct Type {
    QString text;
};

// key, hold_key.
struct Key {
    bool hold = false;
    QString combination;
    int holdMs = 30;
};

struct Wait {
    double seconds = 1;
};

struct Screenshot { };

struct CursorPosition { };

struct Zoom {
    std::array<double, 4> region {}; // x0, y0, x1, y1
};

struct OpenApp {
    QString name;
};

struct OpenUrl {
    QString text; // as the service wrote it
    QUrl address; // http or https
};

// A quick system control ("volume_up", "dark_mode", ...).
struct QuickCommand {
    QString action;
    std::optional<int> value;
    std::optional<QString> name;
};

// A one-line shell command, run once the person at this computer presses Run.
struct RunCommand {
    QString command;
    std::optional<QString> why;
};

struct Ask {
    QString question;
};

struct Confirm {
    QString question;
};

struct Done {
    QString summary;
    bool success = true;
};

// A kind, or a computer-use name, this host does not know; the service tries another way.
struct UnknownAction {
    QString kind; // the action's `do`
    QString name; // its `name`
};

// An action too malformed to try, with what the service hears back.
struct Refused {
    QString action;
    QString result;
};

using Action = std::variant<Click, MouseMove, MouseButton, Drag, Scroll, Type, Key, Wait, Screenshot, CursorPosition,
    Zoom, OpenApp, OpenUrl, QuickCommand, RunCommand, Ask, Confirm, Done, UnknownAction, Refused>;

} // namespace agent
