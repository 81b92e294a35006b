#pragma once
// The menu icons of the calculator window (44) and the tray window (9), as image list files made
// at build time from the icon theme (src/resources/iconstores/). Each window restores its image
// list from these when it loads.
#include <QByteArray>

namespace resources
{

// The calculator window's icon store: 44 icons of 16 x 16 by the menus' icon numbers.
QByteArray calculatorIconStore();
// The tray window's icon store: 9 icons of 16 x 16.
QByteArray trayIconStore();

} // namespace resources
