#pragma once
// A window's frame on the X server as the window manager drew it (its own size plus the frame the
// manager tells in _NET_FRAME_EXTENTS; without a manager, the window itself), for the checks that
// run windows on an X server.
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11wait.h"

namespace tmtest
{

// The test's own connection to the X server the toolkit draws on; none on another platform.
class TestDisplay
{
public:
    TestDisplay()
        : m_display(QGuiApplication::platformName() == QLatin1String("xcb") ? XOpenDisplay(nullptr) : nullptr)
    {
    }
    ~TestDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    TestDisplay(const TestDisplay &) = delete;
    TestDisplay &operator=(const TestDisplay &) = delete;
    Display *get() const { return m_display; }

private:
    Display *m_display;
};

// A rectangle as the checks' messages show it: "x,y wxh".
inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame round the window as the window manager tells it; empty: none.
inline QMargins frameExtents(Display *display, Window window)
{
    const QList<long> v = windowProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    return v.size() == 4 ? QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])) : QMargins();
}

// The frame now; empty while the window is not shown.
inline QRect frameNow(Display *display, Window window)
{
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, a.width, a.height).marginsAdded(frameExtents(display, window));
}

// The frame once the window manager and the window have stopped moving it: the same over three
// rounds in which each has handled every request of the other; empty when it never settled.
inline QRect settledFrame(Display *display, const QWidget &w)
{
    // The toolkit's window knows the native window it has now; the widget may still tell one that
    // was made again (switched on top) since.
    const auto window = Window(w.windowHandle() ? w.windowHandle()->winId() : w.winId());
    QRect last;
    int same = 0;
    const bool settled = waitFor(
        [&] {
            syncOwnWindows(display);
            XSync(display, False);
            const QRect now = frameNow(display, window);
            same = (now == last && !now.isEmpty()) ? same + 1 : 0;
            last = now;
            return same >= 3;
        },
        "the window's frame to settle on the screen");
    return settled ? last : QRect();
}

} // namespace tmtest
