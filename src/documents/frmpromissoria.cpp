// frmPromissoria's controls, its load and activation, its bold switch and its closing.
#include "documents/frmpromissoria.h"

#include "controls/button/xpbutton.h"
#include "documents/layoutmodels.h"
#include "documents/notefill.h"
#include "documents/notelayout.h"
#include "documents/payees.h"
#include "documents/wordlines.h"
#include "mainwindow/layout.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windowframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <cmath>

namespace documents
{

using platform::tahoma;

namespace
{
// One entry per Field in the enum's order, since buildControls looks it up by field number; the
// editable flag also decides which fields join the tab order.
const FieldDesign fieldDesign[frmPromissoria::FieldCount] = {
    {"txtDia", {492, 10, 25, 17}, Qt::AlignHCenter, false, " Dia "},
    {"txtMês", {554, 10, 105, 17}, Qt::AlignHCenter, false, " Mês "},
    {"txtAno", {698, 10, 53, 17}, Qt::AlignHCenter, false, " Ano "},
    {"txtNumero", {218, 38, 101, 17}, Qt::AlignHCenter, true, " Número deste Documento ", 12},
    {"txtValor", {546, 38, 213, 17}, Qt::AlignRight, false, " Valor da Promissória ", 12},
    {"txtAosDias", {188, 64, 563, 17}, Qt::AlignLeft, false, " Dia por Extenso "},
    {"txtPagarei", {382, 86, 93, 17}, Qt::AlignLeft, true, " Pagarei/Pagaremos "},
    {"txtCredor", {162, 110, 351, 17}, Qt::AlignLeft, true, " Empresa/Pessoa Credora "},
    {"txtCredor2", {546, 110, 205, 17}, Qt::AlignLeft, true, " CPF/CGC do Credor"},
    {"txtExtenso1", {240, 150, 515, 17}, Qt::AlignLeft, false, " Extenso na Linha 1 "},
    {"txtExtenso2", {154, 178, 553, 17}, Qt::AlignLeft, false, " Extenso na Linha 2 "},
    {"txtCidade", {200, 206, 237, 17}, Qt::AlignLeft, true, " Praça de Pagamento "},
    {"txtEmitente", {154, 230, 283, 17}, Qt::AlignLeft, true, " Emitente (Devedor) "},
    {"txtEmitente2", {178, 254, 259, 17}, Qt::AlignLeft, true, " CPF/CGC do Emitente "},
    {"txtEndereço", {154, 278, 283, 17}, Qt::AlignLeft, true, " Endereço do Emitente "},
};

// The remembered texts: their keys and design texts, in the order the load reads them.
struct RememberedText {
    frmPromissoria::Field field;
    const char *key;
    const char *designText;
};
// buildControls puts these design texts into the fields, and Form_Load then uses them as the
// fallback for any key not stored.
const RememberedText rememberedTexts[] = {
    {frmPromissoria::Pagarei, "Pagarei", "pagarei"},
    {frmPromissoria::Credor, "Credor", "NOME DA EMPRESA/PESSOA CREDORA"},
    {frmPromissoria::Credor2, "Credor2", "CPF/CGC DO CREDOR"},
    {frmPromissoria::Cidade, "Cidade", "DAVADUR - AD"},
    {frmPromissoria::Emitente, "Emitente", "NOME DO EMITENTE"},
    {frmPromissoria::Emitente2, "Emitente2", "CPF/CGC DO EMITENTE"},
    {frmPromissoria::Endereco, "Endereço", "ENDEREÇO DO EMITENTE"},
};

// Below this screen width the note does not show whole.
constexpr int NarrowScreen = 800;
} // namespace

// c refers to the context the base now holds, since the parameter was moved into it.
frmPromissoria::frmPromissoria(tools::ToolContext context, NoteServices services, QWidget *parent)
    : ToolWindow(std::move(context), {.closesOnDeactivation = true, .focusesCalculatorOnClose = true},
                 parent),
      c(ToolWindow::context()), s(std::move(services))
{
    setUpDocumentWindow(*this, QStringLiteral("frmPromissoria"), QStringLiteral(" Imprimir Nota Promissória"),
                        DesignSize);
    // The window's font is Courier New at 9 points, set before any control is built.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9);
    setFont(courier);
    buildControls();
}

frmPromissoria::~frmPromissoria()
{
    // Its handlers use the adjust mode, which goes before the base's destructor runs.
    stopKeyPreview();
    dropStylePictures();
}

void frmPromissoria::buildControls()
{
    for (int i = 0; i < FieldCount; ++i)
        m_fields[i] = makeDocumentField(*this, fieldDesign[i]);
    for (const RememberedText &t : rememberedTexts)
        m_fields[t.field]->setText(QString::fromUtf8(t.designText));

    lblAviso = makeHintLabel(*this, {2, 28, 143, 263}, Qt::AlignCenter);
    lblLocal = makeReadout(*this);
    lblLocal->setFont(tahoma(8.25, true));
    // Its caption takes two lines.
    Check2 = makeWrappedCheckBox(*this, "Check2", QStringLiteral("&Ajustar Campos na Promissória  (mover)"),
                                 {628, 200, 149, 41});
    chkNegrito =
        named(new QCheckBox(QStringLiteral("Fonte em &Negrito"), this), "chkNegrito", {628, 236, 133, 19});
    // Bold starts checked, matching the load's default of "1".
    chkNegrito->setChecked(true);
    for (QCheckBox *box : {Check2, chkNegrito})
        box->setFont(tahoma(8.25, true));
    cbModelo = named(new QComboBox(this), "cbModelo", {628, 258, 137, 21});
    cmdSalvar =
        commandButton(*this, "cmdSalvar", QStringLiteral("&Salvar Alterações"), true, {628, 284, 137, 23});
    cmdConf =
        commandButton(*this, "cmdConf", QStringLiteral("S&elecionar Impressora"), false, {470, 256, 137, 23});
    cmdImprimir = commandButton(*this, "cmdImprimir", QStringLiteral("&Imprimir"), true, {470, 282, 137, 23});
    lblCopias = named(new QLabel(QStringLiteral("Qtd. de &cópias:"), this), "lblCopias", {470, 228, 93, 17});
    lblCopias->setFont(tahoma(8.25, true));
    lstCopias = makeCopiesList(*this, {560, 224, 39, 22});
    lblCopias->setBuddy(lstCopias);

    // The editable fields in the table's order, then the other controls.
    QList<QWidget *> order;
    // Only editable fields join the tab chain, which then runs on through the other controls, each
    // call linking one pair.
    for (int i = 0; i < FieldCount; ++i)
        if (fieldDesign[i].editable)
            order.append(m_fields[i]);
    order << Check2 << chkNegrito << cbModelo << cmdSalvar << cmdConf << cmdImprimir << lstCopias;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // toggled also fires when the program changes the box, so Form_Load's stored value runs
    // chkNegrito_Click whenever it differs.
    connect(chkNegrito, &QCheckBox::toggled, this, &frmPromissoria::chkNegrito_Click);
    connect(Check2, &QCheckBox::toggled, this, &frmPromissoria::Check2_Click);
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &frmPromissoria::cbModelo_Click);
    connect(cmdSalvar, &controls::XPButton::Click, this, &frmPromissoria::cmdSalvar_Click);
    connect(cmdConf, &controls::XPButton::Click, this, &frmPromissoria::cmdConf_Click);
    connect(cmdImprimir, &controls::XPButton::Click, this, &frmPromissoria::cmdImprimir_Click);
    // The adjust mode is made last, once every control it uses exists.
    startAdjustMode();
}

void frmPromissoria::setValor(const QString &text)
{
    setFieldText(Valor, text);
}

void frmPromissoria::setFieldText(Field f, const QString &text)
{
    documents::setFieldText(*m_fields[f], text);
}

void frmPromissoria::setSaveEnabled(bool enabled)
{
    cmdSalvar->setButtonEnabled(enabled);
}

void frmPromissoria::Form_Load()
{
    setHintText(*lblAviso, c.catalogue.GetMessageText(999));
    // The stored Numero, "0" when missing, is cut to one line before nextNoteNumber turns it into
    // the number shown.
    setFieldText(Numero, nextNoteNumber(singleLine(c.settings.get(NoteSection, QStringLiteral("Numero"),
                                                                  QStringLiteral("0"))),
                                        c.locale));
    for (const RememberedText &t : rememberedTexts)
        setFieldText(t.field,
                     c.settings.get(NoteSection, QString::fromUtf8(t.key), m_fields[t.field]->text()));
    // A stored value that is not a finite number leaves the box checked; otherwise it is rounded
    // to the nearest whole number, ties to even, so 0.5 gives 0 and clears it while 2 checks it.
    if (const auto negrito = platform::toNumber(
            c.settings.get(NoteSection, QStringLiteral("Negrito"), QStringLiteral("1")), c.locale);
        negrito && std::isfinite(*negrito))
        chkNegrito->setChecked(std::nearbyint(*negrito) != 0);
    // The stored height, in twips, kept within the screen.
    resize(width(), storedExtent(c.settings, NoteSection, QStringLiteral("Height"), height(),
                                 availableScreen(QRect(QPoint(), DesignSize)).height(), c.locale));
    // It shows centred at that height.
    platform::centreOnScreen(*this);

    {
        // The blocker keeps filling the list and the -1 from running cbModelo_Click; setting index
        // 0 afterwards runs it once and loads the first model, while an empty list stays at -1.
        const QSignalBlocker quiet(cbModelo);
        cbModelo->addItems(modelNames(c.settings, noteLayout()));
        cbModelo->setCurrentIndex(-1);
    }
    cbModelo->setCurrentIndex(0);
    lstCopias->setCurrentIndex(0);
    fillDueDate();
    m_fields[Numero]->setFocus(Qt::OtherFocusReason);
}

// The due date in figures and its words line, from the date as typed.
void frmPromissoria::fillDueDate()
{
    // Without a result the date fields and both words members keep their previous contents.
    const std::optional<DueDateFields> due = dueDateFields(sCorta, c.locale, c.dialogs, c.now().date());
    if (!due)
        return;
    setFieldText(Dia, due->day);
    setFieldText(Mes, due->month);
    setFieldText(Ano, due->year);
    // chopped drops as many trailing characters as dueDateFiller holds, so m_dueLine is the words
    // without that filler.
    m_dueLine = due->words.chopped(dueDateFiller().size());
    // The words as they read: the blank between the year's last word and the filler prints nothing.
    m_dueWords = m_dueLine;
    // m_dueWords loses its trailing blanks, while m_dueLine keeps them for the fitted line.
    while (m_dueWords.endsWith(QLatin1Char(' ')))
        m_dueWords.chop(1);
    showDueWords();
}

void frmPromissoria::showDueWords()
{
    setFieldText(AosDias, fittedLine(*m_fields[AosDias], *this, m_dueLine, dueDateFiller()));
}

void frmPromissoria::receive(const mainwindow::DocumentHandOver &handOver)
{
    // The window is loaded before the hand-over: the due date's steps of the load run now.
    setSCorta(handOver.sCorta);
    // sCorta is set first because fillDueDate reads it; the amount and the tag follow.
    fillDueDate();
    setValor(handOver.txtValor);
    setTag(handOver.Tag);
}

WordLines frmPromissoria::wordLines() const
{
    // Unlike the cheque's CutAtLimit, the note splits with the WholeOnSecondLine rule at
    // NoteFirstLineLimit.
    return splitWords(m_tag, NoteFirstLineLimit, NoBlank::WholeOnSecondLine);
}

int frmPromissoria::screenWidth() const
{
    // A width from the services wins; otherwise the window's screen or the primary one is used,
    // and with neither, NarrowScreen itself, which does not count as narrow.
    if (s.screenWidth)
        return s.screenWidth();
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : NarrowScreen;
}

void frmPromissoria::Form_Activate()
{
    activationSteps();
}

void frmPromissoria::activationSteps()
{
    // receive sets the tag without refitting the words lines; each activation refits them from it.
    showWordLines();
    // Topmost already: every tool window stays on top.
    if (screenWidth() < NarrowScreen) {
        c.dialogs.message(c.catalogue.GetMessageText(947), app::MsgButtons::Ok, app::MsgIcon::Exclamation,
                          windowTitle());
    }
}

void frmPromissoria::showWordLines()
{
    const WordLines lines = wordLines();
    setFieldText(Extenso1, fittedLine(*m_fields[Extenso1], *this, lines.first, firstLineFiller()));
    setFieldText(Extenso2, fittedLine(*m_fields[Extenso2], *this, lines.second, secondLineFiller()));
    // The due words line is refitted only once fillDueDate has produced one.
    if (!m_dueLine.isEmpty())
        showDueWords();
}

void frmPromissoria::chkNegrito_Click()
{
    setFieldsBold(fields(), chkNegrito->isChecked());
    // How much filler a field holds depends on its face; before the first activation the amount's
    // lines are empty.
    if (!m_fields[Extenso1]->text().isEmpty())
        showWordLines();
    else if (!m_dueLine.isEmpty())
        showDueWords();
}

void frmPromissoria::Form_QueryUnload()
{
    // The height is stored in twips on every close, before and apart from the layout question.
    c.settings.save(NoteSection, QStringLiteral("Height"),
                    platform::numberText(mainwindow::toTwips(height()), c.locale));
    // The layout is saved only when Save is enabled, the exit was not forced by a signal and the
    // user agrees.
    if (cmdSalvar->buttonEnabled() && !c.globals.ExitForcedBySignal &&
        wantsLayoutSaved(c, cbModelo->currentText(), windowTitle()))
        cmdSalvar_Click();
}

} // namespace documents
