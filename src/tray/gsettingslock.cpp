#include "tray/gsettingslock.h"

#include "platform/dynamiclibrary.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <QMetaObject>
#include <QObject>
#include <cstring>
#include <optional>
#include <thread>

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
    decltype(&::g_settings_sync) sync;
    decltype(&::g_settings_get_user_value) get_user_value;
    decltype(&::g_settings_backend_get_default) backend_get_default;
    decltype(&::g_type_name_from_instance) type_name_from_instance;
    decltype(&::g_variant_get_boolean) variant_get_boolean;
    decltype(&::g_variant_unref) variant_unref;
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
            resolve(handle, "g_settings_reset", l.reset) && resolve(handle, "g_settings_sync", l.sync) &&
            resolve(handle, "g_settings_get_user_value", l.get_user_value) &&
            resolve(handle, "g_settings_backend_get_default", l.backend_get_default) &&
            resolve(handle, "g_type_name_from_instance", l.type_name_from_instance) &&
            resolve(handle, "g_variant_get_boolean", l.variant_get_boolean) &&
            resolve(handle, "g_variant_unref", l.variant_unref) &&
            resolve(handle, "g_object_unref", l.object_unref);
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

namespace
{
// A back end that keeps its values in the process (GSETTINGS_BACKEND=memory, or none at all)
// takes every write and stores nothing for the desktop.
bool storesNothing(const GioLibrary &g)
{
    GSettingsBackend *backend = g.backend_get_default();
    if (!backend)
        return true;
    const char *type = g.type_name_from_instance(reinterpret_cast<GTypeInstance *>(backend));
    const bool none = !type || std::strcmp(type, "GMemorySettingsBackend") == 0 ||
                      std::strcmp(type, "GNullSettingsBackend") == 0;
    g.object_unref(backend);
    return none;
}

// Whether the settings service stored the key as `lock` wants it: asked on a thread of its own,
// which waits for the service to answer every write of the process (the window does not wait), then
// reads what the service keeps. A write the service refused, or could not be asked for (no session
// bus), is taken back by the settings library, and reads as before.
void confirm(const GioLibrary &g, bool lock, DesktopLock::Stored stored)
{
    auto *context = new QObject; // on the asking thread, which hears the answer
    std::thread([&g, lock, context, stored = std::move(stored)]() mutable {
        GSettings *settings = g.settings_new(kSchema);
        g.sync();
        GVariant *user = g.get_user_value(settings, kKey);
        const bool ok = lock ? user && g.variant_get_boolean(user) : !user;
        if (user)
            g.variant_unref(user);
        g.object_unref(settings);
        QMetaObject::invokeMethod(
            context,
            [context, ok, stored = std::move(stored)] {
                context->deleteLater();
                stored(ok);
            },
            Qt::QueuedConnection);
    }).detach();
}

// Writes the key (set, or back to its default) and answers once the service stored it.
void change(bool lock, DesktopLock::Stored stored)
{
    const GioLibrary *g = gio();
    GSettings *settings = g ? openSettings(*g) : nullptr;
    if (!settings) {
        stored(false);
        return;
    }
    bool written = !storesNothing(*g) && g->is_writable(settings, kKey);
    if (written && lock)
        written = g->set_boolean(settings, kKey, TRUE);
    else if (written)
        g->reset(settings, kKey);
    g->object_unref(settings);
    if (!written) {
        stored(false);
        return;
    }
    confirm(*g, lock, std::move(stored));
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

// The settings service writes a change after the call returns; its answer comes back later.
void GSettingsLock::set(Stored stored)
{
    change(true, std::move(stored));
}

void GSettingsLock::reset(Stored stored)
{
    change(false, std::move(stored));
}

} // namespace tray
