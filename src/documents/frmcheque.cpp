// frmCheque's controls, its load and activation, its keys, its two options and its closing.
#include "documents/frmcheque_p.h"

#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "documents/layoutmodels.h"
#include "documents/payees.h"
#include "documents/wordlines.h"
#include "mainwindow/layout.h"
#include "platform/dates.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windowframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace documents
{

using platform::tahoma;

namespace
{
// The city field's text as built; Form_Load also takes it when no Cidade is stored.
const QString CityDesignText = QStringLiteral("DAVADUR - AD");

// Entry i builds m_fields[i], so this order is the order of the Field indexes used with m_fields.
// Only payee, city and date fields are editable; the amount and the two word lines are filled by
// the window.
const FieldDesign fieldDesign[frmCheque::FieldCount] = {
    {"txtValor", {454, 10, 177, 17}, Qt::AlignRight, false, " Valor do Cheque "},
    {"txtExtenso1", {68, 38, 563, 17}, Qt::AlignLeft, false, " Extenso na Linha 1 "},
    {"txtExtenso2", {8, 62, 605, 17}, Qt::AlignLeft, false, " Extenso na Linha 2 "},
    {"txtFavorecido", {18, 86, 573, 17}, Qt::AlignLeft, true, " Favorecido "},
    {"txtCidade", {262, 112, 167, 17}, Qt::AlignRight, true, " Cidade Local "},
    {"txtDia", {444, 112, 25, 17}, Qt::AlignHCenter, true, " Dia "},
    {"txtMês", {480, 112, 97, 17}, Qt::AlignHCenter, true, " Mês "},
    {"txtAno", {580, 112, 43, 17}, Qt::AlignRight, true, " Ano "},
};

} // namespace

// The base is built before the members, so c reads the context the base now holds, not the
// moved-from argument.
frmCheque::frmCheque(tools::ToolContext context, ChequeServices services, QWidget *parent)
    : ToolWindow(std::move(context), {.closesOnDeactivation = true, .focusesCalculatorOnClose = true},
                 parent),
      c(ToolWindow::context()), s(std::move(services))
{
    setUpDocumentWindow(*this, QStringLiteral("frmCheque"), QStringLiteral(" Imprimir Cheque Bancário "),
                        DesignSize);
    buildControls();
}

frmCheque::~frmCheque()
{
    // Its handlers use the adjust mode, which goes before the base's destructor runs.
    stopKeyPreview();
    dropStylePictures();
}

void frmCheque::buildControls()
{
    for (int i = 0; i < FieldCount; ++i)
        m_fields[i] = makeDocumentField(*this, fieldDesign[i]);
    // The city shows its design text until Form_Load puts the stored one in.
    m_fields[Cidade]->setText(CityDesignText);

    lstFavorecido = named(new QListWidget(this), "lstFavorecido", {18, 103, 239, 43});
    lstFavorecido->setFont(tahoma(8.25, false));
    // Click focus only: the tab chain leaves the hidden list out, and Form_KeyPress routes Enter
    // from it to the city.
    lstFavorecido->setFocusPolicy(Qt::ClickFocus);
    lstFavorecido->setToolTip(QStringLiteral(" Lista dos Favorecidos "));
    lstFavorecido->hide();

    cmdConf =
        commandButton(*this, "cmdConf", QStringLiteral("S&elecionar Impressora"), false, {18, 220, 137, 23});
    cmdImprimir = commandButton(*this, "cmdImprimir", QStringLiteral("&Imprimir"), true, {18, 246, 137, 23});
    lblCopias = named(new QLabel(QStringLiteral("Qtd. de &cópias:"), this), "lblCopias", {176, 218, 53, 29});
    lblCopias->setWordWrap(true);
    lstCopias = makeCopiesList(*this, {176, 248, 39, 22});
    lblCopias->setBuddy(lstCopias);
    chkNegrito =
        named(new QCheckBox(QStringLiteral("Fonte em &Negrito"), this), "chkNegrito", {256, 216, 133, 19});
    chkNegrito->setChecked(true);
    chkAno = named(new QCheckBox(QStringLiteral("&Usar 4 dígitos para o ANO"), this), "chkAno",
                   {256, 234, 191, 19});
    Check2 = named(new QCheckBox(QStringLiteral("&Ajustar Campos no Cheque  (mover)"), this), "Check2",
                   {256, 252, 237, 19});
    cmdBackup = commandButton(*this, "cmdBackup", QStringLiteral("&Backup"), false, {454, 220, 45, 23});
    cbModelo = named(new QComboBox(this), "cbModelo", {502, 220, 137, 21});
    cmdSalvar =
        commandButton(*this, "cmdSalvar", QStringLiteral("&Salvar Alterações"), true, {502, 246, 137, 23});
    lblAviso = makeHintLabel(*this, {24, 148, 615, 75}, Qt::AlignHCenter | Qt::AlignTop);
    lblLocal = makeReadout(*this);

    // The editable fields first, then options, buttons and lists; the read-only amount and word
    // lines are not in the chain.
    QWidget *order[] = {m_fields[Favorecido],
                        m_fields[Cidade],
                        m_fields[Dia],
                        m_fields[Mes],
                        m_fields[Ano],
                        chkNegrito,
                        chkAno,
                        Check2,
                        cmdConf,
                        cmdImprimir,
                        cbModelo,
                        cmdSalvar,
                        lstCopias,
                        cmdBackup};
    // Consecutive pairs: 14 controls make 13 links.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(chkAno, &QCheckBox::toggled, this, &frmCheque::chkAno_Click);
    connect(chkNegrito, &QCheckBox::toggled, this, &frmCheque::chkNegrito_Click);
    connect(Check2, &QCheckBox::toggled, this, &frmCheque::Check2_Click);
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &frmCheque::cbModelo_Click);
    connect(cmdSalvar, &controls::XPButton::Click, this, &frmCheque::cmdSalvar_Click);
    connect(cmdConf, &controls::XPButton::Click, this, &frmCheque::cmdConf_Click);
    connect(cmdImprimir, &controls::XPButton::Click, this, &frmCheque::cmdImprimir_Click);
    connect(cmdBackup, &controls::XPButton::Click, this, &frmCheque::cmdBackup_Click);
    connect(m_fields[Favorecido], &QLineEdit::textChanged, this, &frmCheque::txtFavorecido_Change);
    connect(lstFavorecido, &QListWidget::currentRowChanged, this, &frmCheque::lstFavorecido_Click);
    startAdjustMode();
}

void frmCheque::setValor(const QString &text)
{
    setFieldText(Valor, text);
}

// Qualified because this member hides the free function of the same name.
void frmCheque::setFieldText(Field f, const QString &text)
{
    documents::setFieldText(*m_fields[f], text);
}

void frmCheque::setSaveEnabled(bool enabled)
{
    cmdSalvar->setButtonEnabled(enabled);
}

void frmCheque::Form_Load()
{
    setHintText(*lblAviso, c.catalogue.GetMessageText(999));
    setFieldText(Cidade, c.settings.get(ChequeSection, QStringLiteral("Cidade"), CityDesignText));
    // A stored Negrito that is no finite number leaves the box checked; otherwise it is rounded,
    // so "0.4" gives 0 and unchecks it, which runs chkNegrito_Click through toggled.
    if (const auto negrito = platform::toNumber(
            c.settings.get(ChequeSection, QStringLiteral("Negrito"), QStringLiteral("1")), c.locale);
        negrito && std::isfinite(*negrito))
        chkNegrito->setChecked(std::nearbyint(*negrito) != 0);

    // The stored size, in twips, kept within the screen.
    const QRect screen = availableScreen(QRect(QPoint(), DesignSize));
    resize(width(), storedExtent(c.settings, ChequeSection, QStringLiteral("Height"), height(),
                                 screen.height(), c.locale));
    resize(
        storedExtent(c.settings, ChequeSection, QStringLiteral("Width"), width(), screen.width(), c.locale),
        height());
    // It shows centred at that size.
    platform::centreOnScreen(*this);

    {
        // Blocked while names are added and the index cleared, so cbModelo_Click runs only at
        // setCurrentIndex(0) below, after the date fields are set; with no model names it does not
        // run.
        const QSignalBlocker quiet(cbModelo);
        cbModelo->addItems(modelNames(c.settings, chequeLayout()));
        cbModelo->setCurrentIndex(-1);
    }
    // Index 0 is one copy.
    lstCopias->setCurrentIndex(0);

    const QDate today = c.now().date();
    setFieldText(Dia, platform::formatDate(today, QStringLiteral("dd"), c.locale));
    setFieldText(Mes, platform::formatDate(today, QStringLiteral("mmmm"), c.locale).toUpper());
    // Two or four digits as chkAno stands; chkAno_Click rewrites it the same way.
    setFieldText(
        Ano, platform::formatDate(today, chkAno->isChecked() ? QStringLiteral("yyyy") : QStringLiteral("yy"),
                                  c.locale));
    cbModelo->setCurrentIndex(0);

    // Payees from the payee file in the Windows folder, sorted for the window's locale, fill the
    // hidden list with no row selected.
    m_payees = sortedPayees(readPayeeFile(payeeFilePath(c.globals.WindowsFolder)), QLocale(c.locale.name));
    lstFavorecido->addItems(m_payees);
    lstFavorecido->setCurrentRow(-1);
    // With fewer than two payees the stored Favorecido is shown, the field's current text being
    // the default.
    if (m_payees.size() < 2)
        setFieldText(Favorecido, c.settings.get(ChequeSection, QStringLiteral("Favorecido"),
                                                m_fields[Favorecido]->text()));
}

// Pixels as twips for Form_QueryUnload to save; Form_Load reads them back through storedExtent.
double frmCheque::windowHeightTwips() const
{
    return mainwindow::toTwips(height());
}

double frmCheque::windowWidthTwips() const
{
    return mainwindow::toTwips(width());
}

// Only the amount goes in here; the word lines are filled at activation.
void frmCheque::receive(const mainwindow::DocumentHandOver &handOver)
{
    setValor(handOver.txtValor);
    setTag(handOver.Tag);
}

void frmCheque::Form_Activate()
{
    activationSteps();
}

// Each activation refreshes the word lines, then selects the payee text so typing replaces it.
void frmCheque::activationSteps()
{
    showWordLines();
    m_fields[Favorecido]->setFocus(Qt::OtherFocusReason);
    m_fields[Favorecido]->selectAll();
}

void frmCheque::Form_KeyPress(int &keyAscii)
{
    // Enter in the payee list goes on to the city, as from the payee field.
    if (keyAscii == 13 && QApplication::focusWidget() == lstFavorecido) {
        m_fields[Cidade]->setFocus(Qt::TabFocusReason);
        // Returning keeps the base handler from seeing this Enter.
        return;
    }
    ToolWindow::Form_KeyPress(keyAscii);
}

void frmCheque::Form_KeyDown(int keyCode)
{
    const QWidget *focus = QApplication::focusWidget();
    // The focused control's own handler runs first; the base handler runs in every case.
    if (focus == m_fields[Favorecido])
        txtFavorecido_KeyDown(keyCode);
    else if (focus == lstFavorecido)
        lstFavorecido_KeyDown(keyCode);
    ToolWindow::Form_KeyDown(keyCode);
}

void frmCheque::chkAno_Click()
{
    // Taken from today's date, not the field, so a typed year is replaced.
    const QDate today = c.now().date();
    setFieldText(
        Ano, platform::formatDate(today, chkAno->isChecked() ? QStringLiteral("yyyy") : QStringLiteral("yy"),
                                  c.locale));
    markUnsaved();
}

void frmCheque::showWordLines()
{
    // The tag is split at ChequeFirstLineLimit; fittedLine then adds to each line only as much of
    // its filler as fits its field.
    const WordLines lines = splitWords(m_tag, ChequeFirstLineLimit, NoBlank::CutAtLimit);
    setFieldText(Extenso1, fittedLine(*m_fields[Extenso1], *this, lines.first, firstLineFiller()));
    setFieldText(Extenso2, fittedLine(*m_fields[Extenso2], *this, lines.second, secondLineFiller()));
}

void frmCheque::chkNegrito_Click()
{
    // Every field switches face, amount and date fields too.
    setFieldsBold(fields(), chkNegrito->isChecked());
    // How much filler a field holds depends on its face; before the first activation the lines
    // are empty.
    if (!m_fields[Extenso1]->text().isEmpty())
        showWordLines();
}

void frmCheque::Form_QueryUnload()
{
    // The size is saved on every close, before any question about the layout.
    c.settings.save(ChequeSection,
                    {{QStringLiteral("Height"), platform::numberText(windowHeightTwips(), c.locale)},
                     {QStringLiteral("Width"), platform::numberText(windowWidthTwips(), c.locale)}});
    // Asked only while Salvar is enabled and the exit was not forced by a signal; Yes saves
    // through the button's own handler.
    if (cmdSalvar->buttonEnabled() && !c.globals.ExitForcedBySignal &&
        wantsLayoutSaved(c, cbModelo->currentText(), windowTitle()))
        cmdSalvar_Click();
}

bool frmCheque::eventFilter(QObject *watched, QEvent *event)
{
    // While the copies print, input is held off.
    if (m_printing && isInputTo(*this, watched, event))
        return true;
    // The print hold is checked first, then adjust mode, then the payee handling; the first to
    // take the event ends the chain.
    if (adjustEvent(watched, event) || payeeEvent(watched, event))
        return true;
    return ToolWindow::eventFilter(watched, event);
}

} // namespace documents
