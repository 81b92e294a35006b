/*
 * Qt window over DateForm: it builds the widgets, lays them out from DateLayout and turns key
 * presses, pastes, focus events and clicks into model calls. After each call, showModel copies the
 * model back to the widgets. The boxes never edit themselves: typed characters reach the model
 * through Form_KeyDown and Form_KeyPress, and keys that type nothing through eventFilter.
 * m_modelCalls and m_showing mark a model call or a redraw under way, so focus and caret signals
 * raised by the window's own changes are not fed back. On closing, Form_QueryUnload appends the
 * model's period block to the calculator's tape.
 */
#include "tools/dates/frmdata.h"

#include "calculator/calculator.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "mainwindow/layout.h"
#include "platform/clipboard.h"
#include "platform/fieldpastes.h"
#include "platform/fonts.h"
#include "platform/settings.h"
#include "platform/virtualkeys.h"
#include "platform/windowframe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace tools
{

using dates::Field;

namespace
{

using platform::tahoma;

// Both the label roles and the text-entry roles are coloured, so one helper serves labels and line
// edits. A label paints its background only with auto-fill on.
void paint(QWidget *w, QColor background, QColor text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The framed, centred label on a pale cyan ground that shows a weekday, the leap-day count or
// today's date.
QLabel *boxedLabel(QWidget *parent, const QString &name, QColor text)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    paint(l, QColor(192, 255, 255), text);
    return l;
}

// A key that edits a text box without typing a character, as the model knows it.
bool isEditingKey(int keyCode)
{
    // 35 to 40 are End, Home and the four arrows.
    return (keyCode >= dates::KeyEnd && keyCode <= dates::KeyDown) || keyCode == dates::KeyDelete;
}

} // namespace

frmData::frmData(ToolContext c)
    : ToolWindow(
          std::move(c),
          {.closesOnDeactivation = true, .focusesCalculatorOnClose = true, .ensuresNumLockOnKeyUp = true})
{
    const ToolContext &ctx = context();
    m_model =
        std::make_unique<dates::DateForm>(ctx.locale, ctx.dialogs, ctx.catalogue, ctx.globals.UiLanguage);
    // The model's today is the date of the context's clock, not the system date, and Escape in the
    // model closes the window.
    m_model->today = [now = ctx.now] { return now().date(); };
    m_model->unloadRequested = [this] { unloadWindow(); };
    setObjectName(QStringLiteral("frmData"));
    setWindowFlags(platform::fixedDialogFrame(Qt::Window | Qt::WindowStaysOnTopHint));
    platform::loadWindowFonts();
    buildControls();
}

frmData::~frmData()
{
    // Its handlers use its model, which goes before the base's destructor runs.
    stopKeyPreview();
}

void frmData::buildControls()
{
    setFont(tahoma(8.25, true));
    // Each box gets a custom menu and a paste rule, so neither the built-in menu nor a direct
    // paste edits it outside the model.
    auto lineEdit = [this](const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignCenter);
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        paint(e, Qt::white, Qt::black);
        // Every paste and drop goes through the model's filters, as typed keys do.
        platform::FieldPastes::setRule(*e, [this, e](const QString &text) { pasteInto(fieldOf(e), text); });
        connect(e, &QLineEdit::customContextMenuRequested, this, [this, e](const QPoint &at) {
            // The box's own menu: none of its entries edits the box past the model. The toolkit's
            // texts of the standard menu, in its translation.
            auto *menu = new QMenu(e);
            menu->setObjectName(QStringLiteral("qt_edit_menu"));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // Copy is the box's own, since it changes nothing. Paste goes through the calculator's
            // clipboard and the field paste rules, and does nothing without a calculator. Select
            // All selects through the model.
            QAction *copy = menu->addAction(QLineEdit::tr("&Copy"), e, &QLineEdit::copy);
            copy->setObjectName(QStringLiteral("edit-copy"));
            copy->setEnabled(e->hasSelectedText());
            QAction *paste = menu->addAction(QLineEdit::tr("&Paste"), this, [this, e] {
                if (calculator::Calculator *calc = context().main.calculator())
                    platform::FieldPastes::whenPasted(
                        calc->clipboard(), platform::Clipboard::Source::Clipboard, *e,
                        [e](const QString &text) { platform::FieldPastes::pasteFromOutside(*e, text); });
            });
            paste->setObjectName(QStringLiteral("edit-paste"));
            QAction *all = menu->addAction(QLineEdit::tr("Select All"), this, [this, e] {
                m_model->select(fieldOf(e), 0, int(e->text().size()));
                showModel();
            });
            all->setObjectName(QStringLiteral("select-all"));
            menu->popup(e->mapToGlobal(at));
        });
        // Caret and selection changes made by the user reach the model; those made by showModel do
        // not. With a selection, selectionStart is its left end whichever way it was made, and the
        // model takes that as selStart.
        auto caretMoved = [this, e] {
            if (m_showing)
                return;
            const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
            m_model->select(fieldOf(e), start, int(e->selectedText().size()));
        };
        connect(e, &QLineEdit::cursorPositionChanged, this, caretMoved);
        connect(e, &QLineEdit::selectionChanged, this, caretMoved);
        return e;
    };
    for (int i = 0; i < 2; ++i) {
        const QString index = QStringLiteral("(%1)").arg(i);
        lblDat[i] = new QLabel(this);
        lblDat[i]->setObjectName(QStringLiteral("lblDat") + index);
        txtData[i] = lineEdit(QStringLiteral("txtData") + index);
        lblDat[i]->setBuddy(txtData[i]);
        lblData[i] = boxedLabel(this, QStringLiteral("lblData") + index, Qt::black);
    }
    txtAnos = lineEdit(QStringLiteral("txtAnos"));
    txtMeses = lineEdit(QStringLiteral("txtMeses"));
    txtSemanas = lineEdit(QStringLiteral("txtSemanas"));
    txtDias = lineEdit(QStringLiteral("txtDias"));
    for (int i = 0; i < 5; ++i) {
        cmdCalcula[i] = controls::XPButton::fromProperties(controls::commandButtonBag(QString()), this);
        cmdCalcula[i]->setObjectName(QStringLiteral("cmdCalcula(%1)").arg(i));
        connect(cmdCalcula[i], &controls::XPButton::Click, this, [this, i] {
            // The count stays raised while the model runs, so focus moves the model makes are not
            // fed back through eventFilter.
            ++m_modelCalls;
            m_model->cmdCalcula_Click(i);
            --m_modelCalls;
            showModel();
        });
    }
    lblBis = new QLabel(this);
    lblBis->setObjectName(QStringLiteral("lblBis"));
    lblBis->setFont(tahoma(8.25, false));
    lblBis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBissextos = boxedLabel(this, QStringLiteral("lblBissextos"), Qt::black);
    lblHoje = boxedLabel(this, QStringLiteral("lblHoje"), QColor(0, 0, 255));
    lblHoje->setFont(tahoma(8.25, false));

    // The designed tab order.
    QWidget *order[] = {txtData[0], txtData[1],    cmdCalcula[4], txtAnos,       txtMeses,     txtSemanas,
                        txtDias,    cmdCalcula[0], cmdCalcula[1], cmdCalcula[2], cmdCalcula[3]};
    // Same order as the Field enum, which the model's nextInTabOrder walks.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void frmData::Form_Load()
{
    // The model's Form_Load fills the captions and texts read below, so it comes first.
    ++m_modelCalls;
    m_model->Form_Load();
    --m_modelCalls;
    const dates::DateForm &m = *m_model;
    setWindowTitle(m.Caption);
    QString today = m.lblHoje;
    // The model separates the two lines with a carriage return; the label breaks lines on a
    // newline.
    lblHoje->setText(today.replace(u'\r', u'\n'));
    for (int i = 0; i < 2; ++i) {
        lblDat[i]->setText(m.lblDat[i]);
        txtData[i]->setToolTip(m.DateToolTip);
    }
    for (int i = 0; i < 5; ++i)
        cmdCalcula[i]->setCaption(m.cmdCaption[i]);
    lblBis->setText(m.lblBis);

    // The Letrona setting under Configura chooses the large layout; a value that does not read as
    // a flag counts as off.
    const QString letrona = context().settings.get(QStringLiteral("Configura"), QStringLiteral("Letrona"));
    m_enlarged = platform::toFlag(letrona).value_or(false);
    // Enlarged before the window is first shown, so it never shows at its design size.
    if (m_enlarged)
        dates::EnlargeLayout(m_layout, 0, 0);
    applyLayout();
    placeWindow();
    showModel();
}

void frmData::applyLayout()
{
    using mainwindow::toPixels;
    for (const dates::Place &p : m_layout.controls) {
        // Places are matched to widgets by object name, so the names given in buildControls must
        // match designLayout's.
        auto *w = findChild<QWidget *>(p.name);
        if (!w)
            continue;
        // A button keeps its own font at the design size and takes the place's whole points only
        // when enlarged. Every other control gets Tahoma at the place's size, keeping its
        // boldness.
        if (auto *button = qobject_cast<controls::XPButton *>(w); button && m_enlarged) {
            button->setFontSize(qint16(p.fontSize));
        } else if (!button) {
            w->setFont(tahoma(p.fontSize, w->font().bold()));
        }
        if (p.sizesItself) {
            w->move(toPixels(p.left), toPixels(p.top));
            w->adjustSize();
        } else {
            w->setGeometry(toPixels(p.left), toPixels(p.top), toPixels(p.width), toPixels(p.height));
        }
        // Only lblBis is ever marked, and it is a QLabel.
        if (p.alignedLeft)
            static_cast<QLabel *>(w)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The leap-day caption grows to the left, ending over its count: in every language it stays
    // inside the window.
    lblBis->move(lblBissextos->geometry().right() + 1 - lblBis->width(), lblBis->y());
    // The client size is fixed, so the window cannot be resized.
    setFixedSize(toPixels(m_layout.clientWidth), toPixels(m_layout.clientHeight));
}

// Normally at the calculator's corner; the large layout centres the window on the calculator's
// screen instead.
void frmData::placeWindow()
{
    const QPoint corner = context().main.position();
    if (!m_enlarged) {
        move(corner);
        return;
    }
    platform::centreOnScreen(*this, QGuiApplication::screenAt(corner));
}

void frmData::Form_QueryUnload()
{
    ++m_modelCalls;
    // The model's unload runs even with no calculator to take its block, and each piece is
    // appended to the tape in turn.
    const std::vector<QString> block = m_model->Form_Unload();
    --m_modelCalls;
    calculator::Calculator *calc = context().main.calculator();
    for (const QString &piece : block)
        if (calc)
            calc->state().tape.append(piece);
}

void frmData::Form_KeyDown(int keyCode)
{
    // Form_KeyPress receives only the character, so the key code is kept here for it.
    m_keyDown = keyCode;
}

// The model runs the whole road of a typed character in a box: its key down, the window's key
// filter, the box's own key press and the editing. A button keeps its keys (Space clicks it).
void frmData::Form_KeyPress(int &keyAscii)
{
    const Field field = fieldOf(QApplication::focusWidget());
    if (!boxOf(field)) {
        ToolWindow::Form_KeyPress(keyAscii);
        return;
    }
    // The character is taken from the widget; the model types it and showModel shows it.
    const int typed = keyAscii;
    keyAscii = 0;
    // Escape in the model can unload and destroy the window. If it is gone or unloading, nothing
    // more is touched and m_modelCalls stays raised.
    const QPointer<frmData> alive(this);
    ++m_modelCalls;
    m_model->pressKey(m_keyDown, typed);
    if (!alive || isUnloading())
        return;
    --m_modelCalls;
    showModel();
}

void frmData::pasteInto(Field field, const QString &text)
{
    if (!boxOf(field) || isUnloading())
        return;
    ++m_modelCalls;
    // The model pastes into its focused box, so the target box gets the model's focus first.
    m_model->setFocus(field);
    m_model->paste(text);
    --m_modelCalls;
    showModel();
}

bool frmData::eventFilter(QObject *watched, QEvent *event)
{
    if (ToolWindow::eventFilter(watched, event))
        return true;
    const Field field = fieldOf(watched);
    if (field == Field::None || isUnloading())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // A focus change made by the user goes to the model, which may refuse it when an invalid
        // date keeps the focus. showModel then moves the real focus to the model's choice. Focus
        // changes during a model call or a redraw are the window's own and are ignored.
        if (m_modelCalls == 0 && !m_showing) {
            ++m_modelCalls;
            m_model->setFocus(field);
            --m_modelCalls;
            showModel();
        }
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    if (!boxOf(field))
        return false;
    // Keys that type no character: the box edits nothing itself.
    auto *key = static_cast<QKeyEvent *>(event);
    // Tab and Shift+Tab move the focus natively and come back here as FocusIn; Copy is left to the
    // box since it edits nothing.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    if (key->matches(QKeySequence::Copy))
        return false;
    if (key->matches(QKeySequence::SelectAll)) {
        m_model->select(field, 0, int(boxOf(field)->text().size()));
        showModel();
        return true;
    }
    // Home, End, the arrows and Delete, without a shortcut chord, go to the model as keys that
    // type nothing. Every key press is then withheld from the box.
    const int keyCode = platform::virtualKeyCode(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
    if (isEditingKey(keyCode) && !platform::isShortcutChord(key->modifiers())) {
        ++m_modelCalls;
        m_model->pressKey(keyCode, 0);
        --m_modelCalls;
        showModel();
    }
    return true;
}

void frmData::showModel()
{
    if (isUnloading())
        return;
    const dates::DateForm &m = *m_model;
    // m_showing stops caretMoved and FocusIn from reporting the changes made below back to the
    // model.
    m_showing = true;
    for (int i = int(Field::txtData0); i < int(Field::None); ++i) {
        QLineEdit *e = boxOf(Field(i));
        const calculator::EntryBox *b = e ? m_model->box(Field(i)) : nullptr;
        if (!b)
            continue;
        // setText clears the box's undo history and moves its caret, so only a changed text is
        // written.
        if (e->text() != b->text())
            e->setText(b->text());
        if (b->selLength() > 0)
            e->setSelection(b->selStart(), b->selLength());
        else
            e->setCursorPosition(b->selStart());
    }
    for (int i = 0; i < 2; ++i)
        lblData[i]->setText(m.lblData[i]);
    lblBissextos->setText(m.lblBissextos.text());
    lblBissextos->setVisible(m.leapLabelsVisible);
    lblBis->setVisible(m.leapLabelsVisible);
    for (int i = 0; i < 5; ++i)
        cmdCalcula[i]->setButtonEnabled(m.cmdEnabled[i]);
    // The real focus follows the model's only once the window is shown, and only when it is
    // elsewhere.
    if (QWidget *w = widgetOf(m.focus()); w && isVisible() && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
    m_showing = false;
}

Field frmData::fieldOf(const QObject *widget) const
{
    // Linear scan of every control; a null or unknown widget gives None.
    for (int i = 0; i < int(Field::None); ++i)
        if (widget && widgetOf(Field(i)) == widget)
            return Field(i);
    return Field::None;
}

QLineEdit *frmData::boxOf(Field field) const
{
    switch (field) {
    case Field::txtData0:
        return txtData[0];
    case Field::txtData1:
        return txtData[1];
    case Field::txtAnos:
        return txtAnos;
    case Field::txtMeses:
        return txtMeses;
    case Field::txtSemanas:
        return txtSemanas;
    case Field::txtDias:
        return txtDias;
    default:
        return nullptr;
    }
}

QWidget *frmData::widgetOf(Field field) const
{
    if (QLineEdit *e = boxOf(field))
        return e;
    if (field == Field::cmdCalcula4)
        return cmdCalcula[4];
    // cmdCalcula0 to 3 are consecutive at the end of the enum, so their offset indexes cmdCalcula.
    if (field >= Field::cmdCalcula0 && field <= Field::cmdCalcula3)
        return cmdCalcula[int(field) - int(Field::cmdCalcula0)];
    return nullptr;
}

} // namespace tools
