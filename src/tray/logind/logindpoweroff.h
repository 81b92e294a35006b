#pragma once
// Turning the machine off through systemd-logind on the system bus. Only the program itself links
// this library, and it refuses while TALLYMOOR_NO_POWER is set, so that nothing a test starts can
// turn the machine off.
#include "tray/traywindow.h"

namespace tray
{

class LogindPowerOff final : public PowerOff
{
public:
    // CanPowerOff: "yes" and "challenge" (the user will be asked to authenticate) allow it.
    Answer canPowerOff() override;
    // PowerOff, interactive: the session manager may ask for authentication. A shutdown that
    // another program blocks is refused, never overridden.
    Answer powerOff() override;
};

} // namespace tray
