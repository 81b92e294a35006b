#pragma once
// Key and mouse codes as the button's events carry them: virtual-key codes (32 Space, 37 to 40
// the arrows, 65 to 90 letters, 96 to 105 keypad digits, ...), the shift mask (1 Shift, 2 Ctrl,
// 4 Alt) and mouse button codes (1 left, 2 right, 4 middle).
#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace controls
{

// The virtual-key code of a key event; 0 for a key without one.
qint16 virtualKeyCode(const QKeyEvent &event);
qint16 shiftMask(Qt::KeyboardModifiers modifiers);
// 1, 2 or 4 for the left, right and middle button; 0 for any other.
qint16 mouseButtonCode(Qt::MouseButton button);
// The held buttons as a mask of those codes.
qint16 mouseButtonsMask(Qt::MouseButtons buttons);

} // namespace controls
