#include "platform/x11display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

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

} // namespace platform
