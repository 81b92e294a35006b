#pragma once
// The menu icons of the calculator window (44) and the tray window (9), as image list files made
// at build time from the icon theme (src/resources/iconstores/). Each window restores its image
// list from these when it loads. Each store has a dense twin: the same icons, by the same numbers,
// drawn at 32 x 32 for screens of more than one device pixel per logical pixel.
#include <QByteArray>

namespace resources
{

// The calculator window's icon store: 44 icons of 16 x 16 by the menus' icon numbers.
QByteArray calculatorIconStore();
// The same 44 icons at 32 x 32.
QByteArray calculatorDenseIconStore();
// The tray window's icon store: 9 icons of 16 x 16.
QByteArray trayIconStore();
// The same 9 icons at 32 x 32.
QByteArray trayDenseIconStore();

} // namespace resources
