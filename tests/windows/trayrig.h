#pragma once
// The real tray window over the calculator rig, wired as the program wires them, with the
// calculator's real owner-drawn menu control, and a stand-in for the desktop's notification area
// so that the tray icon comes up on a bare X server.
#include "app/frmsystray.h"
#include "app/singleinstance.h"
#include "controls/menu/popmenu.h"
#include "mainwindow/popmenuskin.h"
#include "mainwindow/traylink.h"
#include "mainwindow/windowrig.h"
#include "platform/runtimefolder.h"

#include <QCoreApplication>

class QWidget;
struct _XDisplay;

namespace tmtest
{

// Holds the selection that marks the notification area of screen 0 for as long as it lives, on a
// connection of its own, so that the program sees a notification area. A docking icon is shown as a
// notification area shows it: inside a panel of its own, 24 pixels high at the screen's top right,
// that the window manager keeps as a dock above the other windows (and looks at the presses in it
// first, as it does for every window it manages).
class FakeNotificationArea
{
public:
    FakeNotificationArea();
    ~FakeNotificationArea();
    FakeNotificationArea(const FakeNotificationArea &) = delete;
    FakeNotificationArea &operator=(const FakeNotificationArea &) = delete;

    // Takes `icon` into the panel and shows both; again after another window came up, to raise the panel.
    void show(const QWidget &icon);

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
};

// The window that the toolkit shows in the notification area for the program's icon; null while
// none is shown.
QWidget *trayIconWindow();

// The pointer's button pressed and released at `corner` of `widget` (0 to 3, clockwise from the top
// left; -1 the centre), through the X server as the desktop's pointer clicks (XTest, through
// xdotool). Clicks in turn at one place would make a double click. The event loop runs meanwhile.
bool click(const QWidget &widget, Qt::MouseButton button, int corner = -1);

// A second start of the program, as a user makes it while this process runs the first copy (its
// marker in the same runtime folder); true once it has woken this copy and ended.
bool startSecondCopy();

// Ctrl+Shift+C as the keyboard types it while no window of the program has the focus: the X
// server's own key path (XTest, through xdotool), with the focus on the root window.
bool pressHotKeyOnTheRoot();

struct TrayRig {
    explicit TrayRig(mwtest::WindowRig &rig, const QString &commandLine = QString())
        : calcula(rig), tray(rig.globals, rig.settings, rig.catalogue, environment(rig), commandLine)
    {
        tray.setWindows({&rig.host});
        rig.trayLink = &link;
        rig.skin = &menus;
    }
    ~TrayRig()
    {
        // The calculator's services refer to the tray: it goes first. The exit also frees the
        // marker of a copy that start() began.
        if (!tray.isUnloaded())
            tray.Form_Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        calcula.trayLink = nullptr;
        calcula.skin = nullptr;
    }

    // The start-up of the first copy: the calculator (unless the command line is "systray"), the
    // tray icon, and the marker through which later starts wake this copy.
    void start() { tray.Form_Load(); }

    // The icon's window once it is in the notification area and exposed; null when it never is.
    // The toolkit makes that window anew whenever the notification area changes hands.
    QWidget *exposedIcon();

    static app::frmSysTray::Environment environment(const mwtest::WindowRig &rig)
    {
        app::frmSysTray::Environment e;
        e.locale = rig.locale;
        e.programFolder = rig.globals.AppFolder;
        e.dataFolder = rig.dataFolder();
        e.runtimeFolder = platform::runtimeFolder();
        e.trayAvailable = [] { return true; };
        e.quit = [] {};
        return e;
    }

    FakeNotificationArea area;
    mwtest::WindowRig &calcula;
    app::frmSysTray tray;
    mainwindow::SysTrayLink link{tray};
    // Read at each load of the calculator, as the program reads it.
    mainwindow::PopMenuSkin menus{[this] {
        return controls::MenuRunContext{true, tray.Tag(), QString(),
                                        controls::menuXpSetting(calcula.settings)};
    }};
};

} // namespace tmtest
