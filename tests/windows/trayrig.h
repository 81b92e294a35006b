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

struct _XDisplay;

namespace tmtest
{

// Holds the selection that marks the notification area of screen 0 for as long as it lives, on a
// connection of its own. An icon that asks to dock is left where it is: the program sees a
// notification area, which is all these checks need of one.
class FakeNotificationArea
{
public:
    FakeNotificationArea();
    ~FakeNotificationArea();
    FakeNotificationArea(const FakeNotificationArea &) = delete;
    FakeNotificationArea &operator=(const FakeNotificationArea &) = delete;

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
};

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
