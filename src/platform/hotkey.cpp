/*
 * Grabs Ctrl+Shift+C on the X11 root window for each combination of the lock modifiers, then
 * watches the raw xcb events for that key through a native event filter installed only after the
 * grab succeeded. All three methods share m_keycode, which is non-zero exactly while the grab and
 * the filter are in place; without xcb, registration fails and every event passes on.
 */
#include "platform/hotkey.h"

#include "platform/x11display.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#endif

namespace platform
{

#if QT_CONFIG(xcb)
namespace
{

// The grab must also hold while NumLock (Mod2) or CapsLock is on, and the program keeps NumLock on.
constexpr unsigned LockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned Modifiers = ControlMask | ShiftMask;

// Set by recordError while the grab's requests are synced; an Xlib error handler carries no
// context of its own, hence a file-level flag.
bool grabFailed = false;
int recordError(Display *, XErrorEvent *)
{
    // A grab that another client holds answers BadAccess; the default handler would end the program.
    grabFailed = true;
    return 0;
}

} // namespace
#endif

GlobalHotKey::GlobalHotKey(QObject *parent) : QObject(parent) {}

GlobalHotKey::~GlobalHotKey()
{
    unregister();
}

bool GlobalHotKey::registerCtrlShiftC()
{
#if QT_CONFIG(xcb)
    if (m_keycode != 0)
        return true;
    Display *display = x11Display();
    if (!display)
        return false;
    const unsigned keycode = XKeysymToKeycode(display, XK_c);
    if (keycode == 0)
        return false;
    const Window root = DefaultRootWindow(display);
    // Flushes earlier requests first, so that their errors reach the previous handler and are not
    // taken for a failed grab.
    XSync(display, False);
    grabFailed = false;
    const auto previous = XSetErrorHandler(recordError);
    for (unsigned lock : LockVariants)
        XGrabKey(display, int(keycode), Modifiers | lock, root, True, GrabModeAsync, GrabModeAsync);
    // Makes the server's answers arrive while recordError is still installed; restoring the
    // handler before this would let a BadAccess reach the default handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (grabFailed) {
        // One refused variant undoes all four, so the key is never left grabbed for only some lock
        // states.
        for (unsigned lock : LockVariants)
            XUngrabKey(display, int(keycode), Modifiers | lock, root);
        XSync(display, False);
        return false;
    }
    m_keycode = keycode;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
#else
    return false;
#endif
}

void GlobalHotKey::unregister()
{
#if QT_CONFIG(xcb)
    if (m_keycode == 0)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (Display *display = x11Display()) {
        const Window root = DefaultRootWindow(display);
        for (unsigned lock : LockVariants)
            XUngrabKey(display, int(m_keycode), Modifiers | lock, root);
        XFlush(display);
    }
    m_keycode = 0;
#endif
}

bool GlobalHotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
#if QT_CONFIG(xcb)
    if (m_keycode == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client; masking it lets such a key press count as
    // well.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    // Extra bits in the state, such as the lock modifiers, still match: only Ctrl and Shift must
    // both be present.
    if (key->detail != m_keycode || (key->state & Modifiers) != Modifiers)
        return false;
    Q_EMIT activated();
    return true;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace platform
