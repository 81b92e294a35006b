#pragma once
// The program's own focus steps and key releases around its boxes, beside the own-window rule
// (app/activation.h). The window system moves the focus to a box and back, and hands a key's
// release to whichever window has the focus when it arrives; neither is the program's doing. So a
// window's GotFocus and LostFocus run when its code or its user moves the focus between its
// controls, not when a box, a menu or another application comes and goes; the code's SetFocus
// after a box runs them at once, whatever the window system does with the activation meanwhile;
// and a key release runs a window's handlers only when the key's press went to that window.
class QEvent;
class QObject;
class QWidget;

namespace app
{

// Whether a focus event of `watched` is one of its window's focus steps: true for a GotFocus or
// LostFocus, false for the focus leaving with the activation (a box, a menu, another application)
// and for it coming back to the control that had it (or to which the code moved it meanwhile).
// The first focus of a shown window is a step.
bool isFocusStep(const QObject *watched, const QEvent &event);

// The code's SetFocus: `control` gets its window's focus, and the control left runs its LostFocus
// and `control` its GotFocus now, also while the window is not active (the window system gives
// the focus back with the activation later, which is no step then).
void setFocus(QWidget &control);

// The window filters' part (app/windowfilter.h), for every event of `window`'s widgets before any
// handler of the window sees it: true when the event must reach none of them (a key release whose
// press went to another window, or to none of the program's).
bool dropsWindowEvent(const QWidget &window, const QObject *watched, const QEvent &event);

} // namespace app
