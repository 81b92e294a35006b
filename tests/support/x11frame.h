#pragma once
// A window's frame on the X server as the window manager drew it (its own size plus the frame the
// manager tells in _NET_FRAME_EXTENTS; without a manager, the window itself), for the checks that
// run windows on an X server.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

// The frame once the window manager and the window have stopped moving it.
inline QRect settledFrame(Display *display, const QWidget &w)
{
    // The toolkit's window knows the native window it has now; the widget may still tell one that
    // was made again (switched on top) since.
    const auto window = Window(w.windowHandle() ? w.windowHandle()->winId() : w.winId());
    QRect last;
    int same = 0;
    QElapsedTimer waited;
    waited.start();
    while (same < 3 && waited.elapsed() < 10000) {
        QTest::qWait(100);
        XSync(display, False);
        const QRect now = frameNow(display, window);
        same = (now == last && !now.isEmpty()) ? same + 1 : 0;
        last = now;
    }
    return last;
}

} // namespace tmtest
