/*
 * Reads the desktop's animation switch once at construction, then mirrors it through a GSettings
 * signal, storing the inverse: animations on means reduce is false.
 */
#include "platform/linux_desktop/MotionPreference.h"

#include <gio/gio.h>

namespace platform::linux_desktop {

namespace {
constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "enable-animations";
} // namespace

MotionPreference::MotionPreference(QObject* parent)
    : QObject(parent)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    // GLib aborts the program on an unknown schema or key, so both are looked up before use.
    if (!schema)
        return;
    if (g_settings_schema_has_key(schema, kKey)) {
        settings_ = g_settings_new_full(schema, nullptr, nullptr);
        reduce_ = !g_settings_get_boolean(settings_, kKey);
        g_signal_connect(settings_, "changed::enable-animations", G_CALLBACK(&MotionPreference::onChanged), this);
    }
    // The settings object holds its own reference to the schema.
    g_settings_schema_unref(schema);
}

MotionPreference::~MotionPreference()
{
    if (settings_) {
        // Disconnecting comes first, so no later signal can reach a destroyed object.
        g_signal_handlers_disconnect_by_data(settings_, this);
        g_object_unref(settings_);
    }
}

void MotionPreference::onChanged(GSettings* settings, const char*, void* self)
{
    auto* preference = static_cast<MotionPreference*>(self);
    const bool reduce = !g_settings_get_boolean(settings, kKey);
    // Repeated notifications with the same value are not passed on.
    if (reduce == preference->reduce_)
        return;
    preference->reduce_ = reduce;
    Q_EMIT preference->changed(reduce);
}

} // namespace platform::linux_desktop
