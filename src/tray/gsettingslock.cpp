#include "tray/gsettingslock.h"

#include <gio/gio.h>

namespace tray
{

namespace
{
constexpr const char *kSchema = "org.gnome.desktop.lockdown";
constexpr const char *kKey = "user-administration-disabled";

// The settings object of the schema, or null when the schema or its key is not installed.
GSettings *openSettings()
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return nullptr;
    const bool hasKey = g_settings_schema_has_key(schema, kKey);
    g_settings_schema_unref(schema);
    return hasKey ? g_settings_new(kSchema) : nullptr;
}
} // namespace

bool GSettingsLock::available() const
{
    GSettings *settings = openSettings();
    if (!settings)
        return false;
    g_object_unref(settings);
    return true;
}

bool GSettingsLock::isSet() const
{
    GSettings *settings = openSettings();
    if (!settings)
        return false;
    const bool value = g_settings_get_boolean(settings, kKey);
    g_object_unref(settings);
    return value;
}

bool GSettingsLock::set()
{
    GSettings *settings = openSettings();
    if (!settings)
        return false;
    const bool ok = g_settings_set_boolean(settings, kKey, TRUE);
    g_settings_sync();
    g_object_unref(settings);
    return ok;
}

bool GSettingsLock::reset()
{
    GSettings *settings = openSettings();
    if (!settings)
        return false;
    const bool writable = g_settings_is_writable(settings, kKey);
    if (writable)
        g_settings_reset(settings, kKey);
    g_settings_sync();
    g_object_unref(settings);
    return writable;
}

} // namespace tray
