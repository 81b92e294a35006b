#pragma once
// The desktop's lock of user administration through GSettings: the key "user-administration-disabled"
// of the schema "org.gnome.desktop.lockdown", where that schema is installed.
#include "tray/lockdown.h"

namespace tray
{

class GSettingsLock final : public DesktopLock
{
public:
    // The schema is looked up first: opening a schema that is not installed ends the process.
    bool available() const override;
    bool isSet() const override;
    // Each answers true only once the desktop's settings service has stored the change; a back end
    // that stores nothing (in memory only) answers false and writes nothing.
    void set(Stored stored) override;
    void reset(Stored stored) override;
};

} // namespace tray
