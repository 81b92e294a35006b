#pragma once
// The hidden companion controller: it starts the program, keeps it to one running copy, owns
// the tray icon and ends the program by closing every window in a fixed order.
#include "app/appwindows.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "app/trayicon.h"
#include "app/traytools.h"
#include "controls/imagelist/rkonimagelist.h"
#include "controls/menu/popmenu.h"
#include "platform/hotkey.h"
#include "platform/locale.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace platform
{
class SettingsStore;
}

namespace app
{

struct Globals;
class MessageCatalogue;

// The stored properties of the tray window's menu control.
platform::PropertyBag trayMenuProperties();

class frmSysTray : public QObject
{
    Q_OBJECT
public:
    struct Environment {
        platform::Locale locale;
        QString programFolder; // becomes AppFolder
        QString dataFolder;    // becomes WindowsFolder
        QString runtimeFolder; // where the single-instance markers live; empty: none
        // How long a start waits for a copy that holds its marker but is still starting.
        int patienceMs = 15000;
        // How long a waking start waits for the running copy to take the wake-up.
        int wakeAnswerMs = 5000;
        std::function<bool()> trayAvailable = &TrayIcon::available;
        // Ends the event loop once the controller is unloaded.
        std::function<void()> quit = &quitEventLoop;
    };

    // Leaves every running event loop; before the main loop has started there is nothing to leave
    // (Main then does not start it).
    static void quitEventLoop();

    frmSysTray(Globals &globals, platform::SettingsStore &settings, MessageCatalogue &catalogue,
               Environment environment, const QString &commandLine, QObject *parent = nullptr);
    ~frmSysTray() override;

    void setWindows(const AppWindows &windows) { m_windows = windows; }
    // The Tools items and the tray tick's signal step; without them those items do nothing.
    void setTools(TrayTools *tools) { m_tools = tools; }

    void Form_Load();
    void Form_Unload();
    bool isUnloaded() const { return m_unloaded; }
    StartRole role() const { return m_role; }

    // The instance number: "1" in the first copy, "2" in the auxiliary copy.
    const QString &Tag() const { return m_tag; }
    const CommandLine &commandLine() const { return m_commandLine; }
    // Asked once: the start-up and the calculator's hiding into the tray go by one answer.
    bool trayAvailable() const
    {
        if (!m_trayAvailable)
            m_trayAvailable = m_environment.trayAvailable();
        return *m_trayAvailable;
    }

    void fTraduzir();
    void SysTray(int xQual);
    TrayIcon &trayIcon() { return m_tray; }
    // tmrTray.Enabled = True.
    void startBlinking() { m_tray.startBlinking(); }

    void mnuSystray_Click();
    void mnuSair_Click();

    // Ctrl+Shift+C is held here for the whole run while it has a use: as the calculator window's
    // own hot key while a window holds it, and as the way back from the tray while the icon is up.
    // Pressed while the calculator is hidden or unloaded and the icon is up, it shows the
    // calculator as mnuSystray_Click does; otherwise it brings the window that holds it up.
    // `window` null takes the key off the window.
    void setWindowHotKey(QWidget *window);
    bool holdsHotKey() const { return m_hotKey.registered(); }

    // The wake-up item. A poke from another start always counts as a change of its text.
    const QString &lblDDE1() const { return m_lblDDE1; }
    void setLblDDE1(const QString &text);
    void pokeLblDDE1(const QString &text);

    // The tray menu `mnu0` and its items.
    QMenu *mnu0() const { return m_mnu0; }
    QAction *mnuSystray = nullptr;
    QAction *mnuUtil = nullptr;
    QAction *mnuAlarme = nullptr;
    QAction *mnuDesligar = nullptr;
    QAction *mnuProteger = nullptr;
    QAction *mnuAtalho = nullptr;
    QAction *mnuSair = nullptr;
    // The tray menu's owner-drawn menu control.
    controls::PopMenu PopMenu1;

    // The tray menu's icons (9 of 16 x 16), restored from the window's stored data when the menu
    // first draws one.
    controls::rkonImageList &image1();

private:
    void buildMenu();
    void styleMenus();
    void popUpMenu();
    void runTool(QAction *item, void (TrayTools::*command)());
    void fillGlobals();
    void closeRunningCopy();
    void startFirstCopy();
    void startAuxiliaryCopy();
    void wake(InstanceSlot &slot);
    void lblDDE1_Change();
    void showCalculator();
    bool firstCopyRunning();
    bool auxiliaryCopyRunning();
    void holdHotKey();
    void hotKeyPressed();

    Globals &m_globals;
    platform::SettingsStore &m_settings;
    MessageCatalogue &m_catalogue;
    Environment m_environment;
    mutable std::optional<bool> m_trayAvailable;
    CommandLine m_commandLine;
    AppWindows m_windows;
    TrayTools *m_tools = nullptr;
    TrayIcon m_tray;
    platform::GlobalHotKey m_hotKey;
    QPointer<QWidget> m_hotKeyWindow;
    bool m_hotKeyCheckPending = false;
    InstanceSlot m_firstSlot;
    InstanceSlot m_auxSlot;
    controls::rkonImageList Image1;
    bool m_image1Restored = false;
    QMenu *m_mnu0 = nullptr;
    QMenu *m_mnuUtilMenu = nullptr;
    QString m_tag = QStringLiteral("1");
    QString m_lblDDE1 = QStringLiteral("DDE1");
    int m_lblDDE1LinkMode = 0;
    StartRole m_role = StartRole::First;
    bool m_unloading = false;
    bool m_unloaded = false;
};

} // namespace app
