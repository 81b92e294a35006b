// frmCheque's adjust mode: the rubber band on the background, dragging fields, the read-out.
#include "documents/frmcheque_p.h"

#include "app/focussteps.h"
#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace documents
{

namespace
{
// The band selects the amount, the two words lines and the payee alone, the date row as one.
const QList<SelectionUnit> chequeUnits{{{frmCheque::Valor}},
                                       {{frmCheque::Extenso1}},
                                       {{frmCheque::Extenso2}},
                                       {{frmCheque::Favorecido}},
                                       {{frmCheque::Cidade, frmCheque::Dia, frmCheque::Mes, frmCheque::Ano}}};
} // namespace

void frmCheque::startAdjustMode()
{
    // Every handler below goes through m_adjust, which gets all eight fields, the selection units
    // above, the switch, the read-out and the hint label, so it must exist before any of them
    // runs.
    m_adjust.emplace(AdjustControls{*this, fields(), chequeUnits, *Check2, *lblLocal, *lblAviso,
                                    Qt::SizeAllCursor, c.locale});
}

void frmCheque::Check2_Click()
{
    m_adjust->switched();
}

void frmCheque::ClearFieldSelection()
{
    m_adjust->clearSelection();
}

void frmCheque::Form_MouseDown(int Button, QPoint at)
{
    m_adjust->mouseDown(Button, at);
}

void frmCheque::Form_MouseMove(int Button, QPoint at)
{
    m_adjust->mouseMove(Button, at);
}

void frmCheque::Form_MouseUp()
{
    m_adjust->mouseUp();
}

void frmCheque::field_MouseMove(Field field, int Button, QPoint cursor)
{
    // When fieldMove reports a drag step, the layout counts as unsaved and the payee list is moved
    // to sit just under the payee field, so it follows its field.
    if (m_adjust->fieldMove(field, Button, cursor)) {
        markUnsaved();
        const QRect payee = m_fields[Favorecido]->geometry();
        lstFavorecido->move(payee.x(), payee.y() + payee.height());
    }
    // Cidade, Dia, Mes and Ano are the last four fields, so this picks the date row; on every
    // move, dragged or not, the others in the row take this field's Top, which keeps the row on
    // one line.
    if (field >= Cidade) {
        const int top = m_fields[field]->y();
        for (int row = Cidade; row <= Ano; ++row)
            if (row != field)
                m_fields[row]->move(m_fields[row]->x(), top);
    }
}

void frmCheque::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(int(event->button()), event->position().toPoint());
}

void frmCheque::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(mouseButtons(*event), event->position().toPoint());
}

void frmCheque::mouseReleaseEvent(QMouseEvent *)
{
    Form_MouseUp();
}

void frmCheque::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_adjust->paint();
}

bool frmCheque::adjustEvent(QObject *watched, QEvent *event)
{
    // An event the adjust mode handles itself is consumed; its drag steps come back through
    // field_MouseMove.
    if (m_adjust->fieldEvent(watched, event, [this](int field, int buttons, QPoint cursor) {
            field_MouseMove(Field(field), buttons, cursor);
        }))
        return true;
    const int i = m_adjust->fieldOf(watched);
    // Day, month and year select their text when a focus step reaches them; the call is queued so
    // it runs after the focus event has been handled.
    if (event->type() == QEvent::FocusIn && app::isFocusStep(watched, *event) &&
        (i == Dia || i == Mes || i == Ano))
        QMetaObject::invokeMethod(m_fields[i], &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
}

} // namespace documents
