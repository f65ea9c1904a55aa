#pragma once

#include "platform/input/KeyboardLayout.h"

#include <QStringList>

#include <optional>

using GSettings = struct _GSettings;

namespace platform::gnome {

// The XKB layout GNOME types with now: the most recently used of the
// person's input sources ("us", "de+nodeadkeys"); nothing when none is an
// XKB layout.
std::optional<QString> currentXkbSource(const QList<QStringList>& sources, const QList<QStringList>& mostRecent);

// The person's keyboard layout on GNOME Wayland, where no client may read
// the compositor's keymap: GNOME's input-source settings, compiled by
// xkbcommon as the compositor compiles them.
class GnomeKeyboardLayout final : public KeyboardLayout {
public:
    GnomeKeyboardLayout();
    ~GnomeKeyboardLayout() override;
    GnomeKeyboardLayout(const GnomeKeyboardLayout&) = delete;
    GnomeKeyboardLayout& operator=(const GnomeKeyboardLayout&) = delete;

    std::optional<QString> identifier() const override;
    std::optional<QList<QString>> characters() const override;

private:
    std::optional<QString> source() const;

    GSettings* settings_ = nullptr;
    mutable QString compiledFor_;
    mutable std::optional<QList<QString>> compiled_;
};

} // namespace platform::gnome
