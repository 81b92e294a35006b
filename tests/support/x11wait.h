#pragma once
// Waits on an X server for the state a check needs: a window mapped and viewable (one found by its
// title before that cannot take the focus), the keyboard focus on a window, another program or the
// window manager having handled everything sent to it before. See desktopwait.h for the bound.
#include "support/desktopwait.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11keys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tmtest
{

// A property of 32-bit items of `window`; empty when it has none of that type.
inline QList<long> windowProperty(Display *display, Window window, const char *name, Atom type, long items)
{
    QList<long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, items, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32) {
        const auto *items32 = reinterpret_cast<const long *>(data);
        values = QList<long>(items32, items32 + count);
    }
    if (data)
        XFree(data);
    return values;
}

inline bool windowManagerRuns(Display *display)
{
    return !windowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1)
                .isEmpty();
}

// The window titled `title` once it is viewable; 0 when none came.
inline Window waitForShownWindow(Display *display, const char *title)
{
    Window found = 0;
    const QByteArray what = QByteArray("a viewable window titled \"") + title + '"';
    waitFor(
        [&] {
            XSync(display, False);
            return (found = findByTitle(display, DefaultRootWindow(display), title, 0, true)) != 0;
        },
        what.constData());
    return found;
}

inline bool waitHidden(Display *display, Window window, const char *what)
{
    return waitFor(
        [&] {
            XSync(display, False);
            return !isViewable(display, window);
        },
        what);
}

inline Window inputFocus(Display *display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

inline bool waitForFocus(Display *display, Window window, const char *what)
{
    return waitFor(
        [&] {
            XSync(display, False);
            return inputFocus(display) == window;
        },
        what);
}

// The keyboard to `window` once it is viewable (before that the server refuses to focus it).
inline bool giveFocus(Display *display, Window window)
{
    if (!waitFor(
            [&] {
                XSync(display, False);
                return isViewable(display, window);
            },
            "the window to be viewable before it takes the focus"))
        return false;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return waitForFocus(display, window, "the keyboard focus on the window");
}

namespace detail
{
// Sends `message` and waits until an event that `answered` recognises comes back on `display`,
// dropping every other event the test's connection receives meanwhile.
template <typename Answered>
bool roundTrip(Display *display, const auto &send, Answered answered, const char *what)
{
    send();
    XSync(display, False);
    return waitFor(
        [&] {
            bool done = false;
            while (!done && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                done = answered(event);
            }
            return done;
        },
        what);
}
} // namespace detail

// Whether the program showing `window` has handled every event that reached it before: the toolkit
// answers a ping of the window manager's protocol in turn with its other events. Twice, so that the
// events read together with the first ping have been delivered to the windows as well.
inline bool programCaughtUp(Display *display, Window window)
{
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer goes to the root window, to those listening for its structure.
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, root, &rootAttributes);
    XSelectInput(display, root, rootAttributes.your_event_mask | StructureNotifyMask);
    static long token = 0x7a11;
    for (int round = 0; round < 2; ++round) {
        const long mine = ++token;
        const auto send = [&] {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(ping);
            event.xclient.data.l[1] = mine;
            event.xclient.data.l[2] = long(window);
            XSendEvent(display, window, False, NoEventMask, &event);
        };
        const auto answered = [&](const XEvent &event) {
            return event.type == ClientMessage && event.xclient.window == root &&
                   event.xclient.message_type == protocols && Atom(event.xclient.data.l[0]) == ping &&
                   event.xclient.data.l[1] == mine;
        };
        if (!detail::roundTrip(display, send, answered,
                               "the program to answer a ping after its other events"))
            return false;
    }
    return true;
}

// Whether the window manager has handled every request made before (at once when none runs): it
// answers a request for the frame of a window it does not manage in turn with the others.
inline bool windowManagerCaughtUp(Display *display)
{
    const Window root = DefaultRootWindow(display);
    if (!windowManagerRuns(display))
        return true;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    const auto send = [&] {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = probe;
        event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        event.xclient.format = 32;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    };
    const auto answered = [&](const XEvent &event) {
        return event.type == PropertyNotify && event.xproperty.window == probe &&
               event.xproperty.atom == extents;
    };
    const bool done =
        detail::roundTrip(display, send, answered, "the window manager to answer after the requests before");
    XDestroyWindow(display, probe);
    XSync(display, False);
    return done;
}

// The test's own window, as far as the X server is concerned: its requests sent and handled, the
// window manager's answers to them handled too.
inline void syncOwnWindows(Display *display)
{
    QGuiApplication::sync();
    windowManagerCaughtUp(display);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

} // namespace tmtest
