#pragma once
// Keeping NumLock switched on while the calculator's NumLock option is checked.

namespace app
{

enum class NumLockOutcome {
    OptionOff,    // the option is not checked: nothing was done
    NotAvailable, // no X11 keyboard to ask (Wayland, offscreen) or no NumLock modifier
    AlreadyOn,    // nothing to do
    SwitchedOn,   // the lock was switched on
    Failed,       // the X server refused
};

// EnsureNumLockOn: with the option checked and an X11 display, locks the NumLock modifier through
// Xkb when it is off. Elsewhere it does nothing. It presses no key, so the key handler never sees a
// NumLock press of the program's own (NumLockSynthesized stays False).
NumLockOutcome EnsureNumLockOn(bool numLockOptionChecked);

} // namespace app
