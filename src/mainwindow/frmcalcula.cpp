/*
 * Builds the calculator window's widgets and menus, binds them to the engine's state once it is
 * loaded, and passes window events back to the engine. The constructor makes the widgets, the
 * timers and the tape saver, and bindModel connects each state signal to the one widget it
 * updates. Timer1 drives the clipboard monitor and runs only while something may have changed:
 * wakeTimer1 starts it, and a tick stops it once the monitor is idle. A close goes through
 * closeEvent to unloadWindow, which sets m_unloading first so later handlers leave the engine
 * alone, then deletes the window later.
 */
#include "mainwindow/frmcalcula.h"
#include "mainwindow/colorschemes.h"

#include "app/activation.h"
#include "app/windowfilter.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "controls/imagelist/imagelistfile.h"
#include "mainwindow/keypadactions.h"
#include "mainwindow/menutree.h"
#include "mainwindow/tapecommands.h"
#include "mainwindow/tapefile.h"
#include "mainwindow/tapesaver.h"
#include "mainwindow/tapeview.h"
#include "platform/fonts.h"
#include "resources/iconstores.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace mainwindow
{

using calculator::PadKey;

frmCalcula::frmCalcula(CalculaServices services, QWidget *parent)
    : QMainWindow(parent), s(std::move(services))
{
    setObjectName(QStringLiteral("frmCalcula"));
    // A plain close does not delete the window. Only unloadWindow schedules the deletion, and only
    // after Form_Unload has run.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral(" Tallymoor"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildMenus();
    buildWidgets();
    buildFlag();
    // A 50 ms tick that runs only after wakeTimer1 has started it.
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &frmCalcula::Timer1_Timer);
    connect(&m_clipboardWatch, &platform::ClipboardWatch::changed, this, &frmCalcula::wakeTimer1);
    // Options, edit mode, number formats: whatever a menu changes, a tick may act on.
    for (QAction *action : findChildren<QAction *>())
        connect(action, &QAction::triggered, this, &frmCalcula::wakeTimer1);
    // The saver asks for the path and the record through callbacks when it saves, so it writes the
    // tape as it is then. As a child of the window, it goes with the window.
    m_tapeSaver = new TapeSaver([this] { return tapePath(); }, [this] { return tapeRecord(); }, this);
    connect(m_tapeSaver, &TapeSaver::failed, this, &frmCalcula::tapeSaveFailed);
    // A save that succeeds after a failure drops the failure that was still waiting to be told.
    connect(m_tapeSaver, &TapeSaver::recovered, this, [this] { m_untoldSaveFailure.reset(); });
    m_saveFailureTell.setSingleShot(true);
    m_saveFailureTell.setInterval(TapeSaveFailureCheckMs);
    connect(&m_saveFailureTell, &QTimer::timeout, this, &frmCalcula::tellTapeSaveFailure);
    // A deactivation reaches Form_Deactivate only while the engine exists and the window is not
    // unloading.
    m_activation = new app::WindowActivation(
        *this, [this] { Form_Activate(); },
        [this] {
            if (m_calc && !m_unloading)
                Form_Deactivate();
        });
    watchFrame();
    // The window is whole: its key preview and the menus' shortcut filter watch its own widgets.
    app::installWindowFilter(*this, *this);
    // The filters are installed last, when every widget exists, so they see all of them.
    app::installWindowFilter(*this, *m_shortcutFilter);
}

frmCalcula::~frmCalcula()
{
    // Nothing of the window answers an activation change while the widget below it goes.
    delete m_activation;
    // The filters come off in the reverse of the order they were installed in.
    app::removeWindowFilter(*this, *m_shortcutFilter);
    app::removeWindowFilter(*this, *this);
}

void frmCalcula::buildWidgets()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    QFont tapeFont(platform::installedFamily(QStringLiteral("Courier New")));
    tapeFont.setStyleHint(QFont::TypeWriter);
    tapeFont.setBold(true);
    tapeFont.setPointSizeF(m_layout.tapeFont);
    txtFita = new QPlainTextEdit(m_client);
    txtFita->setFont(tapeFont);
    txtFita->setObjectName(QStringLiteral("txtFita"));
    txtFita->setReadOnly(true);
    txtFita->setUndoRedoEnabled(false);
    // Without wrapping, each tape line stays on one line however long it is.
    txtFita->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFita->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    txtEntrada = new EntryFocus(m_client);
    txtEntrada->setObjectName(QStringLiteral("txtEntrada"));

    const char *labelNames[] = {"lblVisor0", "lblVisor1", "lblVisor2"};
    const char *labelFonts[] = {"Verdana", "Arial", "Verdana"};
    for (int i = 0; i < 3; ++i) {
        lblVisor[i] = new QLabel(m_client);
        lblVisor[i]->setObjectName(QLatin1String(labelNames[i]));
        lblVisor[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblVisor[i]->setAutoFillBackground(true);
        QFont font{platform::installedFamily(QString::fromLatin1(labelFonts[i]))};
        // Labels 0 and 2 are bold, and label 1, the counter, is regular.
        font.setBold(i != 1);
        lblVisor[i]->setFont(font);
    }
    lblVisor[1]->setAlignment(Qt::AlignCenter);
    // The time display shows only in time mode; syncOptions sets its visibility from then on.
    lblVisor[2]->hide();

    fraTeclado = new QFrame(m_client);
    fraTeclado->setObjectName(QStringLiteral("fraTeclado"));
    const auto &places = keypadPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PadKey padKey = places[i].key;
        const bool isOperator = padKey == PadKey::Dividir || padKey == PadKey::Vezes ||
                                padKey == PadKey::Menos || padKey == PadKey::Mais;
        auto *button = controls::XPButton::fromProperties(
            isOperator ? controls::operatorKeyBag(places[i].caption)
                       : controls::keypadKeyBag(places[i].caption, padKey == PadKey::Virgula),
            fraTeclado);
        button->setObjectName(QLatin1String(places[i].name));
        // Without focus, typing stays in txtEntrada after a key is pressed.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &controls::XPButton::MouseUp, this,
                [this, padKey](qint16 &mouseButton, qint16 &, float &, float &) {
                    onKeypadMouseUp(padKey, mouseButton);
                });
        m_keys[i] = button;
    }
    // The decimal key keeps a value of its own, and each click copies it into the engine's keypad
    // state. Every key's mouse-up still goes through onKeypadMouseUp.
    connect(key(PadKey::Virgula), &controls::XPButton::Click, this, [this] {
        if (m_calc)
            m_calc->state().keypad.setValue(PadKey::Virgula, key(PadKey::Virgula)->value());
    });
    key(PadKey::Virgula)->setToolTip(QStringLiteral(" Decimal "));
    key(PadKey::Back)->setToolTip(QStringLiteral(" Backspace "));
    lblVisor[0]->setToolTip(QStringLiteral(" Visor "));
    lblVisor[1]->setToolTip(QStringLiteral(" Item "));
    lblVisor[2]->setToolTip(QStringLiteral(" Visor "));

    // The designed client area.
    resize(toPixels(NormalWidth - BorderWidth),
           toPixels(DesignClientHeight) + menuBar()->sizeHint().height());
    // The widgets are placed in the size just set. Its height is the design's client height plus
    // the menu bar's own height.
    applyLayout();
}

const controls::rkonImageList &frmCalcula::image1() const
{
    // The image list is read from its store on the first call only. std::exchange marks it
    // restored before the read, so later calls return the same list.
    if (!std::exchange(m_image1Restored, true))
        Image1.UserControl_ReadProperties(controls::storedPropertiesOfFile(resources::calculatorIconStore()));
    return Image1;
}

controls::XPButton *frmCalcula::key(PadKey padKey) const
{
    return m_keys[keyIndex(padKey)];
}

namespace
{
void setTextColour(QLabel *label, calculator::Colour colour, const QColor &back)
{
    // Both colours are set on a copy of the label's palette, so its other roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
}
} // namespace

void frmCalcula::bindModel()
{
    calculator::CalculatorState &st = m_calc->state();
    m_tapeView = std::make_unique<TapeView>(st.tape, *txtFita);
    // Each item updates only its own label: several change on every key.
    st.display.changed.connect(
        [this](const QString &) { lblVisor[0]->setText(m_calc->state().display.shown()); });
    // The counter's font is fitted again after each new text.
    st.counter.changed.connect([this](const QString &text) {
        lblVisor[1]->setText(text);
        fitCounterFont();
    });
    st.timeDisplay.changed.connect([this](const QString &text) { lblVisor[2]->setText(text); });
    st.displayColour.changed.connect(
        [this](calculator::Colour colour) { setTextColour(lblVisor[0], colour, m_displayBack); });
    st.timeDisplayColour.changed.connect(
        [this](calculator::Colour colour) { setTextColour(lblVisor[2], colour, m_displayBack); });
    st.keypad.changed.connect([this](PadKey padKey, bool value) {
        if (controls::XPButton *button = key(padKey))
            button->setValue(value);
    });
    st.optionsChanged.connect([this] { syncOptions(); });
    // What the clipboard monitor's tick reads besides the clipboard.
    st.tape.selectionChanged.connect([this](qsizetype, qsizetype) { wakeTimer1(); });
    // The monitor's tick also reads the time display, so each change to it wakes the timer.
    st.timeDisplay.changed.connect([this](const QString &) { wakeTimer1(); });
    st.optionsChanged.connect([this] { wakeTimer1(); });
    // The fields of the tape file; the entry and the pending operator change with them.
    st.tape.reset.connect([this] {
        scheduleTapeSave();
        wakeTimer1();
    });
    st.tape.endEdited.connect([this](qsizetype, const QString &) {
        scheduleTapeSave();
        wakeTimer1();
    });
    for (calculator::TextItem *item :
         {&st.total, static_cast<calculator::TextItem *>(&st.display), &st.counter})
        item->changed.connect([this](const QString &) {
            scheduleTapeSave();
            wakeTimer1();
        });
    // The undo and redo items follow the engine's menu states on every change.
    st.menus.changed.connect([this] { showUndoRedo(); });
    txtEntrada->gotFocus = [this] { m_calc->txtEntrada_GotFocus(); };

    m_calc->hooks.clearTape = [this] { mnuLimpar_Click(); };
    m_calc->hooks.silenceNote = [this] { silenceNote(); };
    m_calc->hooks.closeRequested = [this] {
        if (mnuGrande->isChecked() && firstCopy())
            ApplyLanguage();
        close();
    };
    m_calc->hooks.today = [this] { return s.now().date(); };
    // Every widget is filled once from the current state, because the signals above report only
    // later changes.
    showDisplays();
    showUndoRedo();
    syncOptions();
}

void frmCalcula::showUndoRedo()
{
    const calculator::MenuStates &menus = m_calc->state().menus;
    mnuUndo->setEnabled(menus.undoEnabled());
    mnuRedo->setEnabled(menus.redoEnabled());
}

void frmCalcula::showDisplays()
{
    const calculator::CalculatorState &st = m_calc->state();
    lblVisor[0]->setText(st.display.shown());
    lblVisor[1]->setText(st.counter.text());
    fitCounterFont();
    lblVisor[2]->setText(st.timeDisplay.text());
    setTextColour(lblVisor[0], st.displayColour.value(), m_displayBack);
    setTextColour(lblVisor[2], st.timeDisplayColour.value(), m_displayBack);
}

// The marks the engine reads, from the window's menus and state.
void frmCalcula::syncOptions()
{
    calculator::Options &o = m_calc->state().options;
    mnuTempo->setChecked(o.timeMode);
    lblVisor[2]->setVisible(o.timeMode);
    key(PadKey::Virgula)->setButtonEnabled(!o.timeMode);
    // Menu i is checked only for number mode i; for example, mode 2 checks mnuNumeral[2] alone.
    for (int i = 0; i < 3; ++i)
        mnuNumeral[i]->setChecked(int(o.numberMode) == i);
    o.enterAdds = mnuEnter->isChecked();
    o.numLockHeld = mnuNumLock->isChecked();
    o.monitor = mnuMonit->isChecked();
    // Beep wins when both Beep and Som are checked, and neither checked gives Silent.
    o.sound = mnuBeep->isChecked()  ? calculator::SoundMode::Beep
              : mnuSom->isChecked() ? calculator::SoundMode::Notes
                                    : calculator::SoundMode::Silent;
    o.auxiliaryCopy = !firstCopy();
    o.windowVisible = isVisible();
    o.windowNormal = isNormalState();
}

bool frmCalcula::firstCopy() const
{
    // Tag "2" marks an auxiliary copy, and any other tag counts as the first copy.
    return s.tray.Tag() != QLatin1String("2");
}

bool frmCalcula::isNormalState() const
{
    // Only minimized and maximized count as not normal. A full-screen state by itself still counts
    // as normal.
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

void frmCalcula::focusEntry()
{
    txtEntrada->setFocus(Qt::OtherFocusReason);
}

void frmCalcula::onKeypadMouseUp(PadKey padKey, int button)
{
    if (!m_calc)
        return;
    // keypadMouseUp decides what follows the key. FocusBack also moves the entry's selection start
    // to 200 after focusing it.
    switch (keypadMouseUp(*m_calc, padKey, button)) {
    case AfterKey::FocusBack:
        focusEntry();
        m_calc->state().entry.setSelStart(200);
        break;
    case AfterKey::FocusEntry:
        focusEntry();
        break;
    case AfterKey::PopupMenu:
        mnu4->popup(QCursor::pos());
        break;
    }
}

void frmCalcula::mnuUndo_Click()
{
    m_calc->mnuUndo_Click();
}

void frmCalcula::mnuRedo_Click()
{
    m_calc->mnuRedo_Click();
}

// The display and the time display offer the number formats; the counter opens another copy.
void frmCalcula::lblVisor_Click(int Index)
{
    // A single click on index 1, the counter, opens no menu; its double click opens another copy
    // instead.
    if (Index != 1)
        mnuForm->popup(QCursor::pos());
}

void frmCalcula::lblVisor_DblClick(int Index)
{
    if (Index == 1)
        mnuOutra_Click();
}

void frmCalcula::fraTeclado_Click()
{
    QApplication::beep();
}

void frmCalcula::fraTeclado_DblClick()
{
    // Each double click moves through the colour menus in the order 1, 2, 4, 3 and back to 1.
    // Scheme 3 checked, or no scheme checked, goes to scheme 1.
    if (mnuCor1->isChecked())
        mnuCor2_Click();
    else if (mnuCor2->isChecked())
        mnuCor4_Click();
    else if (mnuCor4->isChecked())
        mnuCor3_Click();
    else
        mnuCor1_Click();
}

void frmCalcula::Timer1_Timer()
{
    // What the user copies while one of the window's own boxes is active is meant for that box: the
    // monitor looks again once the window has the activation back.
    if (m_activation && m_activation->ownWindowActive()) {
        Timer1.stop();
        return;
    }
    // The monitor runs at most once per tick. With no tape commands the timer stops after this
    // tick. Otherwise it keeps running until the tape commands report the monitor idle.
    if (clipboardMonitor)
        clipboardMonitor();
    if (!m_tapeCommands || m_tapeCommands->monitorIdle())
        Timer1.stop();
    else
        wakeTimer1();
}

void frmCalcula::wakeTimer1()
{
    // No start once unloading has begun or the timer is disabled. An active timer is left alone,
    // so repeated wakes never restart its interval.
    if (m_timer1Enabled && !m_unloading && !Timer1.isActive())
        Timer1.start();
}

bool frmCalcula::event(QEvent *e)
{
    // Activation changes reach the engine's activation only while it is loaded and not unloading.
    if (m_calc && !m_unloading &&
        (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
        m_activation->windowEvent(e->type());
        if (e->type() == QEvent::WindowActivate)
            wakeTimer1();
    }
    return QMainWindow::event(e);
}

void frmCalcula::closeEvent(QCloseEvent *e)
{
    // With no notification area to hide into, a calculator that stays in the tray stays in the
    // task bar instead of vanishing. The end of the session still closes it.
    if (!m_unloading && m_loaded && firstCopy() && mnuFicar->isChecked() && !s.tray.trayAvailable() &&
        !qApp->isSavingSession()) {
        e->ignore();
        showMinimized();
        return;
    }
    // The tape that could not be written stays with the window unless the user lets it go.
    if (!m_unloading && !qApp->isSavingSession() && !tapeLetsClose()) {
        e->ignore();
        return;
    }
    // An accepted close unloads the window once. A close that arrives during the unload is only
    // accepted.
    e->accept();
    if (!m_unloading)
        unloadWindow();
}

void frmCalcula::unloadWindow()
{
    if (m_unloading)
        return;
    // m_unloading is set first so that handlers reached during Form_Unload or hide leave the
    // engine alone. The timers and the pending save stop before the unload, so none of them fires
    // on a window that is going.
    m_unloading = true;
    m_timer1Enabled = false;
    Timer1.stop();
    m_tapeSaver->cancel();
    m_saveFailureTell.stop();
    if (m_loaded)
        Form_Unload();
    hide();
    // The window is deleted on the return to the event loop. CalculaHost's QPointer then becomes
    // null, and the next show builds a new window.
    deleteLater();
}

void frmCalcula::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_calc) {
        syncOptions();
        // Mapped next: the frame known now keeps the window from moving once it shows.
        if (!e->spontaneous())
            learnFrame(platform::askFrameExtents(*this));
    }
    // Form_Resize runs on every show, even before the engine is bound. The fit to the available
    // area runs only once the engine exists.
    Form_Resize();
    if (m_calc)
        fitInAvailableArea(true);
}

void frmCalcula::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    // A hidden window reports windowVisible false to the engine through syncOptions.
    if (m_calc)
        syncOptions();
}

void frmCalcula::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // A minimize or a restore changes windowNormal, so the options are read again, the monitor is
    // woken and the layout is resized.
    if (e->type() == QEvent::WindowStateChange && m_calc) {
        wakeTimer1();
        syncOptions();
        Form_Resize();
    }
}

void frmCalcula::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // Every resize, including one from the window manager, goes through Form_Resize.
    Form_Resize();
}

} // namespace mainwindow
