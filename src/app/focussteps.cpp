#include "app/focussteps.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace app
{

namespace
{

// The window that each key's last press went to. A key is known by its place on the keyboard (its
// scan code), so that its release is the same key whatever modifier changed meanwhile; by its key
// code where the platform gives no scan code.
QHash<quint64, QPointer<const QWidget>> &pressedIn()
{
    static QHash<quint64, QPointer<const QWidget>> windows;
    return windows;
}

quint64 keyOf(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return (quint64(1) << 32) | event.nativeScanCode();
    return quint64(uint(event.key()));
}

// For each window, the control its focus stays with while the window is away (a box, a menu or
// another application holds the activation): the control it left with, or the one the code moved
// it to meanwhile. The focus coming back to it with the activation is no step.
struct Kept {
    QPointer<const QWidget> window;
    QPointer<const QWidget> control;
};

QList<Kept> &keptControls()
{
    static QList<Kept> kept;
    return kept;
}

const QWidget *keptControl(const QWidget *window)
{
    for (const Kept &k : std::as_const(keptControls()))
        if (k.window == window)
            return k.control;
    return nullptr;
}

void keep(const QWidget *window, const QWidget *control)
{
    QList<Kept> &kept = keptControls();
    kept.removeIf([window](const Kept &k) { return !k.window || k.window == window; });
    kept.append(Kept{window, control});
}

Qt::FocusReason reasonOf(const QEvent &event)
{
    return static_cast<const QFocusEvent &>(event).reason();
}

} // namespace

bool isFocusStep(const QObject *watched, const QEvent &event)
{
    if (event.type() != QEvent::FocusIn && event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = reasonOf(event);
    if (reason == Qt::PopupFocusReason)
        return false;
    if (reason != Qt::ActiveWindowFocusReason)
        return true;
    if (event.type() == QEvent::FocusOut || !watched || !watched->isWidgetType())
        return false;
    const auto *control = static_cast<const QWidget *>(watched);
    return keptControl(control->window()) != control;
}

void setFocus(QWidget &control)
{
    QWidget *window = control.window();
    const QPointer<QWidget> left = window->focusWidget();
    const QPointer<QWidget> target = &control;
    control.setFocus(Qt::OtherFocusReason);
    // Where the window is active, the move itself ran the steps; where it is not, the window
    // system only noted the control for the window's coming back.
    if (!target || QApplication::focusWidget() == target || window->focusWidget() != target || left == target)
        return;
    keep(window, target);
    if (left) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(left, &out);
    }
    if (target && window->focusWidget() == target) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(target, &in);
    }
}

bool dropsWindowEvent(const QWidget &window, const QObject *watched, const QEvent &event)
{
    switch (event.type()) {
    case QEvent::FocusOut:
        if (reasonOf(event) == Qt::ActiveWindowFocusReason && watched && watched->isWidgetType())
            keep(&window, static_cast<const QWidget *>(watched));
        return false;
    case QEvent::KeyPress:
        if (event.spontaneous())
            pressedIn().insert(keyOf(static_cast<const QKeyEvent &>(event)), &window);
        return false;
    case QEvent::KeyRelease: {
        // The program's own key events (a mapped character, a menu bar's Alt) are its doing. A
        // release goes on to the parents when a control leaves it: the record stays for them, and
        // the key's next press replaces it.
        if (!event.spontaneous())
            return false;
        const auto pressed = pressedIn().constFind(keyOf(static_cast<const QKeyEvent &>(event)));
        return pressed == pressedIn().constEnd() || pressed.value() != &window;
    }
    default:
        return false;
    }
}

} // namespace app
