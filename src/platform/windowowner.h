#pragma once
// Which window a window belongs to, as the window manager is told it (X11: WM_TRANSIENT_FOR), so
// that it hides, minimises and restores the two together and keeps the window above its owner.
// The toolkit tells it itself only for its dialog kinds of window, and takes it away from the
// others each time it maps them: such a window is told here once the toolkit has mapped it.
// Elsewhere (Wayland, offscreen) nothing is told.
class QWidget;

namespace platform
{

// Tells the window manager that `window`'s present native window belongs to `owner`'s. Nothing
// while either has no native window.
void tellOwner(const QWidget &window, const QWidget &owner);

} // namespace platform
