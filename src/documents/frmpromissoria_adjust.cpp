// frmPromissoria's adjust mode: the rubber band on the background, dragging fields and rows, the
// read-out.
#include "documents/frmpromissoria.h"

#include "app/focussteps.h"
#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace documents
{

namespace
{
using F = frmPromissoria;

// The band's units, in the order it tests them: ten fields alone, the date row and the creditor row.
const QList<SelectionUnit> noteUnits{{{F::Valor}},
                                     {{F::Numero}},
                                     {{F::AosDias}},
                                     {{F::Pagarei}},
                                     {{F::Emitente}},
                                     {{F::Emitente2}},
                                     {{F::Endereco}},
                                     {{F::Extenso1}},
                                     {{F::Extenso2}},
                                     {{F::Cidade}},
                                     {{F::Dia, F::Mes, F::Ano}},
                                     {{F::Credor, F::Credor2}}};

// The fields of the row a field belongs to (itself included), in the row's order.
QList<int> rowOf(F::Field field)
{
    for (const SelectionUnit &unit : noteUnits)
        if (unit.fields.contains(field))
            return unit.fields;
    return {field};
}
} // namespace

void frmPromissoria::startAdjustMode()
{
    m_adjust.emplace(
        AdjustControls{*this, fields(), noteUnits, *Check2, *lblLocal, *lblAviso, moveCursor(), c.locale});
}

void frmPromissoria::Check2_Click()
{
    m_adjust->switched();
}

void frmPromissoria::ClearFieldSelection()
{
    m_adjust->clearSelection();
}

void frmPromissoria::Form_MouseDown(int Button, QPoint at)
{
    m_adjust->mouseDown(Button, at);
}

void frmPromissoria::Form_MouseMove(int Button, QPoint at)
{
    m_adjust->mouseMove(Button, at);
}

void frmPromissoria::Form_MouseUp()
{
    m_adjust->mouseUp();
}

void frmPromissoria::field_MouseMove(Field field, int Button, QPoint cursor)
{
    if (m_adjust->fieldMove(field, Button, cursor))
        setSaveEnabled(true);
    // The row's partners take the field's Top, in the row's order.
    const int top = m_fields[field]->y();
    for (int partner : rowOf(field))
        if (partner != field)
            m_fields[partner]->move(m_fields[partner]->x(), top);
}

void frmPromissoria::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(int(event->button()), event->position().toPoint());
}

void frmPromissoria::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(mouseButtons(*event), event->position().toPoint());
}

void frmPromissoria::mouseReleaseEvent(QMouseEvent *)
{
    Form_MouseUp();
}

void frmPromissoria::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_adjust->paint();
}

bool frmPromissoria::eventFilter(QObject *watched, QEvent *event)
{
    // While the copies print, input is held off.
    if (m_printing && isInputTo(*this, watched, event))
        return true;
    if (m_adjust->fieldEvent(watched, event, [this](int field, int buttons, QPoint cursor) {
            field_MouseMove(Field(field), buttons, cursor);
        }))
        return true;
    // The editable fields select their whole text when they receive the focus.
    if (const int i = m_adjust->fieldOf(watched); i >= 0 && event->type() == QEvent::FocusIn &&
                                                  app::isFocusStep(watched, *event) &&
                                                  !m_fields[i]->isReadOnly())
        QMetaObject::invokeMethod(m_fields[i], &QLineEdit::selectAll, Qt::QueuedConnection);
    return ToolWindow::eventFilter(watched, event);
}

} // namespace documents
