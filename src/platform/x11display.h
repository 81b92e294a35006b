#pragma once
// The toolkit's own connection to the X server, which the program's X11 calls share, so that they
// come in turn with the toolkit's requests.
typedef struct _XDisplay Display;

namespace platform
{

// Null away from X11 (offscreen, Wayland) and before the application is made.
Display *x11Display();

// Whether the X window is one that this program's connection made (the X server hands every
// connection a range of its own for its windows' ids): what the program knows of its own windows,
// whatever the toolkit believes it owns. False away from X11.
bool isProgramX11Window(unsigned long window);

} // namespace platform
