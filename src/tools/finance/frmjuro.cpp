/*
 * Builds the interest window's widgets and ties each of its seven fields to the JuroForm model in
 * both directions. Model changes are written back into the box, and user edits go into the model.
 * A validator and a paste rule send every insertion through the model's filters. Focus changes and
 * key presses go to the model, and clicks are handled by the model, by a message or by
 * JuroReports, which writes a solved plan to the calculator's tape when the window unloads or a
 * report command runs. buildWidgets must create the edits before bindField reads them.
 */
#include "tools/finance/frmjuro.h"

#include "app/focussteps.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/layout.h"
#include "platform/fieldpastes.h"
#include "platform/fonts.h"
#include "tools/finance/juropictures.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>

namespace tools::finance
{

namespace
{

using mainwindow::toPixels;

using mainwindow::twips;

// Every edit of a field but a paste (a key that passed the key filters, an undo, the toolkit's own
// edits) passes the field's own filters as typed characters would. A paste, judged whole by the
// field's paste rule, passes as it is.
class InsertFilter final : public QValidator
{
public:
    // The validator is parented to the field's edit, so the edit deletes it; it keeps a reference
    // to the form, which therefore must outlive that edit.
    InsertFilter(const JuroForm &form, JuroField field, QObject *parent)
        : QValidator(parent), m_form(form), m_field(field)
    {
    }
    // The field's paste rule raises this flag for the length of one paste, so validate lets the
    // already judged paste through untouched.
    bool pasting = false;
    State validate(QString &input, int &pos) const override
    {
        // The model still holds the text before the edit.
        const QString old = m_form.field(m_field).text();
        if (input == old || pasting)
            return Acceptable;
        // The edit is found as a common prefix and suffix around a changed middle. For example,
        // old "12.5" and input "123.5" give a prefix of 2, a suffix of 2, an inserted "3" and 0
        // removed.
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        // Bounding the suffix by what the prefix left keeps the two from overlapping when the same
        // characters repeat.
        while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
               old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        // A pure deletion inserts nothing and is accepted as it stands.
        if (inserted.isEmpty())
            return Acceptable;
        const qsizetype removed = old.size() - prefix - suffix;
        // The model filters the inserted text as typed keys would be filtered. The box text is
        // rebuilt around what it kept, and the caret lands just after that part.
        const QString kept = m_form.filteredInsert(m_field, old, prefix, removed, inserted);
        input = old.left(prefix) + kept + old.right(suffix);
        pos = int(prefix + kept.size());
        // The input is rewritten rather than refused, so the validator never blocks an edit
        // outright.
        return Acceptable;
    }

private:
    const JuroForm &m_form;
    JuroField m_field;
};

// These are the window's fields, in the same order as m_edits is filled in buildWidgets.
constexpr std::array<JuroField, 7> Fields{JuroField::ValVista, JuroField::ValPrest, JuroField::Parcelas,
                                          JuroField::Dias,     JuroField::JuroAp,   JuroField::ValFinal,
                                          JuroField::JuroTot};

} // namespace

// The form gets the locale in the initializer list, before the widgets exist. The check box is
// tied both ways: the model's vistaChanged sets it, and a user click sets the model.
frmJuro::frmJuro(tools::ToolContext context)
    : ToolWindow(
          std::move(context),
          {.closesOnDeactivation = true, .focusesCalculatorOnClose = true, .ensuresNumLockOnKeyUp = true}),
      m_form(this->context().locale)
{
    setObjectName(QStringLiteral("frmJuro"));
    buildWidgets();
    for (JuroField f : Fields)
        bindField(f);
    m_form.vistaChanged.connect([this](bool checked) { chkVista->setChecked(checked); });
    connect(chkVista, &QCheckBox::clicked, this, [this](bool checked) { m_form.setVista(checked); });
    connect(cmdCalcular, &controls::XPButton::Click, this, &frmJuro::cmdCalcular_Click);
    connect(cmdCapitalizar, &controls::XPButton::Click, this, &frmJuro::cmdCapitalizar_Click);
    connect(cmdDescontar, &controls::XPButton::Click, this, &frmJuro::cmdDescontar_Click);
    connect(cmdAjuda, &controls::XPButton::Click, this, &frmJuro::cmdAjuda_Click);
}

frmJuro::~frmJuro()
{
    // Its handlers use its form, which goes before the base's destructor runs.
    stopKeyPreview();
}

void frmJuro::buildWidgets()
{
    platform::loadWindowFonts();
    setFixedSize(toPixels(4260), toPixels(5460));
    // The face's bold is drawn only through platform::tahoma: asked of the face by name, it comes
    // out in its outlines, which have the regular weight.
    const QFont fieldFont = platform::tahoma(9.75, true);
    const QFont labelFont = platform::tahoma(8.25);
    // Builds one entry box with the shared bold field font. The style sheet passed in sets its
    // colours: white, yellow, or cyan for the two read-only results.
    const auto field = [&](const char *name, QRect r, Qt::Alignment align, const char *style) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        e->setAlignment(align);
        e->setFont(fieldFont);
        e->setStyleSheet(QLatin1String(style));
        return e;
    };
    const char *white = "QLineEdit { background: #FFFFFF; color: #000000; }";
    const char *yellow = "QLineEdit { background: #FFFFC0; color: #0000C0; }";
    const char *cyan = "QLineEdit { background: #C0FFFF; color: #000000; }";
    const auto label = [&](const char *name, QRect r, Qt::Alignment align, bool bold = false) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        l->setAlignment(align);
        l->setFont(platform::tahoma(8.25, bold));
        return l;
    };
    // Labels first, so that the fields stand above them.
    lblFixas = label("lblFixas", twips(30, 660, 4140, 3465), Qt::AlignHCenter | Qt::AlignTop, true);
    lblCapit = label("lblCapit", twips(30, 4290, 4155, 1035), Qt::AlignHCenter | Qt::AlignTop, true);
    lblAgiota = label("lblAgiota", twips(630, 120, 3555, 525), Qt::AlignCenter, true);
    lblAgiota->setStyleSheet(QStringLiteral("color: #0000C0;"));
    lblAgiota->setWordWrap(true);
    const std::array<QPoint, 8> places{{{1860, 1110},
                                        {1860, 1500},
                                        {1860, 1890},
                                        {1875, 2520},
                                        {2640, 2550},
                                        {1875, 2970},
                                        {1875, 3360},
                                        {1875, 3750}}};
    // The places table gives, for each caption, the x where its text ends. A right-aligned caption
    // runs from the left margin to 120 twips past that x; for example, x 1860 gives a width of
    // 1950 starting at 30. Only the fifth caption sits to the right of its field.
    for (size_t i = 0; i < lbl1.size(); ++i) {
        // Right-aligned against the field, except the one after the days.
        const bool after = i == 4;
        const QPoint p = places[i];
        const QRect r = after ? twips(p.x(), p.y(), 700, 195) : twips(30, p.y(), p.x() + 120 - 30, 195);
        lbl1[i] = label(qPrintable(QStringLiteral("lbl1_%1").arg(i)), r,
                        (after ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    lbl2 = label("lbl2", twips(3360, 3030, 700, 195), Qt::AlignLeft | Qt::AlignVCenter);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(60, 60, 480, 480));
    Image1->setPixmap(QPixmap::fromImage(juroPicture()));

    txtValVista = field("txtValVista", twips(2070, 1050, 1932, 345), Qt::AlignRight, white);
    txtValPrest = field("txtValPrest", twips(2070, 1440, 1932, 345), Qt::AlignRight, yellow);
    txtParcelas = field("txtParcelas", twips(2070, 1830, 495, 345), Qt::AlignCenter, white);
    cmdCalcular = controls::XPButton::fromProperties(controls::commandButtonBag(QString()), this);
    cmdCalcular->setGeometry(twips(2880, 1830, 1125, 345));
    txtDias = field("txtDias", twips(2070, 2460, 495, 345), Qt::AlignCenter, white);
    chkVista = new QCheckBox(this);
    chkVista->setObjectName(QStringLiteral("chkVista"));
    chkVista->setGeometry(twips(3330, 2490, 795, 345));
    chkVista->setFont(labelFont);
    txtJuroAp = field("txtJuroAp", twips(2070, 2910, 1215, 345), Qt::AlignCenter, yellow);
    txtJuroTot = field("txtJuroTot", twips(2070, 3300, 1932, 345), Qt::AlignRight, cyan);
    txtValFinal = field("txtValFinal", twips(2070, 3690, 1932, 345), Qt::AlignRight, cyan);
    // Filled in the same order as Fields; edit() reads it by the field's value.
    m_edits = {txtValVista, txtValPrest, txtParcelas, txtDias, txtJuroAp, txtValFinal, txtJuroTot};
    // The results cannot be typed into, and they are left out of Tab focus, so they are reached
    // only by a click.
    for (QLineEdit *out : {txtJuroTot, txtValFinal}) {
        out->setReadOnly(true);
        out->setFocusPolicy(Qt::ClickFocus);
    }
    cmdDescontar = controls::XPButton::fromProperties(controls::commandButtonBag(QString()), this);
    cmdDescontar->setGeometry(twips(150, 4830, 1875, 375));
    cmdCapitalizar = controls::XPButton::fromProperties(controls::commandButtonBag(QString()), this);
    cmdCapitalizar->setGeometry(twips(2190, 4830, 1875, 375));
    cmdAjuda = controls::XPButton::fromProperties(controls::commandButtonBag(QString()), this);
    cmdAjuda->setGeometry(twips(3180, 720, 825, 315));
    cmdCalcular->setObjectName(QStringLiteral("cmdCalcular"));
    cmdDescontar->setObjectName(QStringLiteral("cmdDescontar"));
    cmdCapitalizar->setObjectName(QStringLiteral("cmdCapitalizar"));
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    // The tab order of the design: the fields, the calculate button, then the capitalization.
    QWidget *order[] = {txtValVista, txtValPrest, txtParcelas,  txtDias,        chkVista,
                        txtJuroAp,   cmdCalcular, cmdDescontar, cmdCapitalizar, cmdAjuda};
    // Chains each widget to the next, which sets the Tab sequence from the first to the last.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The access keys of the field labels move into their fields.
    lbl1[0]->setBuddy(txtValVista);
    lbl1[1]->setBuddy(txtValPrest);
    lbl1[2]->setBuddy(txtParcelas);
    lbl1[5]->setBuddy(txtJuroAp);
}

void frmJuro::Form_Load()
{
    const app::MessageCatalogue &c = context().catalogue;
    setWindowTitle(c.GetMessageText(140));
    lblAgiota->setText(c.GetMessageText(137));
    lblCapit->setText(c.GetMessageText(138));
    lblFixas->setText(c.GetMessageText(139));
    cmdAjuda->setCaption(c.GetMessageText(125));
    // Messages 141 to 148 give the eight field captions, in order.
    for (int i = 0; i < 8; ++i)
        lbl1[size_t(i)]->setText(c.GetMessageText(141 + i));
    lbl2->setText(c.GetMessageText(149));
    chkVista->setText(c.GetMessageText(150).trimmed());
    // The check box takes the room its caption needs in every language; where the window's edge
    // stops it, it grows to the left, over the unused end of the days' caption before it.
    const int needed = std::max(chkVista->width(), chkVista->sizeHint().width());
    const int right = std::max(chkVista->geometry().right(), width() - 2);
    chkVista->setGeometry(std::min(chkVista->x(), right + 1 - needed), chkVista->y(), needed,
                          chkVista->height());
    cmdCalcular->setCaption(c.GetMessageText(151));
    cmdDescontar->setCaption(c.GetMessageText(152));
    cmdCapitalizar->setCaption(c.GetMessageText(153));
}

// A linear search over the fields. It returns nullopt for any other widget, so callers can ignore
// events from non-field widgets.
std::optional<JuroField> frmJuro::fieldOf(const QObject *widget) const
{
    for (JuroField f : Fields)
        if (edit(f) == widget)
            return f;
    return std::nullopt;
}

// The box starts with the model's text. The model's changed handler writes only a differing text,
// so an edit that the box already shows is not set again.
void frmJuro::bindField(JuroField f)
{
    QLineEdit *e = edit(f);
    e->setText(m_form.field(f).text());
    m_form.field(f).changed.connect([e](const QString &text) {
        if (e->text() != text)
            e->setText(text);
    });
    // textEdited fires for user changes but not for setText, so the model's writes into the box do
    // not come back as edits.
    connect(e, &QLineEdit::textEdited, this, [this, f, e] { m_form.field(f).setText(e->text()); });
    auto *filter = new InsertFilter(m_form, f, e);
    e->setValidator(filter);
    // Every paste and drop, whatever its route, is judged whole: a number is taken as it stands or
    // refused, never filtered into another.
    platform::FieldPastes::setRule(*e, [this, f, e, filter](const QString &text) {
        // The rollback raises the flag only while the paste runs and restores it on leaving, so
        // the model's paste result passes the validator unfiltered.
        const QScopedValueRollback asJudged(filter->pasting, true);
        platform::FieldPastes::pasteNumber(
            *e, text, [this, f](const auto &...in) { return m_form.pastedInsert(f, in...); });
    });
}

bool frmJuro::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on field widgets, only while the window is not unloading, and only on the focus
    // changes that app::isFocusStep counts.
    if (const auto f = fieldOf(watched); f && !isUnloading() && app::isFocusStep(watched, *event)) {
        if (event->type() == QEvent::FocusIn) {
            auto *e = static_cast<QLineEdit *>(watched);
            // Selected from the start, after Qt's own caret placement.
            QMetaObject::invokeMethod(
                e, [e] { e->selectAll(); }, Qt::QueuedConnection);
        } else {
            // Any other counted step is reported to the model as this field losing the focus.
            m_form.lostFocus(*f);
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmJuro::Form_KeyPress(int &keyAscii)
{
    // Enter (13) and Esc (27) skip the model and go straight to the base. The model can stop any
    // other key by setting it to 0.
    if (keyAscii != 13 && keyAscii != 27)
        m_form.Form_KeyPress(keyAscii);
    if (keyAscii != 0)
        ToolWindow::Form_KeyPress(keyAscii);
}

void frmJuro::controlKeyPress(QWidget *control, int &keyAscii)
{
    if (const auto f = fieldOf(control)) {
        auto *e = static_cast<QLineEdit *>(control);
        // The selection's length goes with the key, because typing replaces the selection.
        m_form.fieldKeyPress(*f, keyAscii, e->selectedText().size());
    }
}

void frmJuro::Form_KeyUp(int keyCode)
{
    ToolWindow::Form_KeyUp(keyCode);
    // Key code 112 runs the help command, after the base has handled the key release.
    if (keyCode == 112)
        cmdAjuda_Click();
}

// A fresh JuroReports is built for each use from the context. It needs the calculator, so every
// caller checks for one first, and the assert catches any caller that does not.
JuroReports frmJuro::reports()
{
    const tools::ToolContext &c = context();
    calculator::Calculator *calc = c.main.calculator();
    Q_ASSERT(calc);
    return JuroReports({*calc, c.dialogs, c.catalogue, c.globals, c.locale, c.now().date(), windowTitle()});
}

void frmJuro::Form_QueryUnload()
{
    // On closing, a plan goes to the tape only when it is solved and a calculator exists.
    if (m_form.solved() && context().main.calculator())
        reports().reportPlan(m_form);
}

void frmJuro::cmdCalcular_Click()
{
    // The search runs to its end without yielding: no click, key or close lands in the middle.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CalcOutcome outcome = m_form.cmdCalcular_Click();
    // The cursor is restored before any message is shown, so the message box gets the normal
    // cursor.
    QApplication::restoreOverrideCursor();
    // When the outcome asks for the button, it takes the focus before the message.
    if (outcome.focus == CalcOutcome::Focus::Calcular)
        app::setFocus(*cmdCalcular);
    if (outcome.message != 0)
        context().dialogs.message(context().catalogue.GetMessageText(outcome.message), app::MsgButtons::Ok,
                                  outcome.icon, windowTitle());
    // When the outcome asks for a field, it takes the focus only after the message is dismissed,
    // and not if the window began unloading meanwhile.
    if (outcome.focus == CalcOutcome::Focus::Field && !isUnloading())
        app::setFocus(*edit(outcome.field));
}

void frmJuro::cmdCapitalizar_Click()
{
    if (context().main.calculator())
        reports().cmdCapitalizar_Click([this] { unloadWindow(); });
}

void frmJuro::cmdDescontar_Click()
{
    if (context().main.calculator())
        reports().cmdDescontar_Click([this] { unloadWindow(); });
}

void frmJuro::cmdAjuda_Click()
{
    // Help is a single information message (catalogue text 21), titled with the window's caption.
    context().dialogs.message(context().catalogue.GetMessageText(21), app::MsgButtons::Ok,
                              app::MsgIcon::Information, windowTitle());
}

} // namespace tools::finance
