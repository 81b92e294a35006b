#include "platform/windowowner.h"

#include "platform/windowframe.h"
#include "platform/x11display.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace platform
{

void tellOwner(const QWidget &window, const QWidget &owner)
{
#if QT_CONFIG(xcb)
    Display *display = x11Display();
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
