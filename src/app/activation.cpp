#include "app/activation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace app
{

namespace
{

const char *const TrayBoxProperty = "tallymoorTrayBox";
const char *const BoxProperty = "tallymoorBox";

bool openedBy(const QWidget *candidate, const QWidget *window)
{
    for (const QWidget *w = candidate; w; w = w->parentWidget())
        if (w == window)
            return true;
    for (const QWindow *w = candidate->windowHandle(); w; w = w->transientParent())
        if (window->windowHandle() && w == window->windowHandle())
            return true;
    return false;
}

} // namespace

bool lostToAnotherProgramWindow(const QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    if (!window || !active || active == window || openedBy(active, window))
        return false;
    // A modal window shown above this one (a box without an owner, a window this one opened) is
    // this window's own: it gets the activation back when that closes. The tray's boxes are not.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal == active && modal != window)
        return modal->property(TrayBoxProperty).toBool();
    return true;
}

QEvent::Type comingUpEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void bringUp(QWidget &window)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && w->isModal()) {
            QEvent comingUp(comingUpEvent());
            QCoreApplication::sendEvent(w, &comingUp);
        }
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void markBox(QWidget &box)
{
    box.setProperty(BoxProperty, true);
}

bool isBoxOf(const QWidget *candidate, const QWidget *window)
{
    return candidate && window && candidate != window && candidate->property(BoxProperty).toBool() &&
           !candidate->property(TrayBoxProperty).toBool() && openedBy(candidate, window);
}

void markTrayBox(QWidget &box)
{
    box.setProperty(TrayBoxProperty, true);
}

} // namespace app
