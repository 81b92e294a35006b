#include "tray/gsettingslock.h"

#include "platform/dynamiclibrary.h"

#include <gio/gio.h>
#include <optional>

namespace tray
{

namespace
{
constexpr const char *kSchema = "org.gnome.desktop.lockdown";
constexpr const char *kKey = "user-administration-disabled";

// The GSettings functions, from the library opened when the lock is first used (a start that never
// touches it does not load it and its dependencies). The header's declarations give their types.
struct GioLibrary {
    decltype(&::g_settings_schema_source_get_default) schema_source_get_default;
    decltype(&::g_settings_schema_source_lookup) schema_source_lookup;
    decltype(&::g_settings_schema_has_key) schema_has_key;
    decltype(&::g_settings_schema_unref) schema_unref;
    decltype(&::g_settings_new) settings_new;
    decltype(&::g_settings_get_boolean) get_boolean;
    decltype(&::g_settings_set_boolean) set_boolean;
    decltype(&::g_settings_is_writable) is_writable;
    decltype(&::g_settings_reset) reset;
    decltype(&::g_object_unref) object_unref;
};

// Loaded once and never unloaded; null when the library or one of its functions is missing, which
// reads as a desktop without the schema.
const GioLibrary *gio()
{
    static const std::optional<GioLibrary> library = []() -> std::optional<GioLibrary> {
        void *handle = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        using platform::resolve;
        GioLibrary l{};
        const bool complete =
            resolve(handle, "g_settings_schema_source_get_default", l.schema_source_get_default) &&
            resolve(handle, "g_settings_schema_source_lookup", l.schema_source_lookup) &&
            resolve(handle, "g_settings_schema_has_key", l.schema_has_key) &&
            resolve(handle, "g_settings_schema_unref", l.schema_unref) &&
            resolve(handle, "g_settings_new", l.settings_new) &&
            resolve(handle, "g_settings_get_boolean", l.get_boolean) &&
            resolve(handle, "g_settings_set_boolean", l.set_boolean) &&
            resolve(handle, "g_settings_is_writable", l.is_writable) &&
            resolve(handle, "g_settings_reset", l.reset) && resolve(handle, "g_object_unref", l.object_unref);
        if (!complete)
            return std::nullopt;
        return l;
    }();
    return library ? &*library : nullptr;
}

// The settings object of the schema, or null when the schema or its key is not installed.
GSettings *openSettings(const GioLibrary &g)
{
    GSettingsSchemaSource *source = g.schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g.schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return nullptr;
    const bool hasKey = g.schema_has_key(schema, kKey);
    g.schema_unref(schema);
    return hasKey ? g.settings_new(kSchema) : nullptr;
}

// What `use` gives for the schema's settings object; false when the library, the schema or its
// key is missing.
template <typename Use> bool withSettings(Use use)
{
    const GioLibrary *g = gio();
    if (!g)
        return false;
    GSettings *settings = openSettings(*g);
    if (!settings)
        return false;
    const bool result = use(*g, settings);
    g->object_unref(settings);
    return result;
}
} // namespace

bool GSettingsLock::available() const
{
    return withSettings([](const GioLibrary &, GSettings *) { return true; });
}

bool GSettingsLock::isSet() const
{
    return withSettings([](const GioLibrary &g, GSettings *s) { return bool(g.get_boolean(s, kKey)); });
}

// The settings service writes a change after the call returns: waiting for it (g_settings_sync)
// would hold the window while that service is slow or stopped. What the call returns already says
// whether the key can be written; reads see the new value at once.
bool GSettingsLock::set()
{
    return withSettings([](const GioLibrary &g, GSettings *s) { return bool(g.set_boolean(s, kKey, TRUE)); });
}

bool GSettingsLock::reset()
{
    return withSettings([](const GioLibrary &g, GSettings *s) {
        const bool writable = g.is_writable(s, kKey);
        if (writable)
            g.reset(s, kKey);
        return writable;
    });
}

} // namespace tray
