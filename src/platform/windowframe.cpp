#include "platform/windowframe.h"

#include "platform/x11display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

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

// What a manager's frame depends on: a dialog may get another frame than a main window, and a
// window of a fixed size no resize handle.
struct FrameKind {
    bool dialog = false;
    bool fixed = false;
    bool operator==(const FrameKind &) const = default;
};

FrameKind kindOf(const QWidget &window)
{
    return {window.windowType() == Qt::Dialog, window.minimumSize() == window.maximumSize()};
}

// The frames the manager told in this run, by the kind of window.
std::optional<QMargins> toldByKind[2][2];

std::optional<QMargins> &toldForKind(FrameKind kind)
{
    return toldByKind[kind.dialog][kind.fixed];
}

QMargins told(const QWidget &window, const QMargins &frame)
{
    toldForKind(kindOf(window)) = frame;
    return *(lastTold = frame);
}

// A bare window in place of `window`, which has no native window yet, of the same kind.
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
    const Atom type = XInternAtom(display,
                                  window.windowType() == Qt::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                                    : "_NET_WM_WINDOW_TYPE_NORMAL",
                                  False);
    XChangeProperty(display, bare, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&type), 1);
    // The answer comes as a change of the stand-in's property, read by the toolkit's event loop.
    XSelectInput(display, bare, PropertyChangeMask);
    return bare;
}

// The manager answers by setting the window's _NET_FRAME_EXTENTS, in turn with everything it was
// sent before.
void requestFrameExtents(Display *display, Window window)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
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

// The questions put to the window manager about the frame it will draw, one stand-in each, and the
// watches told when an answer comes. Nothing here waits for the manager: a busy, hung or stopped
// one answers when it can, and a window whose answer never comes lets its question go with it.
class FrameAnswers final : public QAbstractNativeEventFilter
{
public:
    static FrameAnswers &instance()
    {
        static FrameAnswers *answers = new FrameAnswers;
        return *answers;
    }

    void ask(Display *display, const QWidget &window, FrameKind kind)
    {
        if (const auto open = find(window); open != m_open.end()) {
            if (open->kind == kind)
                return;
            letGo(open);
        } else if (!m_followed.contains(&window)) {
            m_followed.insert(&window);
            QObject::connect(&window, &QObject::destroyed, qApp, [this](QObject *gone) { forget(gone); });
        }
        if (!m_installed) {
            m_extentsAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installed = true;
        }
        // A bare window of the same kind stands in for the window: one not created yet is not
        // created here (its flags may still change, and a native window made again confuses the
        // manager), and the window's own may hold the frame the manager cleared when it let an
        // earlier native window go, or be in the middle of being framed: nothing of it is touched
        // while the manager works.
        const Window asked = standIn(display, window);
        m_open.append({&window, asked, kind});
        requestFrameExtents(display, asked);
    }

    // The answer to the question open for `window`, when the manager has given it by now.
    std::optional<QMargins> readNow(const QWidget &window, FrameKind kind)
    {
        const auto open = find(window);
        if (open == m_open.end() || open->kind != kind)
            return std::nullopt;
        return settle(open);
    }

    void watch(FrameExtentsWatch *watch) { m_watches.append(watch); }
    void unwatch(FrameExtentsWatch *watch) { m_watches.removeOne(watch); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->atom != m_extentsAtom || notify->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const Window asked = notify->window;
        if (std::any_of(m_open.cbegin(), m_open.cend(),
                        [asked](const Open &o) { return o.standIn == asked; }))
            QMetaObject::invokeMethod(
                qApp, [this, asked] { answered(asked); }, Qt::QueuedConnection);
        return false;
    }

private:
    struct Open {
        const QObject *window;
        Window standIn;
        FrameKind kind;
    };

    QList<Open>::iterator find(const QObject &window)
    {
        return std::find_if(m_open.begin(), m_open.end(),
                            [&window](const Open &o) { return o.window == &window; });
    }

    void answered(Window asked)
    {
        const auto open =
            std::find_if(m_open.begin(), m_open.end(), [asked](const Open &o) { return o.standIn == asked; });
        if (open == m_open.end())
            return;
        const QObject *window = open->window;
        if (!settle(open))
            return;
        for (FrameExtentsWatch *watch : std::as_const(m_watches))
            if (&watch->window() == window)
                QMetaObject::invokeMethod(watch, &FrameExtentsWatch::changed, Qt::QueuedConnection);
    }

    std::optional<QMargins> settle(QList<Open>::iterator open)
    {
        Display *display = x11Display();
        const std::optional<QMargins> frame = display ? toldExtents(display, open->standIn) : std::nullopt;
        if (frame) {
            toldForKind(open->kind) = *frame;
            letGo(open);
        }
        return frame;
    }

    void letGo(QList<Open>::iterator open)
    {
        if (Display *display = x11Display()) {
            XDestroyWindow(display, open->standIn);
            XFlush(display);
        }
        m_open.erase(open);
    }

    void forget(const QObject *gone)
    {
        m_followed.remove(gone);
        while (true) {
            const auto open = find(*gone);
            if (open == m_open.end())
                break;
            letGo(open);
        }
    }

    QList<Open> m_open;
    QList<FrameExtentsWatch *> m_watches;
    QSet<const QObject *> m_followed;
    unsigned long m_extentsAtom = 0;
    bool m_installed = false;
};

// A busy manager answers each move or resize of a shown window in turn, and late: its answer to an
// earlier request (a ConfigureNotify) may come after the program asked for another geometry. The
// toolkit would take it for the window's geometry, and its next move or resize, which always sends
// the whole geometry, would carry it back to the manager after the program's last request: the
// window would end where an earlier step put it (off the screen, or at its old size). So while the
// program's own requests are on their way, the manager's answers are set aside and the toolkit keeps
// the geometry it last asked for; a question about a stand-in's frame, sent after the last request,
// comes back once the manager has handled them all, and the toolkit is then told the geometry the
// window really has (the manager may have changed the request). A manager that answers no frame
// questions is not held back.
class OwnGeometry final : public QObject, public QAbstractNativeEventFilter
{
public:
    static constexpr QLatin1StringView Name{"platform::OwnGeometry"};

    explicit OwnGeometry(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(Name);
        if (Display *display = x11Display())
            m_extentsAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~OwnGeometry() override
    {
        m_window.removeEventFilter(this);
        letGoOfQuestion();
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // The toolkit sends the program's moves and resizes of a shown window to the manager as it
    // tells the window of them; those from the manager come as spontaneous events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && !event->spontaneous() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            requested();
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_NOTIFY && m_held) {
            const auto *notify = static_cast<const xcb_configure_notify_event_t *>(message);
            if (notify->window == nativeWindow(m_window) && notify->event == notify->window) {
                m_setAside = true;
                return true;
            }
        } else if (type == XCB_PROPERTY_NOTIFY && m_question != 0) {
            const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
            if (notify->window == m_question && notify->atom == m_extentsAtom &&
                notify->state == XCB_PROPERTY_NEW_VALUE)
                caughtUp();
        }
        return false;
    }

private:
    void requested()
    {
        // Also while the manager is about to manage the window: it answers the requests made since
        // the window was mapped once it does.
        Display *display = x11Display();
        if (!display || nativeWindow(m_window) == 0 || !m_window.isVisible())
            return;
        if (!m_asking) {
            if (!windowManagerRuns(display) || !windowManagerOffers(display, "_NET_REQUEST_FRAME_EXTENTS"))
                return;
            // Asked once the program's moves and resizes of this turn of the event loop are sent.
            m_asking = true;
            QMetaObject::invokeMethod(this, &OwnGeometry::ask, Qt::QueuedConnection);
        }
        ++m_requests;
        m_held = true;
    }

    void ask()
    {
        m_asking = false;
        Display *display = x11Display();
        if (!display)
            return;
        letGoOfQuestion();
        m_question = standIn(display, m_window);
        m_askedAfter = m_requests;
        requestFrameExtents(display, m_question);
    }

    void caughtUp()
    {
        letGoOfQuestion();
        // Requests sent since have a question of their own on its way.
        if (m_askedAfter != m_requests)
            return;
        m_held = false;
        if (m_setAside) {
            m_setAside = false;
            QMetaObject::invokeMethod(this, &OwnGeometry::tellGeometry, Qt::QueuedConnection);
        }
    }

    // As the manager tells a move: a ConfigureNotify of the window's place on the screen and size,
    // taken in turn with the manager's next answers.
    void tellGeometry()
    {
        Display *display = x11Display();
        const Window own = nativeWindow(m_window);
        XWindowAttributes attributes{};
        int x = 0, y = 0;
        Window child = 0;
        if (!display || own == 0 || m_held || !XGetWindowAttributes(display, own, &attributes) ||
            !XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &x, &y, &child))
            return;
        XEvent told{};
        told.xconfigure.type = ConfigureNotify;
        told.xconfigure.event = own;
        told.xconfigure.window = own;
        told.xconfigure.x = x;
        told.xconfigure.y = y;
        told.xconfigure.width = attributes.width;
        told.xconfigure.height = attributes.height;
        told.xconfigure.border_width = attributes.border_width;
        XSendEvent(display, own, False, StructureNotifyMask, &told);
        XFlush(display);
    }

    void letGoOfQuestion()
    {
        if (m_question == 0)
            return;
        if (Display *display = x11Display()) {
            XDestroyWindow(display, m_question);
            XFlush(display);
        }
        m_question = 0;
    }

    QWidget &m_window;
    unsigned long m_extentsAtom = 0;
    Window m_question = 0;
    quint64 m_requests = 0;
    quint64 m_askedAfter = 0;
    bool m_asking = false;
    bool m_held = false;
    bool m_setAside = false;
};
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

std::optional<QMargins> toldFrame(const QWidget &window)
{
#if QT_CONFIG(xcb)
    Display *display = x11Display();
    if (!display)
        return toolkitFrame(window);
    if (const auto drawn = drawnFrame(window))
        return told(window, *drawn);
    if (!windowManagerRuns(display))
        return QMargins();
    const FrameKind kind = kindOf(window);
    if (const auto known = toldForKind(kind))
        return known;
    return FrameAnswers::instance().readNow(window, kind);
#else
    return toolkitFrame(window);
#endif
}

std::optional<QMargins> frameToPlaceBy(const QWidget &window)
{
#if QT_CONFIG(xcb)
    // Between the request to map the window and the manager managing it, a move or resize of the
    // window may be overtaken by the manager's own placement of it (a manager that lags behind).
    const QWindow *handle = window.windowHandle();
    if (Display *display = x11Display(); display && handle && handle->handle() && handle->isVisible() &&
                                         windowManagerRuns(display) &&
                                         !managed(display, nativeWindow(window)))
        return std::nullopt;
#endif
    return toldFrame(window);
}

std::optional<QMargins> askFrameExtents(QWidget &window)
{
#if QT_CONFIG(xcb)
    if (const auto known = toldFrame(window))
        return known;
    Display *display = x11Display();
    if (display && windowManagerOffers(display, "_NET_REQUEST_FRAME_EXTENTS"))
        FrameAnswers::instance().ask(display, window, kindOf(window));
    return std::nullopt;
#else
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
    holdOwnGeometry(window);
    const std::optional<QMargins> frame = askFrameExtents(window);
    centreIn(window, area, frame.value_or(lastFrameExtents().value_or(QMargins())));
    if (frame)
        return;
    // Centred again, once, with the frame the manager tells when it answers (a busy machine), or
    // only once it frames the window.
    auto *watch = new FrameExtentsWatch(window);
    QObject::connect(watch, &FrameExtentsWatch::changed, watch, [&window, watch, area] {
        if (const auto told = frameToPlaceBy(window)) {
            centreIn(window, area, *told);
            watch->deleteLater();
        }
    });
}

void holdOwnGeometry(QWidget &window)
{
#if QT_CONFIG(xcb)
    if (x11Display() && !window.findChild<QObject *>(OwnGeometry::Name, Qt::FindDirectChildrenOnly))
        new OwnGeometry(window);
#else
    Q_UNUSED(window);
#endif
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
        FrameAnswers::instance().watch(this);
    }
#endif
}

FrameExtentsWatch::~FrameExtentsWatch()
{
#if QT_CONFIG(xcb)
    if (m_atom != 0)
        FrameAnswers::instance().unwatch(this);
#endif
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
