/*
 * Works out from GNOME's input-source settings which XKB layout is in use and compiles it into the
 * character each key gives without modifiers. The settings are read anew for every question, while
 * the compiled table is kept and made again when the source differs or the last attempt gave
 * nothing. Without the settings schema settings_ stays null, and the public answers are empty.
 */
#include "platform/gnome/GnomeKeyboardLayout.h"

#include "platform/linux_desktop/KernelKeys.h"

#include <gio/gio.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace platform::gnome {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.input-sources";
// X keycodes are the kernel's numbers plus 8.
constexpr int kXkbOffset = 8;

// An a(ss) setting as pairs of strings.
QList<QStringList> pairs(GSettings* settings, const char* key)
{
    QList<QStringList> result;
    GVariant* value = g_settings_get_value(settings, key);
    if (!value)
        return result;
    // A value of another type gives an empty list, since the iteration below relies on this exact
    // format.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE("a(ss)"))) {
        GVariantIter iter;
        g_variant_iter_init(&iter, value);
        const char* type = nullptr;
        const char* id = nullptr;
        // "&s" lends pointers into value, so the strings are copied here, before value is
        // released.
        while (g_variant_iter_next(&iter, "(&s&s)", &type, &id))
            result.append({ QString::fromUtf8(type), QString::fromUtf8(id) });
    }
    g_variant_unref(value);
    return result;
}

std::optional<QList<QString>> charactersOf(const QString& source)
{
    // "de+nodeadkeys" gives layout "de" and variant "nodeadkeys"; "us" has no second part, and
    // value(1) then yields an empty string instead of failing.
    const QStringList parts = source.split(QLatin1Char('+'));
    const QByteArray layout = parts.value(0).toUtf8();
    const QByteArray variant = parts.value(1).toUtf8();
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
    if (!context)
        return std::nullopt;
    // The struct only points into layout and variant, so both byte arrays must live until the
    // keymap is compiled.
    const xkb_rule_names names { nullptr, nullptr, layout.constData(), variant.constData(), nullptr };
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS), &xkb_keymap_unref);
    if (!keymap)
        return std::nullopt;
    QList<QString> result;
    for (quint16 code = 0; code < 128; ++code) {
        QString typed;
        const std::optional<int> key = linux_desktop::kernelKey(code);
        const xkb_keysym_t* syms = nullptr;
        // Group 0 and level 0 mean the first layout with no modifier held. A key that gives no
        // symbol, or several at once, stays empty.
        if (key && xkb_keymap_key_get_syms_by_level(keymap.get(), xkb_keycode_t(*key + kXkbOffset), 0, 0, &syms) == 1) {
            char utf8[8] = {};
            // The returned length counts the closing null: "a" gives 2, and a symbol without text,
            // such as a dead key, gives 0.
            if (xkb_keysym_to_utf8(syms[0], utf8, sizeof utf8) > 1)
                typed = QString::fromUtf8(utf8);
        }
        // Appended for unmapped codes too, so that the index in the list equals the key code.
        result.append(typed);
    }
    return result;
}

} // namespace

std::optional<QString> currentXkbSource(const QList<QStringList>& sources, const QList<QStringList>& mostRecent)
{
    // The recent list goes first and the configured one is the fallback. With ("ibus", "x") before
    // ("xkb", "de") in the recent list, the result is "de".
    for (const QList<QStringList>* list : { &mostRecent, &sources }) {
        for (const QStringList& source : *list) {
            if (source.size() == 2 && source.first() == QLatin1String("xkb") && !source.last().isEmpty())
                return source.last();
        }
    }
    return std::nullopt;
}

GnomeKeyboardLayout::GnomeKeyboardLayout()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // GSettings aborts the program on an unknown schema or key, so both are looked up before
    // settings_ is made.
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema)
        return;
    if (g_settings_schema_has_key(schema, "sources") && g_settings_schema_has_key(schema, "mru-sources"))
        settings_ = g_settings_new_full(schema, nullptr, nullptr);
    // settings_ holds its own reference to the schema, so the one from the lookup can go.
    g_settings_schema_unref(schema);
}

GnomeKeyboardLayout::~GnomeKeyboardLayout()
{
    if (settings_)
        g_object_unref(settings_);
}

std::optional<QString> GnomeKeyboardLayout::source() const
{
    if (!settings_)
        return std::nullopt;
    // GNOME with no input source configured types with US English.
    const QList<QStringList> sources = pairs(settings_, "sources");
    if (sources.isEmpty())
        return QStringLiteral("us");
    return currentXkbSource(sources, pairs(settings_, "mru-sources"));
}

std::optional<QString> GnomeKeyboardLayout::identifier() const
{
    const std::optional<QString> current = source();
    if (!current)
        return std::nullopt;
    return QStringLiteral("xkb:") + *current;
}

std::optional<QList<QString>> GnomeKeyboardLayout::characters() const
{
    const std::optional<QString> current = source();
    if (!current)
        return std::nullopt;
    if (*current != compiledFor_ || !compiled_) {
        compiled_ = charactersOf(*current);
        compiledFor_ = *current;
    }
    return compiled_;
}

} // namespace platform::gnome
