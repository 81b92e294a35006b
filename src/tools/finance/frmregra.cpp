/*
 * Builds the rule-of-three window and binds its value and description boxes, the unknown's options
 * and the buttons to the model. Box edits are clipped to a typing limit and stored, model text
 * changes are mirrored back into the boxes, and the model's stateChanged, focusRequested and
 * leftEdgeRequested signals drive the enabled states, marks, checks, focus and window position.
 * Button clicks are deferred to the event loop and are dropped once the window is gone or
 * unloading. Printing runs as a job through PrintJobs; its answer is shown in a message, and a
 * failed print closes the window.
 */
#include "tools/finance/frmregra.h"

#include "app/focussteps.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/layout.h"
#include "platform/fieldpastes.h"
#include "platform/fonts.h"
#include "platform/pagewidgets.h"
#include "platform/windowframe.h"
#include "tools/finance/regrapictures.h"
#include "tools/finance/ruleofthreeentry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace tools::finance
{

namespace
{

using mainwindow::twips;
using platform::tahoma;

// An option of the unknown's group: a click only ever selects it (the window drops a choice by
// program), a mouse button released over it is reported after the click, and the arrow keys go
// to the previous (-1) or next (+1) option of the group.
class RegraOption final : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;
    std::function<void()> mouseUp;
    std::function<void(int)> arrow;

protected:
    // The option only ever checks, never unchecks. With auto-exclusion off, showState clears the
    // other checks from the model's unknown.
    void nextCheckState() override { setChecked(true); }
    void keyPressEvent(QKeyEvent *e) override
    {
        const int key = e->key();
        if (arrow &&
            (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right)) {
            // Up and Left step back, Down and Right step forward. The key is consumed so the base
            // radio handling does not move the focus as well.
            arrow(key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1);
            return;
        }
        QRadioButton::keyPressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The pointer guards against the button being deleted during the base handler, which emits
        // clicked. mouseUp then fires only if the button still exists and the release was inside
        // it.
        const QPointer<RegraOption> self(this);
        const bool over = rect().contains(e->position().toPoint());
        QRadioButton::mouseReleaseEvent(e);
        if (self && over && mouseUp)
            mouseUp();
    }
};

QLabel *label(QWidget *parent, const QString &name, const QRect &place, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(font);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, const QRect &place, bool rightAligned)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(place);
    if (rightAligned)
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

controls::XPButton *button(QWidget *parent, const QString &name, const QRect &place, bool enabled)
{
    auto *b =
        controls::XPButton::fromProperties(controls::commandButtonBag(QString(), false, enabled), parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

} // namespace

frmRegra::frmRegra(ToolContext context, platform::DocumentPrinter &printer, platform::PrintJobs &jobs,
                   PrintTargetSource target)
    : ToolWindow(std::move(context), {.focusesCalculatorOnClose = true}), m_printer(printer), m_jobs(jobs),
      m_target(std::move(target)),
      m_model(this->context().locale, this->context().catalogue, this->context().dialogs)
{
    platform::loadWindowFonts();
    setObjectName(u"frmRegra"_s);
    setWindowFlags(platform::fixedDialogFrame(Qt::Window | Qt::WindowStaysOnTopHint));
    setWindowIcon(QPixmap::fromImage(regraWindowIcon()));
    setFont(tahoma(8.25, true));
    setFixedSize(twips(0, 0, 5385, 5685).size());
    buildControls();
    connectModel();
    showState();
    platform::centreOnScreen(*this);
}

void frmRegra::buildControls()
{
    // Rows are 330 twips apart. The first block starts at 660 and the second at 3480, so the first
    // block's third row sits at 1320.
    for (int i = 0; i < RegraRows; ++i) {
        auto *option = new RegraOption(this);
        option->setObjectName(u"optInc_%1"_s.arg(i));
        option->setGeometry(twips(5010, 3510 + 330 * i, 225, 195));
        // Auto-exclusion is off because the model decides which option is the unknown, and
        // showState sets every check from that.
        option->setAutoExclusive(false);
        option->mouseUp = [this, i] { m_model.optInc_MouseUp(i); };
        option->arrow = [this, i](int direction) { stepOption(i, direction); };
        optInc[i] = option;
        txtCond2[i] = box(this, u"txtCond2_%1"_s.arg(i), twips(1410, 3480 + 330 * i, 3435, 285), false);
        txtValor2[i] = box(this, u"txtValor2_%1"_s.arg(i), twips(120, 3480 + 330 * i, 1065, 285), true);
        txtCond[i] = box(this, u"txtCond_%1"_s.arg(i), twips(1410, 660 + 330 * i, 3435, 285), false);
        txtValor[i] = box(this, u"txtValor_%1"_s.arg(i), twips(120, 660 + 330 * i, 1065, 285), true);
        imgVal[i] = label(this, u"imgVal_%1"_s.arg(i), twips(5010, 690 + 330 * i, 240, 240), font());
    }
    cmdCalcular = button(this, u"cmdCalcular"_s, twips(120, 2730, 1065, 345), true);
    cmdImprimir = button(this, u"cmdImprimir"_s, twips(1440, 2730, 1065, 345), false);
    cmdExemplo = button(this, u"cmdExemplo"_s, twips(120, 30, 1065, 345), true);
    cmdExemplo2 = button(this, u"cmdExemplo2"_s, twips(1440, 30, 1065, 345), false);
    Image1 = label(this, u"Image1"_s, twips(2820, 30, 480, 480), font());
    Image1->setPixmap(QPixmap::fromImage(regraQuestionPicture()));
    lblIncognita = label(this, u"lblIncognita"_s, twips(4440, 3240, 810, 195), font());
    lblIncognita->setText(u"I&ncógnita"_s);
    lblIncognita->setBuddy(optInc[0]);
    const QFont title = tahoma(14.25, true);
    lblEncontrar = label(this, u"lblEncontrar"_s, twips(3420, 2760, 1845, 345), title);
    lblDados = label(this, u"lblDados"_s, twips(3390, 60, 1860, 345), title);
    for (int b = 0; b < 2; ++b) {
        const int top = b == 0 ? 420 : 3240;
        lblQtd[b] = label(this, u"lblQtd_%1"_s.arg(b), twips(150, top, 1080, 195), font());
        lblDescricao[b] = label(this, u"lblDescricao_%1"_s.arg(b), twips(1440, top, 825, 195), font());
    }
    lblQtd[0]->setBuddy(txtValor[0]);
    lblDescricao[0]->setBuddy(txtCond[0]);
    lblQtd[1]->setBuddy(txtValor2[0]);
    lblDescricao[1]->setBuddy(txtCond2[0]);

    // The mirrors only show the descriptions.
    for (QLineEdit *mirror : txtCond2)
        mirror->setEnabled(false);

    // The Tab order runs through the first block row by row (value, then description), then the
    // second block, the calculate and print buttons, the options and the example buttons.
    QList<QWidget *> order;
    for (int i = 0; i < RegraRows; ++i)
        order << txtValor[i] << txtCond[i];
    for (int i = 0; i < RegraRows; ++i)
        order << txtValor2[i] << txtCond2[i];
    order << cmdCalcular << cmdImprimir;
    for (QRadioButton *option : optInc)
        order << option;
    order << cmdExemplo << cmdExemplo2;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmRegra::connectBox(QLineEdit *box, calculator::TextItem &item, int limit)
{
    item.changed.connect([box](const QString &text) {
        if (box->text() != text)
            box->setText(text);
    });
    // What the user changes: typed keys passed the key filter, a paste or a drop into a value box
    // its paste rule; whatever the way, only what fits the typing limit is kept.
    connect(box, &QLineEdit::textEdited, this, [box, &item, limit](const QString &edited) {
        // clipInsertion compares the stored text with the edited one and keeps only what fits the
        // limit. A cut-back text is put into the box before the item stores it, so both hold the
        // same text.
        const QString kept = clipInsertion(item.text(), edited, limit);
        if (kept != edited)
            box->setText(kept);
        item.setText(kept);
    });
}

void frmRegra::connectModel()
{
    for (int i = 0; i < RegraRows; ++i) {
        RegraRow &r = m_model.row(i);
        connectBox(txtValor[i], r.txtValor, RegraValueLimit);
        connectBox(txtCond[i], r.txtCond, RegraDescriptionLimit);
        connectBox(txtValor2[i], r.txtValor2, RegraValueLimit);
        // Both value boxes of a row use the same paste rule, which hands a pasted number to
        // regraValuePaste with the window's locale. Ctrl+V is passed as Dropped.
        for (QLineEdit *value : {txtValor[i], txtValor2[i]})
            platform::FieldPastes::setRule(
                *value,
                [this, value](const QString &text) {
                    platform::FieldPastes::pasteNumber(*value, text, [this](const auto &...in) {
                        return regraValuePaste(in..., context().locale);
                    });
                },
                platform::FieldPastes::CtrlV::Dropped);
        QLineEdit *mirror = txtCond2[i];
        // The mirror copies the model's description on every change. It is disabled, so the user
        // never edits it.
        r.txtCond2.changed.connect([mirror](const QString &text) { mirror->setText(text); });
        // Only turning an option on selects the unknown. showState blocks these signals while it
        // sets the checks, so the model's own choice is not sent back to it.
        connect(optInc[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model.selectUnknown(i);
        });
    }
    m_model.stateChanged.connect([this] { showState(); });
    m_model.focusRequested.connect([this](RegraControl control, int row) { moveFocus(control, row); });
    m_model.leftEdgeRequested.connect([this] { move(0, y()); });

    // Each click runs on a later turn of the event loop, after the button has finished its own
    // click handling.
    connect(cmdCalcular, &controls::XPButton::Click, this,
            [this] { later([](frmRegra &w) { w.m_model.cmdCalcular_Click(); }); });
    connect(cmdImprimir, &controls::XPButton::Click, this,
            [this] { later([](frmRegra &w) { w.cmdImprimir_Click(); }); });
    connect(cmdExemplo, &controls::XPButton::Click, this,
            [this] { later([](frmRegra &w) { w.m_model.cmdExemplo_Click(); }); });
    connect(cmdExemplo2, &controls::XPButton::Click, this,
            [this] { later([](frmRegra &w) { w.m_model.cmdExemplo2_Click(); }); });
}

// The arrow keys select the next enabled option of the group, as a click would.
void frmRegra::stepOption(int from, int direction)
{
    for (int step = 1; step < RegraRows; ++step) {
        // Adding RegraRows keeps the operand from going negative. For a group of three, stepping
        // back from row 0 tries (0 − 1 + 3) % 3 = 2, then row 1.
        const int row = (from + direction * step + RegraRows) % RegraRows;
        // Disabled options are skipped, and if no other option is enabled nothing changes.
        if (optInc[row]->isEnabled()) {
            optInc[row]->setFocus(Qt::TabFocusReason);
            m_model.selectUnknown(row);
            return;
        }
    }
}

void frmRegra::later(const std::function<void(frmRegra &)> &procedure)
{
    // The call is queued on the application object. The QPointer check drops it if the window has
    // been deleted or is unloading by the time it runs.
    QMetaObject::invokeMethod(
        qApp,
        [self = QPointer<frmRegra>(this), procedure] {
            if (self && !self->isUnloading())
                procedure(*self);
        },
        Qt::QueuedConnection);
}

void frmRegra::showState()
{
    // The two arrow pixmaps are built on the first call and shared by every later one.
    static const QPixmap up = QPixmap::fromImage(regraArrow(true));
    static const QPixmap down = QPixmap::fromImage(regraArrow(false));
    for (int i = 0; i < RegraRows; ++i) {
        const RegraRow &r = m_model.row(i);
        txtValor[i]->setEnabled(r.valorEnabled);
        txtCond[i]->setEnabled(r.valorEnabled);
        txtValor2[i]->setEnabled(r.valor2Enabled);
        optInc[i]->setEnabled(r.valor2Enabled);
        {
            // Blocking toggled keeps a check that comes from the model from calling selectUnknown
            // again.
            const QSignalBlocker quiet(optInc[i]);
            optInc[i]->setChecked(m_model.unknown() == i);
        }
        // A direct row shows the up arrow, an inverse row the down arrow, and any other row none.
        imgVal[i]->setPixmap(r.mark == RowMark::Direct ? up : r.mark == RowMark::Inverse ? down : QPixmap());
    }
    cmdCalcular->setButtonEnabled(m_model.calcularEnabled());
    cmdImprimir->setButtonEnabled(m_model.imprimirEnabled());
    cmdExemplo->setButtonEnabled(m_model.exemploEnabled());
    cmdExemplo2->setButtonEnabled(m_model.exemplo2Enabled());
}

void frmRegra::moveFocus(RegraControl control, int row)
{
    if (control == RegraControl::Calcular) {
        app::setFocus(*cmdCalcular);
        return;
    }
    // The row indexes the first block's value boxes for Valor and the second block's otherwise,
    // and the text is selected so that typing replaces it.
    QLineEdit *target = control == RegraControl::Valor ? txtValor[row] : txtValor2[row];
    app::setFocus(*target);
    target->selectAll();
}

void frmRegra::Form_Load()
{
    const app::MessageCatalogue &text = context().catalogue;
    cmdCalcular->setCaption(text.GetMessageText(151));
    cmdExemplo->setCaption(text.GetMessageText(207) + u" &1"_s);
    cmdExemplo2->setCaption(text.GetMessageText(207) + u" &2"_s);
    cmdImprimir->setCaption(text.GetMessageText(215));
    setWindowTitle(text.GetMessageText(178));
    lblDados->setText(text.GetMessageText(202));
    lblQtd[0]->setText(text.GetMessageText(204));
    lblQtd[1]->setText(lblQtd[0]->text());
    lblDescricao[0]->setText(text.GetMessageText(205));
    lblDescricao[1]->setText(lblDescricao[0]->text());
    lblEncontrar->setText(text.GetMessageText(203));
    // The column headings take the room their language needs; on screen as on paper, nothing is cut.
    for (QLabel *heading : {lblQtd[0], lblQtd[1], lblDescricao[0], lblDescricao[1]})
        heading->resize(std::max(heading->width(), heading->sizeHint().width()),
                        std::max(heading->height(), heading->sizeHint().height()));
    txtValor[0]->setFocus();
}

void frmRegra::Form_Unload()
{
    m_model.unload();
}

int frmRegra::rowOf(const std::array<QLineEdit *, RegraRows> &boxes, const QObject *widget) const
{
    for (int i = 0; i < RegraRows; ++i) {
        if (boxes[i] == widget)
            return i;
    }
    return -1;
}

void frmRegra::controlKeyPress(QWidget *control, int &keyAscii)
{
    // Only the editable boxes filter keys. The mirrored descriptions of the second block are not
    // among them.
    const bool value = rowOf(txtValor, control) >= 0 || rowOf(txtValor2, control) >= 0;
    const bool description = rowOf(txtCond, control) >= 0;
    if (!value && !description)
        return;
    const auto *field = static_cast<QLineEdit *>(control);
    // The value filter may swap the key or set it to 0, and the limit check below then sees the
    // result.
    if (value)
        keyAscii = regraValueKeyPress(field->text(), keyAscii, context().locale);
    const int limit = value ? RegraValueLimit : RegraDescriptionLimit;
    // Characters from 32 up are dropped once the text, less the selection they would replace,
    // reaches the limit. Control keys below 32, such as Backspace, always pass.
    if (keyAscii >= 32 && !fitsTypingLimit(field->text(), int(field->selectedText().size()), limit))
        keyAscii = 0;
}

void frmRegra::Form_KeyUp(int keyCode)
{
    ToolWindow::Form_KeyUp(keyCode);
    // A key released in a second-block value box is reported with that box's row.
    const int row = rowOf(txtValor2, QApplication::focusWidget());
    if (row >= 0)
        m_model.txtValor2_KeyUp(row);
}

// The value boxes' key filter drops control characters, so the Ctrl combinations (which type none
// in the key preview) are dropped here. A paste key never gets here: the program's field pastes
// take it first, drop Ctrl+V as this filter would, and paste the others through the box's rule.
bool frmRegra::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !isUnloading() &&
        (rowOf(txtValor, watched) >= 0 || rowOf(txtValor2, watched) >= 0)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto modifiers = key->modifiers();
        // Ctrl together with Alt is let through, since that pair (AltGr) types characters on some
        // layouts.
        if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmRegra::cmdImprimir_Click()
{
    // A Print while the window's job waits for its answer starts no other.
    if (m_jobs.pending(this))
        return;
    // The page holds an image of the window and a title made from the window's caption.
    const platform::Page page{
        {platform::windowImage(*this)}, {}, QStringLiteral("Tallymoor - ") + windowTitle().trimmed()};
    // The printer and target are captured by value, so the job does not read the window's members.
    // The answer comes back through printAnswered.
    m_jobs.run<platform::PrintStatus>(
        this, [&printer = m_printer, target = m_target, page] { return printer.print(target(), page); },
        [this](platform::PrintStatus status) { printAnswered(status); });
}

void frmRegra::printAnswered(platform::PrintStatus status)
{
    // An answer that arrives while the window unloads is dropped silently.
    if (isUnloading())
        return;
    // The error message is modal, so the pointer is checked afterwards and the window is unloaded
    // only if it still exists.
    const QPointer<frmRegra> self(this);
    app::Dialogs &dialogs = context().dialogs;
    const QString title = windowTitle();
    if (status == platform::PrintStatus::Ok) {
        dialogs.message(context().catalogue.GetMessageText(16), app::MsgButtons::Ok,
                        app::MsgIcon::Information, title);
        return;
    }
    dialogs.message(context().catalogue.GetMessageText(17), app::MsgButtons::Ok, app::MsgIcon::Critical,
                    title);
    if (self)
        unloadWindow();
}

} // namespace tools::finance
