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
    bool set() override;
    bool reset() override;
};

} // namespace tray
