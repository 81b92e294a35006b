#pragma once
// Keeping NumLock switched on while the calculator's NumLock option is checked.

namespace app
{

// Set when the program pressed NumLock itself, so that the key handler can tell that press from
// the user's. EnsureNumLockOn switches the lock directly and presses no key, so it never sets it.
inline bool NumLockSynthesized = false;

enum class NumLockOutcome {
    OptionOff,    // the option is not checked: nothing was done
    NotAvailable, // no X11 keyboard to ask (Wayland, offscreen) or no NumLock modifier
    AlreadyOn,    // nothing to do
    SwitchedOn,   // the lock was switched on
    Failed,       // the X server refused
};

// EnsureNumLockOn: with the option checked and an X11 display, locks the NumLock modifier through
// Xkb when it is off. Elsewhere it does nothing.
NumLockOutcome EnsureNumLockOn(bool numLockOptionChecked);

} // namespace app
