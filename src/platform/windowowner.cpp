#include "platform/windowowner.h"

#include "platform/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace platform
{

void tellOwner(const QWidget &window, const QWidget &owner)
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    const Window own = nativeWindow(window);
    const Window ownerWindow = nativeWindow(owner);
    if (!display || own == 0 || ownerWindow == 0 || own == ownerWindow)
        return;
    // On the toolkit's own connection, after its map request. The manager takes the change in as
    // it manages the window: nothing here waits for it.
    XSetTransientForHint(display, own, ownerWindow);
    XFlush(display);
#else
    Q_UNUSED(window);
    Q_UNUSED(owner);
#endif
}

} // namespace platform
