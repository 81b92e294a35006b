#include "trayrig.h"

#include "support/desktopwait.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

namespace tmtest
{

FakeNotificationArea::FakeNotificationArea() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False), m_window,
                       CurrentTime);
    XSync(m_display, False);
}

FakeNotificationArea::~FakeNotificationArea()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool startSecondCopy()
{
    const QString fromCTest = qEnvironmentVariable("TALLYMOOR_BINARY");
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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

bool pressHotKeyOnTheRoot()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    Display *display = x11->display();
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+c")});
    return xdotool.waitForFinished(PatienceMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

} // namespace tmtest
