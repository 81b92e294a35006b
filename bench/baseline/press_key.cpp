// Gives the named top-level window the focus and sends it one key press and release, as a user
// typing a digit would: bench/startup_memory.sh measures memory after the first key note.
// Usage: bench_press_key "<window title>" [key, default "1"]
#include "support/x11keys.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = tmtest::findByTitle(display, DefaultRootWindow(display), argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
        return 1;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    tmtest::sendKey(display, window, argc > 2 ? argv[2] : "1");
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
