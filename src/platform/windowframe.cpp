#include "platform/windowframe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>
#endif

namespace platform
{

namespace
{

std::optional<QMargins> lastTold;

// Elsewhere the toolkit's own frame, once the window has its native window.
std::optional<QMargins> toolkitFrame(const QWidget &window)
{
    if (const QWindow *handle = window.windowHandle(); handle && handle->handle())
        return handle->frameMargins();
    return std::nullopt;
}

#if QT_CONFIG(xcb)
Display *x11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// A property of 32-bit items; empty when the window has none of that type.
QList<unsigned long> property(Display *display, Window window, const char *name, Atom type, long items)
{
    QList<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, items, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32) {
        const auto *items32 = reinterpret_cast<const unsigned long *>(data);
        values = QList<unsigned long>(items32, items32 + count);
    }
    if (data)
        XFree(data);
    return values;
}

// The manager manages a window from its mapping until it is withdrawn (hidden, or its native
// window made again). A withdrawn window keeps the frame the manager last told it, or an empty one
// that it tells on letting the window go: neither is the frame it will draw.
bool managed(Display *display, Window window)
{
    return !property(display, window, "WM_STATE", XInternAtom(display, "WM_STATE", False), 2).isEmpty();
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> toldExtents(Display *display, Window window)
{
    const QList<unsigned long> v = property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4)
        return std::nullopt;
    return lastTold = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A bare window in place of `window`, which has no native window yet. A window of a fixed size gets
// no resize handle from some managers: the stand-in tells the same size limits.
Window standIn(Display *display, const QWidget &window)
{
    const Window bare = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    if (window.minimumSize() == window.maximumSize()) {
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = std::max(1, window.minimumWidth());
        hints.min_height = hints.max_height = std::max(1, window.minimumHeight());
        XSetWMNormalHints(display, bare, &hints);
    }
    return bare;
}

bool windowManagerRuns(Display *display)
{
    return !property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).isEmpty();
}

bool windowManagerOffers(Display *display, const char *name)
{
    const unsigned long wanted = XInternAtom(display, name, False);
    return property(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM, 4096).contains(wanted);
}
#endif

} // namespace

unsigned long nativeWindow(const QWidget &window)
{
    // The widget keeps the id of the native window it was given first; its toolkit window knows
    // the one it has now, also after the platform made it again (on a switch of stay-on-top).
    const QWindow *handle = window.windowHandle();
    return handle && handle->handle() ? static_cast<unsigned long>(handle->winId()) : 0;
}

std::optional<QMargins> drawnFrame(const QWidget &window)
{
#if QT_CONFIG(xcb)
    Display *display = x11Display();
    if (!display)
        return toolkitFrame(window);
    const Window own = nativeWindow(window);
    if (own == 0 || !managed(display, own))
        return std::nullopt;
    return toldExtents(display, own);
#else
    return toolkitFrame(window);
#endif
}

std::optional<QMargins> askFrameExtents(QWidget &window, int waitMs)
{
#if QT_CONFIG(xcb)
    Display *display = x11Display();
    if (!display)
        return toolkitFrame(window);
    if (const auto drawn = drawnFrame(window))
        return drawn;
    if (!windowManagerRuns(display))
        return QMargins();
    if (!windowManagerOffers(display, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    // A bare window of the same kind stands in for the window: one not created yet is not created
    // here (its flags may still change, and a native window made again confuses the manager), and
    // the window's own may hold the frame the manager cleared when it let an earlier native window
    // go, or be in the middle of being framed: nothing of it is touched while the manager works.
    const Window asked = standIn(display, window);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = asked;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    // The manager answers at once, as a property of the window; the wait is bounded for one that
    // is busy, and the watch corrects the frame when it comes later.
    std::optional<QMargins> told;
    QElapsedTimer waited;
    waited.start();
    while (!told && waited.elapsed() < waitMs) {
        QThread::msleep(2);
        told = toldExtents(display, asked);
    }
    XDestroyWindow(display, asked);
    XFlush(display);
    return told;
#else
    Q_UNUSED(waitMs);
    return toolkitFrame(window);
#endif
}

std::optional<QMargins> lastFrameExtents()
{
    return lastTold;
}

namespace
{
void centreIn(QWidget &window, const QRect &area, const QMargins &frame)
{
    const QSize fitting = window.size().grownBy(frame).boundedTo(area.size()).shrunkBy(frame);
    if (fitting != window.size())
        window.resize(fitting);
    QRect outer(QPoint(), window.size().grownBy(frame));
    outer.moveCenter(area.center());
    moveFrameTo(window, {std::max(outer.left(), area.left()), std::max(outer.top(), area.top())}, frame);
}
} // namespace

void centreOnScreen(QWidget &window, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const std::optional<QMargins> frame = askFrameExtents(window, FrameAnswerWaitMs);
    centreIn(window, area, frame.value_or(QMargins()));
    if (frame)
        return;
    // A manager that answers late (a busy machine) or only once it frames the window: centred
    // again, once, with the frame it tells then.
    auto *watch = new FrameExtentsWatch(window);
    QObject::connect(watch, &FrameExtentsWatch::changed, watch, [&window, watch, area] {
        if (const auto drawn = drawnFrame(window)) {
            centreIn(window, area, *drawn);
            watch->deleteLater();
        }
    });
}

void moveFrameTo(QWidget &window, QPoint corner, const QMargins &frame)
{
    // Before the native window exists, and once the manager has framed it, the toolkit places the
    // frame's corner; in between (while the window is about to show) it places the window's own
    // corner, as it knows no frame yet.
    if (window.testAttribute(Qt::WA_WState_Created))
        corner += QPoint(frame.left(), frame.top()) - (window.geometry().topLeft() - window.pos());
    window.move(corner);
}

FrameExtentsWatch::FrameExtentsWatch(QWidget &window) : QObject(&window), m_window(window)
{
#if QT_CONFIG(xcb)
    if (Display *display = x11Display()) {
        m_atom = unsigned(XInternAtom(display, "_NET_FRAME_EXTENTS", False));
        m_stateAtom = unsigned(XInternAtom(display, "WM_STATE", False));
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    if (m_atom != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
#if QT_CONFIG(xcb)
    if (m_atom == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    // The manager may tell the frame a moment before it marks the window as managed, and only the
    // frame of a managed window counts: either property coming is a change to look at.
    if ((notify->atom == m_atom || notify->atom == m_stateAtom) && notify->state == XCB_PROPERTY_NEW_VALUE &&
        notify->window != 0 && notify->window == nativeWindow(m_window))
        // Acted on after the toolkit has taken the event in.
        QMetaObject::invokeMethod(this, &FrameExtentsWatch::changed, Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace platform
