#include "app/frmsystray.h"

#include "app/activation.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/trace.h"
#include "controls/imagelist/imagelistfile.h"
#include "platform/settings.h"
#include "resources/iconstores.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace app
{

namespace
{
const QString kConfigura = QStringLiteral("Configura");
} // namespace

frmSysTray::frmSysTray(Globals &globals, platform::SettingsStore &settings, MessageCatalogue &catalogue,
                       Environment environment, const QString &commandLine, QObject *parent)
    : QObject(parent), m_globals(globals), m_settings(settings), m_catalogue(catalogue),
      m_environment(std::move(environment)), m_commandLine{commandLine},
      m_firstSlot(m_environment.runtimeFolder, QStringLiteral("first"), true),
      m_auxSlot(m_environment.runtimeFolder, QStringLiteral("aux"), false)
{
    setObjectName(QStringLiteral("frmSysTray"));
    buildMenu();
    connect(&m_tray, &TrayIcon::leftButtonReleased, this, &frmSysTray::mnuSystray_Click);
    connect(&m_tray, &TrayIcon::rightButtonReleased, this, &frmSysTray::popUpMenu);
    connect(&m_hotKey, &platform::GlobalHotKey::activated, this, &frmSysTray::hotKeyPressed);
    m_tray.signalStep = [this] {
        if (m_tools)
            m_tools->tmrTray_Timer();
    };
    m_tray.holdBlinking = [this] { return m_tools && m_tools->signalling(); };
    for (InstanceSlot *slot : {&m_firstSlot, &m_auxSlot}) {
        connect(slot, &InstanceSlot::wakeReceived, this, &frmSysTray::pokeLblDDE1);
        connect(slot, &InstanceSlot::closeRequested, this, &frmSysTray::Form_Unload, Qt::QueuedConnection);
    }
}

frmSysTray::~frmSysTray()
{
    delete m_mnu0;
}

controls::rkonImageList &frmSysTray::image1()
{
    if (!std::exchange(m_image1Restored, true))
        Image1.UserControl_ReadProperties(controls::storedPropertiesOfFile(resources::trayIconStore()));
    return Image1;
}

void frmSysTray::buildMenu()
{
    m_mnu0 = new QMenu;
    m_mnu0->setObjectName(QStringLiteral("mnu0"));
    const auto item = [](QMenu *menu, const char *name) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuSystray = item(m_mnu0, "mnuSystray");
    m_mnu0->addSeparator();
    m_mnuUtilMenu = m_mnu0->addMenu(QString());
    m_mnuUtilMenu->setObjectName(QStringLiteral("mnuUtilMenu"));
    mnuUtil = m_mnuUtilMenu->menuAction();
    mnuUtil->setObjectName(QStringLiteral("mnuUtil"));
    mnuAlarme = item(m_mnuUtilMenu, "mnuAlarme");
    mnuDesligar = item(m_mnuUtilMenu, "mnuDesligar");
    mnuProteger = item(m_mnuUtilMenu, "mnuProteger");
    for (QAction *checked : {mnuAlarme, mnuDesligar, mnuProteger})
        checked->setCheckable(true);
    m_mnuUtilMenu->addSeparator();
    mnuAtalho = item(m_mnuUtilMenu, "mnuAtalho");
    m_mnu0->addSeparator();
    mnuSair = item(m_mnu0, "mnuSair");
    m_mnu0->setDefaultAction(mnuSystray);

    connect(mnuSystray, &QAction::triggered, this, &frmSysTray::mnuSystray_Click);
    connect(mnuSair, &QAction::triggered, this, [this] {
        // The user's Exit keeps a calculator whose tape could not be written, unless the user lets it go.
        if (m_windows.frmCalcula && !m_windows.frmCalcula->tapeLetsClose())
            return;
        mnuSair_Click();
    });
    connect(mnuAlarme, &QAction::triggered, this,
            [this] { runTool(mnuAlarme, &TrayTools::mnuAlarme_Click); });
    connect(mnuDesligar, &QAction::triggered, this,
            [this] { runTool(mnuDesligar, &TrayTools::mnuDesligar_Click); });
    connect(mnuProteger, &QAction::triggered, this,
            [this] { runTool(mnuProteger, &TrayTools::mnuProteger_Click); });
    connect(mnuAtalho, &QAction::triggered, this,
            [this] { runTool(mnuAtalho, &TrayTools::mnuAtalho_Click); });
}

void frmSysTray::runTool(QAction *item, void (TrayTools::*command)())
{
    // The check mark shows what the command did, never the click itself.
    if (item->isCheckable())
        item->setChecked(!item->isChecked());
    if (m_tools)
        (m_tools->*command)();
}

void frmSysTray::popUpMenu()
{
    // The program's own menu at the cursor, on every desktop: a menu handed to the notification
    // area would be drawn by some desktops as an exported copy.
    if (!m_unloading)
        m_mnu0->popup(QCursor::pos());
}

void frmSysTray::Form_Load()
{
    // No window to move off the screen and no start window to unload: the controller is not a window.
    m_globals.UserLangId = qint16(m_environment.locale.langId);
    m_globals.WinPlatform = 2;
    m_globals.UiLanguage =
        quint8(chooseUiLanguage(m_settings.get(kConfigura, QStringLiteral("Idiomas2"), QStringLiteral("0")),
                                m_environment.locale.langId));
    m_catalogue.setLanguage(m_globals.UiLanguage);
    PopMenu1.UserControl_ReadProperties(
        trayMenuProperties(), m_mnu0, {true, m_tag, m_commandLine.text, controls::menuXpSetting(m_settings)});
    fTraduzir();
    m_globals.AppFolder = withTrailingSlash(m_environment.programFolder);
    m_globals.ParagraphBreak = QStringLiteral("\r\n\r\n");
    m_globals.WindowsFolder = withTrailingSlash(m_environment.dataFolder);
    m_globals.DecimalSeparator = m_environment.locale.decimal;
    m_globals.ShortDateFormat = m_environment.locale.shortDateFormat;

    if (m_commandLine.sendsClose()) {
        closeRunningCopy();
        if (m_commandLine.endsAfterClose()) {
            m_role = StartRole::Closing;
            trace(QStringLiteral("role closing"));
            Form_Unload();
            return;
        }
    }

    if (const auto segur =
            platform::toFlag(m_settings.get(kConfigura, QStringLiteral("Segur"), QStringLiteral("0"))))
        mnuProteger->setChecked(*segur);

    const bool firstRunning = firstCopyRunning();
    const bool auxiliaryRunning = firstRunning && m_commandLine.asksForAuxiliary() && auxiliaryCopyRunning();
    m_role = decideRole(m_commandLine, firstRunning, auxiliaryRunning);
    switch (m_role) {
    case StartRole::Waking:
        trace(QStringLiteral("role waking"));
        wake(m_firstSlot);
        break;
    case StartRole::WakingAuxiliary:
        // One auxiliary copy at most: two would share, and destroy, one tape file.
        trace(QStringLiteral("role waking aux"));
        wake(m_auxSlot);
        break;
    case StartRole::Auxiliary:
        startAuxiliaryCopy();
        break;
    case StartRole::First:
        startFirstCopy();
        break;
    case StartRole::Closing:
        Form_Unload();
        break;
    }
}

bool frmSysTray::firstCopyRunning()
{
    const auto claim = m_firstSlot.claim(m_environment.patienceMs);
    // A copy that holds the marker but never answers counts as running; without a usable runtime
    // folder (Unavailable) this start becomes the first copy.
    return claim == InstanceSlot::Claim::Held || claim == InstanceSlot::Claim::Unreachable;
}

bool frmSysTray::auxiliaryCopyRunning()
{
    m_firstSlot.dropPeer();
    const auto claim = m_auxSlot.claim(m_environment.patienceMs);
    return claim == InstanceSlot::Claim::Held || claim == InstanceSlot::Claim::Unreachable;
}

void frmSysTray::closeRunningCopy()
{
    switch (m_firstSlot.claim(m_environment.patienceMs)) {
    case InstanceSlot::Claim::Held:
        trace(QStringLiteral("closing running copy"));
        m_firstSlot.askToCloseAndWait();
        trace(QStringLiteral("running copy closed"));
        break;
    case InstanceSlot::Claim::Taken:
        // Nothing runs. A closing start must not keep the marker; an updating one goes on as the first copy.
        if (m_commandLine.endsAfterClose())
            m_firstSlot.release();
        break;
    case InstanceSlot::Claim::Unreachable:
    case InstanceSlot::Claim::Unavailable:
        break;
    }
}

void frmSysTray::startAuxiliaryCopy()
{
    m_tag = QStringLiteral("2");
    PopMenu1.Clear(); // an auxiliary copy keeps the plain tray menu
    trace(QStringLiteral("role aux ") + m_tag);
    showCalculator();
    if (m_commandLine.asksForTimeMode() && m_windows.frmCalcula) {
        trace(QStringLiteral("time mode"));
        m_windows.frmCalcula->mnuTempo_Click();
    }
    // No tray icon and no first-copy marker; later "outra" starts wake this copy instead.
    m_auxSlot.listen();
}

void frmSysTray::startFirstCopy()
{
    m_tag = QStringLiteral("1");
    trace(QStringLiteral("role first"));
    // A stored flag that does not read as one counts as on.
    const bool stayInTray =
        platform::toFlag(m_settings.get(kConfigura, QStringLiteral("FicarSystray"), QStringLiteral("True")))
            .value_or(true);
    if (firstCopyShowsCalculator(m_commandLine, [this] { return trayAvailable(); })) {
        // The calculator first, its icon right after (both before the first event is handled):
        // asking the desktop for its notification area takes a while.
        showCalculator();
        if (stayInTray)
            SysTray(3);
    } else {
        SysTray(3);
        m_tray.startBlinking();
    }
    // The marker comes last, so a later start never finds a copy that is still starting.
    if (m_firstSlot.listen())
        trace(QStringLiteral("listening"));
}

void frmSysTray::wake(InstanceSlot &slot)
{
    m_lblDDE1LinkMode = 1;
    setLblDDE1(QStringLiteral("max") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    slot.wake(m_lblDDE1, m_environment.wakeAnswerMs);
    QCoreApplication::processEvents();
    Form_Unload();
}

void frmSysTray::showCalculator()
{
    if (!m_windows.frmCalcula)
        return;
    trace(QStringLiteral("show frmCalcula"));
    m_windows.frmCalcula->show();
}

void frmSysTray::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    SysTray(4);
    m_hotKey.unregister();
    const std::pair<const char *, ManagedWindow *> order[] = {
        {"frmRegra", m_windows.frmRegra},
        {"frmCheque", m_windows.frmCheque},
        {"frmPromissoria", m_windows.frmPromissoria},
        {"frmData", m_windows.frmData},
        {"frmJuro", m_windows.frmJuro},
        {"frmConverte", m_windows.frmConverte},
        // Last, so that its tape file holds the blocks the tool windows added while closing.
        {"frmCalcula", m_windows.frmCalcula},
    };
    for (const auto &[name, window] : order) {
        if (window && window->isLoaded()) {
            window->unload();
            trace(QStringLiteral("unloaded ") + QLatin1String(name));
        }
    }
    // Frees the markers and only then answers a start that waits for this shutdown.
    m_firstSlot.release();
    m_auxSlot.release();
    m_unloaded = true;
    if (m_environment.quit)
        m_environment.quit();
}

void frmSysTray::quitEventLoop()
{
    // Outside any loop, exit() would make every later loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void frmSysTray::fTraduzir()
{
    const auto text = [this](int id, const QString &s1 = QString()) {
        return m_catalogue.GetMessageText(id, s1);
    };
    mnuSystray->setText(text(81, QStringLiteral("   Ctrl+Shift+C")));
    m_mnuUtilMenu->setTitle(text(83));
    mnuAlarme->setText(text(67).trimmed());
    mnuDesligar->setText(text(70).trimmed());
    mnuProteger->setText(text(84));
    mnuAtalho->setText(text(85));
    mnuSair->setText(text(87));
    styleMenus();
}

void frmSysTray::SysTray(int xQual)
{
    m_tray.SysTray(xQual);
    if (xQual == 3 || xQual == 4)
        holdHotKey();
}

void frmSysTray::setWindowHotKey(QWidget *window)
{
    m_hotKeyWindow = window;
    holdHotKey();
}

void frmSysTray::holdHotKey()
{
    // Taken or given back as the event loop runs: the grab waits on the X server, which no start
    // should wait for before its window shows.
    if (std::exchange(m_hotKeyCheckPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_hotKeyCheckPending = false;
        if (!m_unloading && (m_hotKeyWindow || m_tray.isShown()))
            m_hotKey.registerCtrlShiftC();
        else
            m_hotKey.unregister();
    });
}

void frmSysTray::hotKeyPressed()
{
    if (m_unloading)
        return;
    const CalculatorWindow *calc = m_windows.frmCalcula;
    if (m_tray.isShown() && calc && !calc->isShown()) {
        mnuSystray_Click();
        return;
    }
    if (m_hotKeyWindow)
        bringUp(*m_hotKeyWindow);
}

void frmSysTray::mnuSystray_Click()
{
    CalculatorWindow *calc = m_windows.frmCalcula;
    if (!calc || m_unloading)
        return;
    calc->show();
    QCoreApplication::processEvents();
    calc->showNormalFocused();
}

void frmSysTray::mnuSair_Click()
{
    Form_Unload();
}

void frmSysTray::setLblDDE1(const QString &text)
{
    if (text == m_lblDDE1)
        return;
    m_lblDDE1 = text;
    lblDDE1_Change();
}

void frmSysTray::pokeLblDDE1(const QString &text)
{
    m_lblDDE1 = text;
    lblDDE1_Change();
}

void frmSysTray::lblDDE1_Change()
{
    if (m_lblDDE1LinkMode == 1)
        return;
    if (m_lblDDE1.left(3) == QLatin1String("max")) {
        trace(QStringLiteral("woken"));
        mnuSystray_Click();
    }
}

} // namespace app
