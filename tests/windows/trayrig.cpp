/*
 * Provides the helpers behind the tray tests. FakeNotificationArea owns the screen-0 tray
 * selection on its own X connection and reparents the icon's window into a dock panel.
 * TrayRig::exposedIcon calls show() each time the toolkit makes a new icon window, until the same
 * window is seen again and exposed. click maps a widget corner to root coordinates as the X server
 * has them and hands them to xdotool. startSecondCopy and pressHotKeyOnTheRoot run the program or
 * xdotool as outside processes and report a clean zero exit.
 */
#include "trayrig.h"

#include "support/desktopwait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>

// Last: the X11 headers' macros would spoil the others.
#include "support/x11wait.h"

namespace tmtest
{

namespace
{
// Smallest side of the square panel. A 22×22 icon gives a side of 24, so it sits at offset
// (24−22)/2 = 1 on both axes.
constexpr int PanelHeight = 24;
} // namespace

// If the display does not open, m_display stays null and every member returns at once.
FakeNotificationArea::FakeNotificationArea() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    const int screenWidth = DisplayWidth(m_display, DefaultScreen(m_display));
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), screenWidth - PanelHeight, 0,
                                   PanelHeight, PanelHeight, 0, 0, 0);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    // The dock type makes the window manager keep the panel above the other windows.
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    // Owning this selection is what makes the program see a notification area on screen 0.
    XSetSelectionOwner(m_display, XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False), m_window,
                       CurrentTime);
    // Flushed so the window and the selection exist on the server before the program looks for
    // them.
    XSync(m_display, False);
}

FakeNotificationArea::~FakeNotificationArea()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void FakeNotificationArea::show(const QWidget &icon)
{
    if (!m_display)
        return;
    // The panel grows to the icon's larger side, never below PanelHeight.
    const int side = std::max({PanelHeight, icon.width(), icon.height()});
    XMoveResizeWindow(m_display, m_window, DisplayWidth(m_display, DefaultScreen(m_display)) - side, 0,
                      unsigned(side), unsigned(side));
    const Window window = Window(icon.winId());
    XReparentWindow(m_display, window, m_window, (side - icon.width()) / 2, (side - icon.height()) / 2);
    XMapWindow(m_display, window);
    // The icon is mapped first, then the panel is mapped and raised together with it.
    XMapRaised(m_display, m_window);
    XSync(m_display, False);
    // The panel is the window manager's: it is placed and raised once the manager has caught up.
    windowManagerCaughtUp(m_display);
}

QWidget *trayIconWindow()
{
    // Returns the first visible match among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QSystemTrayIconSys") && w->isVisible())
            return w;
    return nullptr;
}

QWidget *TrayRig::exposedIcon()
{
    QWidget *icon = nullptr;
    WId taken = 0;
    const bool exposed = waitFor(
        [this, &icon, &taken] {
            icon = trayIconWindow();
            if (!icon)
                return false;
            // A changed id means the toolkit made a new window, so it must be taken into the panel
            // again before it can count.
            if (icon->winId() != taken) {
                taken = icon->winId();
                // The event loop runs meanwhile: the window is looked up again on the next round.
                area.show(*icon);
                return false;
            }
            // The icon counts only when the same window is found on two rounds in a row and is
            // exposed.
            return icon->windowHandle()->isExposed();
        },
        "the icon's window exposed");
    return exposed ? icon : nullptr;
}

bool startSecondCopy()
{
    const QString fromCTest = qEnvironmentVariable("TALLYMOOR_BINARY");
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform means the second copy opens no window of its own.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(fromCTest.isEmpty()
                     ? QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tallymoor")
                     : fromCTest,
                 {});
    // This copy answers the wake-up as its event loop runs.
    return tmtest::waitFor([&] { return second.state() == QProcess::NotRunning; },
                           "the second start to wake this copy and end") &&
           second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
}

bool click(const QWidget &widget, Qt::MouseButton button, int corner)
{
    // Inset by 3 pixels so every corner point falls inside the widget.
    const QRect r = widget.rect().adjusted(3, 3, -3, -3);
    const QPoint points[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    // Where the X server has the window: the toolkit is not told when a notification area takes its
    // icon's window in.
    const QWidget *top = widget.window();
    const QPoint inTop = widget.mapTo(top, corner < 0 ? widget.rect().center() : points[corner]);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    QPoint at;
    Window child = 0;
    // Translating against the top-level's X window gives screen coordinates that stay right after
    // reparenting.
    const bool placed = XTranslateCoordinates(display, Window(top->winId()), DefaultRootWindow(display),
                                              inTop.x(), inTop.y(), &at.rx(), &at.ry(), &child);
    XCloseDisplay(display);
    if (!placed)
        return false;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"),
                   button == Qt::RightButton ? QStringLiteral("3") : QStringLiteral("1")});
    // waitFor keeps the event loop running, so the program handles the press while xdotool is
    // still running.
    return tmtest::waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, "xdotool to click") &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool pressHotKeyOnTheRoot()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    Display *display = x11->display();
    // With focus on the root, no window of the program receives the keys directly.
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+c")});
    // Blocks for up to PatienceMs. Unlike click, it does not run the event loop meanwhile.
    return xdotool.waitForFinished(PatienceMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

} // namespace tmtest
