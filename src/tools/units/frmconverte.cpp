/*
 * Builds the converter's widgets at fixed twip positions and keeps them in step with a
 * units::ConverterForm: widget signals write into the model, then showModel copies the whole model
 * back. m_showing marks that copy, so the signals it sets off are ignored rather than fed back.
 * Keys reach the model through controlKeyPress, focus changes through eventFilter, and pastes into
 * the value through a FieldPastes rule that asks the model's paste judge.
 */
#include "tools/units/frmconverte.h"

#include "app/focussteps.h"
#include "calculator/calculator.h"
#include "mainwindow/layout.h"
#include "platform/clipboard.h"
#include "platform/fieldpastes.h"
#include "platform/fonts.h"
#include "platform/windowframe.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace tools
{

namespace
{

using mainwindow::twips;
using platform::tahoma;

// The clipboard the calculator uses; without a calculator, one that holds nothing.
class NoClipboard final : public platform::Clipboard
{
public:
    // The known text is empty, so a copy made without a calculator reports an empty line.
    std::optional<QString> knownText() const override { return QString(); }
    void setText(const QString &) override {}
    void clear() override {}
};

platform::Clipboard &clipboardOf(const ToolContext &context)
{
    // A function-local static, so the model may keep its reference for as long as the window
    // lives.
    static NoClipboard none;
    calculator::Calculator *calc = context.main.calculator();
    return calc ? calc->clipboard() : none;
}

} // namespace

frmConverte::frmConverte(ToolContext c) : ToolWindow(std::move(c), {.focusesCalculatorOnClose = true})
{
    // The model comes first: the handlers connected below and showModel all read it.
    m_model =
        std::make_unique<units::ConverterForm>(context().locale, context().dialogs, clipboardOf(context()));
    setObjectName(QStringLiteral("frmConverte"));
    setWindowFlags(platform::fixedDialogFrame(Qt::Window | Qt::WindowStaysOnTopHint));
    platform::loadWindowFonts();
    setFont(tahoma(14.25, true));

    auto *label0 = new QLabel(QStringLiteral("&Valor a ser convertido:"), this);
    label0->setObjectName(QStringLiteral("Label1(0)"));
    label0->move(twips(180, 150, 0, 0).topLeft());
    txtValor1 = new QLineEdit(this);
    txtValor1->setObjectName(QStringLiteral("txtValor1"));
    txtValor1->setGeometry(twips(3720, 150, 3225, 405));
    label0->setBuddy(txtValor1);
    auto *label1 = new QLabel(QStringLiteral("Selecione na lista abaixo"), this);
    label1->setObjectName(QStringLiteral("Label1(1)"));
    label1->setFont(tahoma(9.75, true));
    label1->move(twips(180, 630, 0, 0).topLeft());
    auto *label3 = new QLabel(QStringLiteral("Dados de &Origem:"), this);
    label3->setObjectName(QStringLiteral("Label1(3)"));
    label3->move(twips(180, 960, 0, 0).topLeft());
    lstTipo = new QListWidget(this);
    lstTipo->setObjectName(QStringLiteral("lstTipo"));
    lstTipo->setGeometry(twips(150, 1380, 3105, 4140));
    lstTipo->setFont(tahoma(9.75, true));
    lstTipo->addItems(units::ConverterForm::unitNames());
    label3->setBuddy(lstTipo);

    Frame1 = new QGroupBox(QStringLiteral("&Resultado: (=)"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(3630, 630, 3465, 4875));
    auto *label6 =
        new QLabel(QStringLiteral("Dê \"ENTER\" sobre o resultado para copia-lo com texto e número"), Frame1);
    label6->setObjectName(QStringLiteral("Label1(6)"));
    label6->setFont(tahoma(9.75, true));
    label6->setWordWrap(true);
    label6->setGeometry(twips(150, 420, 3195, 630));
    for (int j = 0; j < 4; ++j) {
        lblResult[j] = new QLabel(Frame1);
        lblResult[j]->setObjectName(QStringLiteral("lblResult(%1)").arg(j));
        lblResult[j]->setFont(tahoma(11.25, true));
        lblResult[j]->move(twips(150, 1110 + 870 * j, 0, 0).topLeft());
        txtResult[j] = new QLineEdit(Frame1);
        txtResult[j]->setObjectName(QStringLiteral("txtResult(%1)").arg(j));
        txtResult[j]->setReadOnly(true);
        txtResult[j]->setGeometry(twips(120, 1440 + 870 * j, 3225, 405));
        QPalette p = txtResult[j]->palette();
        p.setColor(QPalette::Base, QColor(192, 255, 255));
        p.setColor(QPalette::Text, Qt::black);
        txtResult[j]->setPalette(p);
        // Result boxes start hidden; showModel shows one only when the model holds text for it.
        txtResult[j]->hide();
    }
    // The caption of a row moves the focus to the next control in tab order: its box, except for
    // the last row, whose caption follows its box and leads back to the value.
    for (int j = 0; j < 3; ++j)
        lblResult[j]->setBuddy(txtResult[j]);
    lblResult[3]->setBuddy(txtValor1);
    QWidget *order[] = {txtValor1, lstTipo, txtResult[0], txtResult[1], txtResult[2], txtResult[3]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Whatever the way, a paste is the number the value then holds or is refused whole; Ctrl+V types
    // a control character, which the key filter drops.
    platform::FieldPastes::setRule(
        *txtValor1,
        [this](const QString &text) {
            platform::FieldPastes::pasteNumber(
                *txtValor1, text, [this](const auto &...in) { return m_model->takesPaste(in...); });
        },
        platform::FieldPastes::CtrlV::Dropped);
    connect(txtValor1, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Changes written by showModel itself are ignored, so the model is not rewritten from its
        // own copy.
        if (m_showing)
            return;
        m_model->txtValor1.setText(text);
        showModel();
    });
    connect(lstTipo, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 reaches setListIndex, which takes it as no selection and clears the results.
        if (m_showing)
            return;
        m_model->setListIndex(row);
        showModel();
    });
}

frmConverte::~frmConverte()
{
    // Its handlers use its model, which goes before the base's destructor runs.
    stopKeyPreview();
}

void frmConverte::Form_Load()
{
    setWindowTitle(units::ConverterForm::caption());
    // Captions are sized to their text; word-wrapped ones keep the geometry set in the
    // constructor.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text().size() > 0 && !l->wordWrap())
            l->adjustSize();
    setFixedSize(mainwindow::toPixels(7200), mainwindow::toPixels(5700));
    platform::centreOnScreen(*this);
    txtValor1->setFocus();
    // Shown once at load, since no signal has yet copied the model into the widgets.
    showModel();
}

void frmConverte::controlKeyPress(QWidget *control, int &keyAscii)
{
    if (control == txtValor1) {
        // The filter rewrites keyAscii in place; a 0 left there drops the key.
        m_model->txtValor1_KeyPress(keyAscii, txtValor1->text(), int(txtValor1->selectedText().size()));
        return;
    }
    for (int j = 0; j < 4; ++j) {
        // When Enter copied a result, the key is consumed so the read-only box gets nothing.
        if (control == txtResult[j] && m_model->txtResult_KeyPress(j, keyAscii)) {
            keyAscii = 0;
            return;
        }
    }
}

bool frmConverte::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter sees the event first and may swallow it; only focus steps, and none while
    // unloading, reach the code below.
    if (ToolWindow::eventFilter(watched, event))
        return true;
    if (isUnloading() || !app::isFocusStep(watched, *event))
        return false;
    if (event->type() == QEvent::FocusIn) {
        if (watched == lstTipo) {
            // Entering the list with nothing selected selects the first unit, which computes the
            // results at once.
            m_model->lstTipo_GotFocus();
            showModel();
        } else if (watched == txtValor1 ||
                   std::find(txtResult.begin(), txtResult.end(), watched) != txtResult.end()) {
            // The whole value selected.
            auto *box = static_cast<QLineEdit *>(watched);
            // Queued, the selection is made after the focus-in event has reached the box.
            QMetaObject::invokeMethod(
                box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtValor1) {
        // Leaving the value rewrites it in the model's number format, with group symbols.
        m_model->txtValor1_LostFocus();
        showModel();
    }
    return false;
}

void frmConverte::showModel()
{
    if (isUnloading())
        return;
    const units::ConverterForm &m = *m_model;
    m_showing = true;
    // Only differing values are written, so an unchanged value keeps its cursor and selection and
    // the list emits no change.
    if (txtValor1->text() != m.txtValor1.text())
        txtValor1->setText(m.txtValor1.text());
    if (lstTipo->currentRow() != m.ListIndex())
        lstTipo->setCurrentRow(m.ListIndex());
    for (int j = 0; j < 4; ++j) {
        lblResult[j]->setText(m.lblResult[j]);
        // Captions change with the unit, so each is resized to its new text.
        lblResult[j]->adjustSize();
        txtResult[j]->setText(m.txtResult[j]);
        txtResult[j]->setVisible(m.resultVisible(j));
    }
    m_showing = false;
}

} // namespace tools
