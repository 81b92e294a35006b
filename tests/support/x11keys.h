#pragma once
// Another program's window, found by its title and typed into as the keyboard would type: for the
// checks that run the real program on an X server, and for the start-up benchmark's first key note.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <initializer_list>

namespace tmtest
{

inline bool isViewable(Display *display, Window window)
{
    XWindowAttributes a{};
    return window && XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

// The first window below `window` (itself included) whose title is `title`, other than `except`,
// and viewable when `viewableOnly`; 0 for none.
inline Window findByTitle(Display *display, Window window, const char *title, Window except = 0,
                          bool viewableOnly = false)
{
    char *name = nullptr;
    if (window != except && XFetchName(display, window, &name) && name) {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        if (same && (!viewableOnly || isViewable(display, window)))
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findByTitle(display, children[i], title, except, viewableOnly);
        if (children)
            XFree(children);
    }
    return found;
}

// One key press and its release, sent to `window` as the keyboard delivers them to the focused window.
inline void sendKey(Display *display, Window window, const char *keysym)
{
    const unsigned int keycode = XKeysymToKeycode(display, XStringToKeysym(keysym));
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.subwindow = None;
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = keycode;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent *>(&event));
    }
}

} // namespace tmtest
