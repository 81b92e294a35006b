#pragma once
// Closing on loss of activation: a window that closes "when it loses activation" closes only when
// another window of the program becomes active, a box of the program's tray window included. Its
// own boxes, the windows it opened modally and other applications never close it.
#include <QEvent>

class QWidget;

namespace app
{

// Asked when `window` has just been deactivated (QApplication::activeWindow() is then the window
// that took the activation, null for another application): whether it lost the activation to
// another window of the program that it did not open.
bool lostToAnotherProgramWindow(const QWidget *window);

// Marks `box` as one of the program's boxes (a message or input box, a common dialog): it belongs
// to the window that shows it, whose activation it does not change.
void markBox(QWidget &box);
// Whether `candidate` is a box that `window` showed (directly, or from a box of its own).
bool isBoxOf(const QWidget *candidate, const QWidget *window);

// Marks `box` as a box of the tray window, which has no window on screen to own it: shown, it is
// another window of the program, not a box of the window that was active.
void markTrayBox(QWidget &box);

// The user brings `window` up (the hot key, a second start): its normal state, in front, active.
// The window system hands the activation of a window under a modal one on to the modal window, so
// the modal windows are told first (comingUpEvent): one that closes when it loses the activation
// closes, and the window it gives the focus back to becomes active.
void bringUp(QWidget &window);
QEvent::Type comingUpEvent();

} // namespace app
