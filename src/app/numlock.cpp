/*
 * Switches NumLock on through Xkb on an X11 display when the calculator's option asks for it, and
 * reports what happened as a NumLockOutcome.
 */
#include "app/numlock.h"

#include "platform/x11display.h"

#include <QGuiApplication>

// Xlib defines macros (Bool, None, Status, ...) that clash with Qt: it comes last.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace app
{

NumLockOutcome EnsureNumLockOn(bool numLockOptionChecked)
{
    if (!numLockOptionChecked)
        return NumLockOutcome::OptionOff;
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return NumLockOutcome::NotAvailable;
    Display *display = platform::x11Display();
    if (!display)
        return NumLockOutcome::NotAvailable;

    // The modifier bit that NumLock is mapped to; 0 means no modifier carries it on this keyboard.
    const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0)
        return NumLockOutcome::NotAvailable;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return NumLockOutcome::Failed;
    if (state.locked_mods & mask)
        return NumLockOutcome::AlreadyOn;
    if (!XkbLockModifiers(display, XkbUseCoreKbd, mask, mask))
        return NumLockOutcome::Failed;
    // Sends the lock request to the server now rather than at the next flush.
    XFlush(display);
    return NumLockOutcome::SwitchedOn;
}

} // namespace app
