/*
 * Converts Qt key, modifier and mouse-button values into the 16-bit codes the button's events
 * carry. The key code comes from platform::virtualKeyCode together with the keypad flag, so keypad
 * keys can map apart from main-row keys. Each mask sets one bit for each held modifier or button,
 * and any other flag adds nothing.
 */
#include "controls/button/keycodes.h"

#include "platform/virtualkeys.h"

#include <QKeyEvent>

namespace controls
{

qint16 virtualKeyCode(const QKeyEvent &event)
{
    return qint16(platform::virtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier)));
}

qint16 shiftMask(Qt::KeyboardModifiers modifiers)
{
    qint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

qint16 mouseButtonCode(Qt::MouseButton button)
{
    // Only one button is recognised at a time, and any other value, including no button, gives 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

qint16 mouseButtonsMask(Qt::MouseButtons buttons)
{
    qint16 mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

} // namespace controls
