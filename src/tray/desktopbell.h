#pragma once
// The desktop's bell, as the program's beeps sound.
#include "tray/traywindow.h"

#include <QApplication>

namespace tray
{

class DesktopBell final : public Bell
{
public:
    void beep() override { QApplication::beep(); }
};

} // namespace tray
