#include "platform/blockedclicks.h"

#include "platform/x11display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <xcb/xcb.h>
#endif

namespace platform
{

#if QT_CONFIG(xcb)
namespace
{

// The head of an XInput 2 device event as the toolkit's connection hands it over: the toolkit reads
// the pointer through XInput 2 when the server has it, so the presses come as such events, not as
// core ones. The connection puts the event's full sequence number after its first 32 bytes.
struct XiDeviceEventHead {
    uint8_t type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t evtype;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail; // the button
    uint32_t root;
    uint32_t event; // the window
    uint32_t child;
    uint32_t fullSequence;
    int32_t rootX, rootY, eventX, eventY;
    uint16_t buttonsLength;
    uint16_t valuatorsLength;
    uint16_t sourceid; // the device that was pressed
};

// The X server's number for XInput; -1 without it.
int xinputOpcode()
{
    static const int opcode = [] {
        Display *display = x11Display();
        int major = -1, firstEvent = 0, firstError = 0;
        if (!display || !XQueryExtension(display, "XInputExtension", &major, &firstEvent, &firstError))
            return -1;
        return major;
    }();
    return opcode;
}

// The button and window of a pointer press; none for any other event.
std::pair<uint32_t, uint32_t> pressOf(const xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
        const auto *press = reinterpret_cast<const xcb_button_press_event_t *>(event);
        return {press->detail, press->event};
    }
    if (type == XCB_GE_GENERIC) {
        // One press comes twice: from the device pressed (the mouse; its own number as source) and from
        // the pointer it drives (the master device). The two come apart when a window manager looks at
        // the press first: it holds the pointer's copy until it lets it go on, and that copy then
        // reaches a menu the mouse's copy opened meanwhile, as a press outside it. The toolkit answers
        // the pointer's copy alone; so does this.
        const auto *xi = reinterpret_cast<const XiDeviceEventHead *>(event);
        if (xi->extension == xinputOpcode() && xi->evtype == XI_ButtonPress && xi->deviceid != xi->sourceid)
            return {xi->detail, xi->event};
    }
    return {0, 0};
}

} // namespace
#endif

BlockedClicks::BlockedClicks(QObject *parent) : QObject(parent)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedClicks::~BlockedClicks()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool blockedByModalWindow(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [handle](const QWindow *w) {
        return w != handle && w->isVisible() && w->modality() == Qt::ApplicationModal;
    });
}

bool BlockedClicks::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
#if QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto [detail, windowId] = pressOf(static_cast<const xcb_generic_event_t *>(message));
    const Qt::MouseButton button = detail == 1   ? Qt::LeftButton
                                   : detail == 2 ? Qt::MiddleButton
                                   : detail == 3 ? Qt::RightButton
                                                 : Qt::NoButton;
    QWidget *window = button == Qt::NoButton ? nullptr : QWidget::find(WId(windowId));
    if (button == Qt::NoButton || !window || !window->isWindow() || !blockedByModalWindow(*window))
        return false;
    Q_EMIT pressed(window, button);
    return false;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace platform
