#include "mainwindow/frmcalcula.h"

#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/keypadactions.h"
#include "mainwindow/tapeview.h"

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
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral(" Tallymoor"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildMenus();
    buildWidgets();
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &frmCalcula::Timer1_Timer);
    connect(&m_hotKey, &platform::GlobalHotKey::activated, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    qApp->installEventFilter(this);
}

frmCalcula::~frmCalcula()
{
    qApp->removeEventFilter(this);
}

void frmCalcula::buildWidgets()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    txtFita = new QPlainTextEdit(m_client);
    txtFita->setObjectName(QStringLiteral("txtFita"));
    txtFita->setReadOnly(true);
    txtFita->setUndoRedoEnabled(false);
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
        QFont font{QString::fromLatin1(labelFonts[i])};
        font.setBold(i != 1);
        lblVisor[i]->setFont(font);
    }
    lblVisor[1]->setAlignment(Qt::AlignCenter);
    lblVisor[2]->hide();

    fraTeclado = new QFrame(m_client);
    fraTeclado->setObjectName(QStringLiteral("fraTeclado"));
    fraTeclado->installEventFilter(this);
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
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &controls::XPButton::MouseUp, this,
                [this, padKey](qint16 &mouseButton, qint16 &, float &, float &) {
                    onKeypadMouseUp(padKey, mouseButton);
                });
        m_keys[i] = button;
    }
    connect(key(PadKey::Virgula), &controls::XPButton::Click, this, [this] {
        if (m_calc)
            m_calc->state().keypad.setValue(PadKey::Virgula, key(PadKey::Virgula)->value());
    });
    key(PadKey::Virgula)->setToolTip(QStringLiteral(" Decimal "));
    key(PadKey::Back)->setToolTip(QStringLiteral(" Backspace "));

    // The designed client area.
    resize(toPixels(NormalWidth - BorderWidth),
           toPixels(DesignClientHeight) + menuBar()->sizeHint().height());
    applyLayout();
}

controls::XPButton *frmCalcula::key(PadKey padKey) const
{
    const auto &places = keypadPlaces();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].key == padKey)
            return m_keys[i];
    return nullptr;
}

void frmCalcula::buildMenus()
{
    const auto action = [](QMenu *menu, const char *name, bool checkable = true) {
        auto *a = menu->addAction(QLatin1String(name));
        a->setObjectName(QLatin1String(name));
        a->setCheckable(checkable);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("mnu1"));
    mnu1 = file->menuAction();
    mnu1->setObjectName(QStringLiteral("mnu1"));
    mnuLimpar = action(file, "mnuLimpar", false);
    mnuLimpar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuMostraBack = action(file, "mnuMostraBack", false);
    mnuMostraBack->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuBackup = action(file, "mnuBackup");
    mnuBackup->setChecked(true);
    mnuTempo = action(file, "mnuTempo");

    QMenu *config = menuBar()->addMenu(QStringLiteral("mnuConfig"));
    mnuConfig = config->menuAction();
    mnuConfig->setObjectName(QStringLiteral("mnuConfig"));
    for (int i = 0; i < 3; ++i) {
        mnuNumeral[i] = action(config, "mnuNumeral");
        mnuNumeral[i]->setObjectName(QStringLiteral("mnuNumeral%1").arg(i));
    }
    config->addSeparator();
    mnuCor1 = action(config, "mnuCor1");
    mnuCor2 = action(config, "mnuCor2");
    mnuCor3 = action(config, "mnuCor3");
    mnuCor4 = action(config, "mnuCor4");
    config->addSeparator();
    mnuPortuguese = action(config, "mnuPortuguese");
    mnuEnglish = action(config, "mnuEnglish");
    mnuSpanish = action(config, "mnuSpanish");
    config->addSeparator();
    mnuGrande = action(config, "mnuGrande");
    mnuOcultar = action(config, "mnuOcultar");
    QMenu *sounds = config->addMenu(QStringLiteral("mnuSomEscolher"));
    mnuSemSom = action(sounds, "mnuSemSom");
    mnuSemSom->setChecked(true);
    mnuBeep = action(sounds, "mnuBeep");
    mnuSom = action(sounds, "mnuSom");
    mnuFicar = action(config, "mnuFicar");
    mnuFicar->setChecked(true);
    mnuVisivel = action(config, "mnuVisivel");
    mnuNumLock = action(config, "mnuNumLock");
    mnuNumLock->setChecked(true);
    mnuMonit = action(config, "mnuMonit");
    mnuMonit->setChecked(true);
    mnuXP = action(config, "mnuXP");
    mnuXP->setChecked(true);

    QMenu *help = menuBar()->addMenu(QStringLiteral("mnu9"));
    mnu9 = help->menuAction();
    mnu9->setObjectName(QStringLiteral("mnu9"));

    mnu4 = new QMenu(this);
    mnu4->setObjectName(QStringLiteral("mnu4"));
    mnuEnter = action(mnu4, "mnuEnter");
    mnuIgual = action(mnu4, "mnuIgual");
    mnuIgual->setChecked(true);

    connect(mnuLimpar, &QAction::triggered, this, &frmCalcula::mnuLimpar_Click);
    connect(mnuMostraBack, &QAction::triggered, this, &frmCalcula::mnuMostraBack_Click);
    // Check marks are the handlers' to set: a click first undoes Qt's own toggle.
    const auto clicked = [this](QAction *a, void (frmCalcula::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    clicked(mnuBackup, &frmCalcula::mnuBackup_Click);
    clicked(mnuTempo, &frmCalcula::mnuTempo_Click);
    for (int i = 0; i < 3; ++i)
        connect(mnuNumeral[i], &QAction::triggered, this, [this, i] { mnuNumeral_Click(i); });
    clicked(mnuCor1, &frmCalcula::mnuCor1_Click);
    clicked(mnuCor2, &frmCalcula::mnuCor2_Click);
    clicked(mnuCor3, &frmCalcula::mnuCor3_Click);
    clicked(mnuCor4, &frmCalcula::mnuCor4_Click);
    clicked(mnuPortuguese, &frmCalcula::mnuPortuguese_Click);
    clicked(mnuEnglish, &frmCalcula::mnuEnglish_Click);
    clicked(mnuSpanish, &frmCalcula::mnuSpanish_Click);
    clicked(mnuGrande, &frmCalcula::mnuGrande_Click);
    clicked(mnuOcultar, &frmCalcula::mnuOcultar_Click);
    clicked(mnuSemSom, &frmCalcula::mnuSemSom_Click);
    clicked(mnuBeep, &frmCalcula::mnuBeep_Click);
    clicked(mnuSom, &frmCalcula::mnuSom_Click);
    clicked(mnuEnter, &frmCalcula::mnuEnter_Click);
    clicked(mnuIgual, &frmCalcula::mnuIgual_Click);
    clicked(mnuVisivel, &frmCalcula::mnuVisivel_Click);
}

void frmCalcula::bindModel()
{
    calculator::CalculatorState &st = m_calc->state();
    m_tapeView = std::make_unique<TapeView>(st.tape, *txtFita);
    st.display.changed.connect([this](const QString &) { showDisplays(); });
    st.counter.changed.connect([this](const QString &) { showDisplays(); });
    st.timeDisplay.changed.connect([this](const QString &) { showDisplays(); });
    st.displayColour.changed.connect([this](calculator::Colour) { showDisplays(); });
    st.timeDisplayColour.changed.connect([this](calculator::Colour) { showDisplays(); });
    st.keypad.changed.connect([this](PadKey padKey, bool value) {
        if (controls::XPButton *button = key(padKey))
            button->setValue(value);
    });
    st.optionsChanged.connect([this] { syncOptions(); });
    txtEntrada->gotFocus = [this] { m_calc->txtEntrada_GotFocus(); };

    m_calc->hooks.clearTape = [this] { mnuLimpar_Click(); };
    m_calc->hooks.silenceNote = [this] { silenceNote(); };
    m_calc->hooks.closeRequested = [this] {
        if (mnuGrande->isChecked() && firstCopy())
            ApplyLanguage();
        close();
    };
    m_calc->hooks.today = [this] { return s.now().date(); };
    showDisplays();
    syncOptions();
}

namespace
{
QColor bgr(calculator::Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
void setTextColour(QLabel *label, calculator::Colour colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, bgr(colour));
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
}
} // namespace

void frmCalcula::showDisplays()
{
    const calculator::CalculatorState &st = m_calc->state();
    lblVisor[0]->setText(st.display.shown());
    lblVisor[1]->setText(st.counter.text());
    lblVisor[2]->setText(st.timeDisplay.text());
    setTextColour(lblVisor[0], st.displayColour.value());
    setTextColour(lblVisor[2], st.timeDisplayColour.value());
}

// The marks the engine reads, from the window's menus and state.
void frmCalcula::syncOptions()
{
    calculator::Options &o = m_calc->state().options;
    mnuTempo->setChecked(o.timeMode);
    lblVisor[2]->setVisible(o.timeMode);
    key(PadKey::Virgula)->setButtonEnabled(!o.timeMode);
    for (int i = 0; i < 3; ++i)
        mnuNumeral[i]->setChecked(int(o.numberMode) == i);
    o.enterAdds = mnuEnter->isChecked();
    o.numLockHeld = mnuNumLock->isChecked();
    o.monitor = mnuMonit->isChecked();
    o.large = mnuGrande->isChecked();
    o.sound = mnuBeep->isChecked()  ? calculator::SoundMode::Beep
              : mnuSom->isChecked() ? calculator::SoundMode::Notes
                                    : calculator::SoundMode::Silent;
    o.auxiliaryCopy = !firstCopy();
    o.windowVisible = isVisible();
    o.windowNormal = isNormalState();
}

bool frmCalcula::firstCopy() const
{
    return s.tray.Tag() != QLatin1String("2");
}

bool frmCalcula::isNormalState() const
{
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

void frmCalcula::fraTeclado_Click()
{
    QApplication::beep();
}

void frmCalcula::fraTeclado_DblClick()
{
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
    if (clipboardMonitor)
        clipboardMonitor();
}

bool frmCalcula::event(QEvent *e)
{
    if (m_calc && !m_unloading) {
        if (e->type() == QEvent::WindowActivate)
            Form_Activate();
        else if (e->type() == QEvent::WindowDeactivate)
            Form_Deactivate();
    }
    return QMainWindow::event(e);
}

void frmCalcula::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (!m_unloading)
        unloadWindow();
}

void frmCalcula::unloadWindow()
{
    if (m_unloading)
        return;
    m_unloading = true;
    Timer1.stop();
    if (m_loaded)
        Form_Unload();
    hide();
    deleteLater();
}

void frmCalcula::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_calc)
        syncOptions();
    Form_Resize();
}

void frmCalcula::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    if (m_calc)
        syncOptions();
}

void frmCalcula::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && m_calc) {
        syncOptions();
        Form_Resize();
    }
}

void frmCalcula::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

} // namespace mainwindow
