#pragma once
// frmCalcula, the calculator window: shows the calculator model (tape, display, counter, time
// display, keypad), forwards keys and clicks to it, and does the window's own work: load with
// the stored options, the tape file and unload, clearing with a backup record, activation,
// layout, key notes and sounds, menus and language, colour schemes, options, help and the
// commands that start other programs. The logic lives in the model and in the small files
// beside this one.
#include "app/activation.h"
#include "app/dialogs.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/numlock.h"
#include "app/registry.h"
#include "app/shell.h"
#include "calculator/calculator.h"
#include "controls/imagelist/rkonimagelist.h"
#include "mainwindow/layout.h"
#include "mainwindow/menuimages.h"
#include "mainwindow/menuskin.h"
#include "mainwindow/storedoptions.h"
#include "mainwindow/tapefields.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/traylink.h"
#include "mainwindow/windowcommands.h"
#include "platform/clipboard.h"
#include "platform/clipboardwatch.h"
#include "platform/midiout.h"
#include "platform/printjobs.h"
#include "platform/savefile.h"
#include "platform/settings.h"
#include "platform/windowframe.h"
#include "resources/iconstores.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace controls
{
class XPButton;
}

namespace mainwindow
{

class MenuShortcutFilter;
class MenuTree;
class TapeView;
class TapeCommands; // tape commands
class TapeSaver;

// The entry box `txtEntrada`: the text lives in the model; this widget only holds the keyboard
// focus out of sight, so that typed keys reach the calculator.
class EntryFocus final : public QWidget
{
public:
    explicit EntryFocus(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::function<void()> gotFocus;

protected:
    void focusInEvent(QFocusEvent *) override
    {
        if (gotFocus)
            gotFocus();
    }
};

struct CalculaServices {
    app::Globals &globals;
    platform::SettingsStore &settings;
    app::MessageCatalogue &catalogue;
    TrayLink &tray;
    app::Dialogs &dialogs;
    platform::Clipboard &clipboard;
    app::RegistryBackend &registry;
    platform::MidiOut &midi;
    platform::Locale locale; // the user's locale; the load may repair its decimal symbol
    app::DocumentOpener opener = app::desktopOpener();
    std::function<app::NumLockOutcome(bool)> ensureNumLockOn = &app::EnsureNumLockOn;
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
    QString executablePath; // the autostart entry starts it with " systray"; another copy starts it
    bool useHotKey = true;
    QString commandLine{}; // the whole argument text; "debugar" keeps the menus plain
    // The owner-drawn menu control and its icons; null: Qt's own menus.
    MenuSkin *menuSkin = nullptr;
    const MenuImageList *menuImages = nullptr;
    ProgramLauncher startProgram = detachedLauncher();
    QStringList executableSearchPaths{};      // where the system calculator is looked for; empty: PATH
    ToolWindows *tools = nullptr;             // the tool windows of the menu; null: none opens
    platform::PrintJobs *printJobs = nullptr; // where the tape's prints run; null: a thread of its own
    // The part of the screen that windows may take (without panels); empty: the screen's own.
    std::function<QRect()> availableArea{};
};

class frmCalcula final : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmCalcula(CalculaServices services, QWidget *parent = nullptr);
    ~frmCalcula() override;

    calculator::Calculator &calc() { return *m_calc; }
    // The image list control of the menu icons, restored from the window's stored data when first
    // needed (the first menu drawn): the first window shows no menu icon.
    const controls::rkonImageList &image1() const;
    bool isUnloading() const { return m_unloading; }

    // Load and unload.
    void Form_Load();
    void Form_Unload();
    // The unload's first step, once per load: the tape file is written. When that fails the user
    // is told, unless the end is forced or the user already agreed to close without it.
    void keepTape();
    // Before a close that the window may still refuse: the tape file is written, and when that
    // fails the user is told and asked whether to close all the same. False: the window stays,
    // with its tape, and the save is tried again as any other.
    bool tapeLetsClose();
    // Whether a change of the calculation waits to be written to the tape file.
    bool isTapeSavePending() const;
    // Unloads once: the unload's steps, then the window goes away (deleted later).
    void unloadWindow();

    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    void Form_KeyDown(int KeyCode);
    void Form_KeyUp(int KeyCode);
    void Timer1_Timer();
    // Timer1 is enabled from an activation to the next deactivation; while enabled it ticks
    // only until a tick finds nothing to do, and a change that a tick could act on wakes it.
    bool isTimer1Active() const { return m_timer1Enabled; }
    bool isTimer1Ticking() const { return Timer1.isActive(); }
    void wakeTimer1();

    // The menus, built from the menu tree; items by objectName.
    const MenuTree &menus() const { return *m_menus; }

    // Menu commands.
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuLimpar_Click();
    void mnuBackup_Click();
    void mnuMostraBack_Click();
    void mnuNumeral_Click(int Index);
    void mnuCor1_Click();
    void mnuCor2_Click();
    void mnuCor3_Click();
    void mnuCor4_Click();
    void mnuXP_Click();
    void mnuPortuguese_Click();
    void mnuEnglish_Click();
    void mnuSpanish_Click();
    void ApplyLanguage();
    void mnuGrande_Click();
    void mnuOcultar_Click();
    void mnuSemSom_Click();
    void mnuBeep_Click();
    void mnuSom_Click();
    void mnuEnter_Click();
    void mnuIgual_Click();
    void mnuVisivel_Click();
    void mnuTempo_Click();
    void mnuFicar_Click();
    void mnuNumLock_Click();
    void mnuMonit_Click();
    void mnuAjuda_Click();
    void mnuCalc_Click();
    void mnuEmail_Click();
    void mnuExtenso_Click();
    void mnuOutra_Click();
    void mnuWindows_Click();
    void mnuUtil_Click();
    void mnuJuro_Click();
    void mnuData_Click();
    void mnuRegra_Click();
    void mnuConverte_Click();
    void mnuCheque_Click();
    void mnuPromissoria_Click();
    void lblVisor_Click(int Index);
    void lblVisor_DblClick(int Index);
    void fraTeclado_Click();
    void fraTeclado_DblClick();
    void ScaleLayout(bool enlarge);

    // The clipboard monitor's work on each tick of Timer1 (filled in by the monitor).
    std::function<void()> clipboardMonitor;

    // The items the window's code uses, from the menu tree; a submenu by its menu.
    QAction *mnu1 = nullptr;
    QAction *mnuConfig = nullptr;
    QAction *mnu9 = nullptr;
    QMenu *mnu4 = nullptr;
    QMenu *mnuForm = nullptr;
    QAction *mnuOutra = nullptr, *mnuWindows = nullptr, *mnuData = nullptr, *mnuJuro = nullptr;
    QAction *mnuRegra = nullptr, *mnuExtenso = nullptr, *mnuCheque = nullptr, *mnuPromissoria = nullptr;
    QAction *mnuConverte = nullptr, *mnuUtil = nullptr;
    QAction *mnuUndo = nullptr, *mnuRedo = nullptr, *mnuCopiar = nullptr;
    QAction *mnuEditar = nullptr, *mnuLocalizar = nullptr, *mnuAgrupar = nullptr, *mnuSalvar = nullptr;
    std::array<QAction *, 3> mnuImprimir{};
    QAction *mnuMatricial = nullptr;
    QAction *mnuAjuda = nullptr, *mnuCalc = nullptr, *mnuEmail = nullptr;
    QAction *mnuLimpar = nullptr, *mnuMostraBack = nullptr, *mnuBackup = nullptr, *mnuTempo = nullptr;
    std::array<QAction *, 3> mnuNumeral{};
    QAction *mnuCor1 = nullptr, *mnuCor2 = nullptr, *mnuCor3 = nullptr, *mnuCor4 = nullptr;
    QAction *mnuPortuguese = nullptr, *mnuEnglish = nullptr, *mnuSpanish = nullptr;
    QAction *mnuGrande = nullptr, *mnuOcultar = nullptr;
    QAction *mnuSemSom = nullptr, *mnuBeep = nullptr, *mnuSom = nullptr;
    QAction *mnuFicar = nullptr, *mnuEnter = nullptr, *mnuIgual = nullptr, *mnuVisivel = nullptr;
    QAction *mnuNumLock = nullptr, *mnuMonit = nullptr, *mnuXP = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    enum class MouseAction { None, Click, DblClick };
    MouseAction clickOf(QObject *watched, QEvent *event);
    QObject *m_doubleClicked = nullptr; // the control whose double-click awaits its release
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWidgets();
    void buildMenus();
    void buildFlag();
    void applyScheme(int number);
    void languageCommand(int language);
    void soundFailure(bool opened);
    void finishAndClear();
    void showTool(Tool tool);
    void openWebSite();
    // Hands `target` to the desktop: the window minimises once a program took it, `refused` runs
    // when none did. Neither runs for a window that is gone or unloading by then.
    void openThenMinimise(const QString &target, std::function<void()> refused);
    void bindModel();
    void applyLayout();
    void fitCounterFont();
    void focusEntry();
    void silenceNote();
    void playNote(int noteIndex, int velocity);
    void onKeypadMouseUp(calculator::PadKey key, int button);
    bool handleKeyEvent(QKeyEvent *event, bool press);
    void selectMenuBar();
    void restoreTape();
    void keepTapeOfOtherSymbols(const QString &tape);
    void scheduleTapeSave();
    TapeRecord tapeRecord() const;
    QString tapePath() const;
    void tapeSaveFailed(const platform::SaveOutcome &outcome);
    void tellTapeSaveFailure();
    void fixDecimalSymbol();
    void applyStoredGeometry(const StoredOptions &options);
    void showDisplays();
    void showUndoRedo();
    bool documentAmountAccepted(const QString &display);
    void syncOptions();
    // Writes options the user chose in the menus at once, as the tape is, so that a run that
    // ends without unloading keeps them; the load's replay of the stored options writes nothing.
    void keepOptions(const QList<std::pair<QString, QString>> &options);
    bool firstCopy() const;
    QString backupPath() const;
    double screenWidth() const;
    double screenHeight() const;
    // The window's outer height and width, the window manager's frame included.
    double windowHeight() const;
    void setWindowHeight(double twips);
    // The stored option of the outer height, minimised too: X11 keeps the height the window comes
    // back to, the one the user chose.
    std::pair<QString, QString> heightOption() const;
    double windowWidth() const;
    // The width that the layout fixes (3300 or 5220): the client width plus the designed border.
    double layoutWidth() const;
    void setLayoutWidth(double twips);
    // The outer rectangle in pixels: the frame's top-left corner is the window's place.
    QRect outerGeometry() const;
    // Takes the frame that the window manager draws (or will draw) round the window.
    void learnFrame(std::optional<QMargins> frame);
    void watchFrame();
    void centreOnScreen();
    void moveOuterTo(QPoint corner);
    QRect availableArea() const;
    // The whole window within the available area: no taller than it and, with `place`, moved
    // inside it.
    void fitInAvailableArea(bool place);
    controls::XPButton *key(calculator::PadKey key) const;
    bool isNormalState() const;

    CalculaServices s;
    std::unique_ptr<calculator::Calculator> m_calc;
    std::unique_ptr<TapeView> m_tapeView;
    std::unique_ptr<MenuTree> m_menus;
    MenuShortcutFilter *m_shortcutFilter = nullptr;
    PlainMenuSkin m_plainSkin;
    // The menu icons (44 of 16 x 16), restored from the window's stored data once per window.
    mutable controls::rkonImageList Image1;
    mutable bool m_image1Restored = false;
    ImageListMenuImages m_menuImages{[this]() -> const controls::rkonImageList & { return image1(); },
                                     resources::calculatorDenseIconStore()};
    LayoutModel m_layout;
    QTimer Timer1;
    bool m_timer1Enabled = false;
    platform::ClipboardWatch m_clipboardWatch;
    // The tape file follows the calculation while the window is open, so a crash loses little.
    TapeSaver *m_tapeSaver = nullptr;
    // A failed save is told once the user stops typing for a moment (a box would take the keys).
    std::optional<platform::SaveOutcome> m_untoldSaveFailure;
    QTimer m_saveFailureTell;
    QElapsedTimer m_sinceSaveFailure;
    QElapsedTimer m_sinceChange;

    QWidget *m_client = nullptr;
    QPlainTextEdit *txtFita = nullptr;
    EntryFocus *txtEntrada = nullptr;
    std::array<QLabel *, 3> lblVisor{};
    QFrame *fraTeclado = nullptr;
    QLabel *imgUSA = nullptr;
    QColor m_displayBack{Qt::white};               // the display labels' background, from the colour scheme
    std::array<controls::XPButton *, 20> m_keys{}; // in the order of keypadPlaces()
    // The window system's activation changes, turned into Form_Activate and Form_Deactivate.
    app::WindowActivation *m_activation = nullptr;

    float m_tapeHeight = 1545;
    // The window manager's frame round the window, in pixels: told by the manager, or the last
    // frame it told in this run until it tells this window's; none without a manager. Asked first
    // of all, so that the manager's answer is there when the load places the window.
    QMargins m_frame =
        platform::askFrameExtents(*this).value_or(platform::lastFrameExtents().value_or(QMargins()));
    // An outer height was given (stored, enlarged, fitted): a frame told later keeps it.
    bool m_outerHeightGiven = false;
    platform::FrameExtentsWatch *m_frameWatch = nullptr;
    int m_lastActivateTime = 0; // seconds of the day
    bool m_unloading = false;
    bool m_loaded = false;
    bool m_tapeKept = false;
    bool m_tapeLossAccepted = false; // the user chose to close although the last save failed
    bool m_inResize = false;

    // Tape commands: find, group, notes, re-entry, save, print, paper roll, clipboard monitor.
public:
    TapeCommands &tapeCommands() { return *m_tapeCommands; }

private:
    friend class TapeCommands;
    void wireTapeCommands();
    std::shared_ptr<TapeCommands> m_tapeCommands; // destroyed before the calculator it uses
};

} // namespace mainwindow
