#pragma once
// The toolkit's own connection to the X server, which the program's X11 calls share, so that they
// come in turn with the toolkit's requests.
typedef struct _XDisplay Display;

namespace platform
{

// Null away from X11 (offscreen, Wayland) and before the application is made.
Display *x11Display();

} // namespace platform
