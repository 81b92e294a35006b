// Gives the named top-level window the focus and sends it one key press and release, as a user
// typing a digit would: bench/startup_memory.sh measures memory after the first key note.
// Usage: bench_press_key "<window title>" [key, default "1"]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace
{

Window findByTitle(Display *display, Window window, const char *title)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        if (same)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findByTitle(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

void send(Display *display, Window window, int type, unsigned int keycode)
{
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

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = findByTitle(display, DefaultRootWindow(display), argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
        return 1;
    }
    const unsigned int keycode = XKeysymToKeycode(display, XStringToKeysym(argc > 2 ? argv[2] : "1"));
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    send(display, window, KeyPress, keycode);
    send(display, window, KeyRelease, keycode);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
