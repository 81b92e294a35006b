#pragma once
// The Tools items of the tray menu and the signal step of the tray's 200 ms tick. They are built in
// a higher layer (the tray utilities); main.cpp hands them to frmSysTray.

namespace app
{

class TrayTools
{
public:
    virtual ~TrayTools() = default;
    virtual void mnuAlarme_Click() = 0;
    virtual void mnuDesligar_Click() = 0;
    virtual void mnuProteger_Click() = 0;
    virtual void mnuAtalho_Click() = 0;
    // The tray tick's steps before the blinking: beeps and a due shutdown.
    virtual void tmrTray_Timer() = 0;
    // tmrTempo's tag is "1": an alarm or a shutdown warning keeps the icon blinking.
    virtual bool signalling() const = 0;
};

} // namespace app
