#pragma once
// How the program's windows tell their own boxes and windows from the program's other windows
// and from other applications, and what activation changes mean to them: a window's own boxes
// and the windows it opened come and go without the user leaving it (no deactivation, and
// coming back from them is no activation); a window that closes "when it loses activation"
// closes only when another window of the program becomes active, a box of the tray window
// included; other applications never close it.
#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

namespace app
{

// The one rule: whether `candidate` is one of `window`'s own, a box or a window that `window`
// opened (its parent or its transient parent leads to `window`, directly or through another of
// its own). The tray window's boxes belong to no other window; another application (null) is no
// window of the program.
bool isOwnWindowOf(const QWidget *candidate, const QWidget *window);
// Whether one of `window`'s own boxes or windows is shown.
bool ownWindowShown(const QWidget *window);

// The one rule of belonging: makes `window` belong to `owner`'s window where the desktop groups
// windows (X11: transient for it), so that the window manager hides, minimises and restores the two
// together and keeps `window` above it. Told again at each showing of `window`, whose native window
// may be new by then (a switch of stay-on-top makes it again). Belonging is not being one of the
// owner's own: a modal tool window belongs to the calculator that waits on it, and yet the
// calculator is left when the tool window takes the activation.
void setOwner(QWidget &window, QWidget *owner);
// The window that `window` belongs to (setOwner, setOpener); null for none.
QWidget *ownerOf(const QWidget &window);

// Makes `window` one of `opener`'s own (`opener`'s window, when it is not one itself): it belongs
// to it, and the rule above counts it as `opener`'s.
void setOpener(QWidget &window, QWidget *opener);

// Asked when `window` has just been deactivated (QApplication::activeWindow() is then the window
// that took the activation, null for another application): whether it lost the activation to
// another window of the program, none of its own being shown.
bool lostToAnotherProgramWindow(const QWidget *window);

// Marks `box` as a box of the tray window, which has no window on screen to own it: shown, it is
// another window of the program, not a box of the window that was active.
void markTrayBox(QWidget &box);
bool isTrayBox(const QWidget *window);

// Where a window's activation came from: the window's first activation since it was made, the
// program's other windows (a tool or document window, the tray's menu and boxes), or another
// application, that is, the last place the activation was before it came back.
enum class ActivatedFrom { Load, ProgramWindow, OtherApplication };

// Turns the window system's activation changes of one window into the program's activation and
// deactivation: the activation going to one of the window's own boxes or windows and coming back
// from them is neither; the window is deactivated when the activation leaves it and its own for
// another window of the program or another application, and activated when it comes back.
class WindowActivation final : public QObject
{
public:
    WindowActivation(QWidget &window, std::function<void()> activate, std::function<void()> deactivate);
    // The window's WindowActivate and WindowDeactivate events.
    void windowEvent(QEvent::Type type);
    // Asked by the activation step: where the activation it carries out came from.
    ActivatedFrom cameFrom() const { return m_cameFrom; }
    // Whether one of the window's own boxes or windows holds the activation that the window gave it.
    bool ownWindowActive() const { return m_ownUp; }

private:
    void activeWindowChanged();
    // The activation left the window and its own for `active` (null: another application).
    void leaveFor(const QWidget *active);

    QWidget &m_window;
    std::function<void()> m_activate;
    std::function<void()> m_deactivate;
    bool m_ownUp = false; // one of the window's own holds the activation the window gave it
    bool m_away = false;  // deactivated, until the activation comes back
    ActivatedFrom m_cameFrom = ActivatedFrom::Load;
};

// The user brings `window` up (the tray icon, the hot key, a second start): its normal state, in
// front, active, and with it the modal windows it waits for, each back from the window manager's
// list, in front of the window it belongs to; the activation goes to the last of them, as the
// window system hands on the activation of a window that waits. The modal windows are told first
// (comingUpEvent): one that closes when it loses the activation closes instead, and ignores the
// event to say so; the window it gives the focus back to becomes active.
void bringUp(QWidget &window);
QEvent::Type comingUpEvent();

} // namespace app
