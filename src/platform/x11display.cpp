/*
 * Reaches the toolkit's X11 connection through its native interface, as an Xlib display and as an
 * XCB connection, and tells whether a window id falls in that connection's id range.
 */
#include "platform/x11display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform
{

Display *x11Display()
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

bool isProgramX11Window(unsigned long window)
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || window == 0)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // Clearing the id's bits under the mask leaves the base the server gave this connection: with
    // base 0x04000000 and mask 0x001fffff, window 0x04000123 gives 0x04000000, so true.
    return (window & ~quint32(setup->resource_id_mask)) == setup->resource_id_base;
#else
    Q_UNUSED(window);
    return false;
#endif
}

} // namespace platform
