// frmCheque's adjust mode: the rubber band on the background, dragging fields, the read-out.
#include "documents/frmcheque_p.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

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

int buttonsOf(const QMouseEvent *e)
{
    return int(e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}
} // namespace

class frmCheque::Fields final : public AdjustableFields
{
public:
    explicit Fields(frmCheque &w) : m_w(w) {}
    int fieldCount() const override { return FieldCount; }
    QRect fieldRect(int f) const override { return m_w.m_fields[f]->geometry(); }
    void moveField(int f, QPoint topLeft) override { m_w.m_fields[f]->move(topLeft); }
    bool isSelected(int f) const override { return m_w.isSelected(Field(f)); }
    void setSelected(int f, bool selected) override { m_w.setSelected(Field(f), selected); }

private:
    frmCheque &m_w;
};

bool frmCheque::adjustMode() const
{
    return Check2->isChecked();
}

void frmCheque::Check2_Click()
{
    if (adjustMode()) {
        lblLocal->show();
        lblAviso->hide();
    } else {
        lblLocal->hide();
        ClearFieldSelection();
    }
}

void frmCheque::ClearFieldSelection()
{
    Fields fields(*this);
    clearFieldSelection(fields);
}

void frmCheque::Form_MouseDown(int Button, QPoint at)
{
    if (Button != LeftButton)
        return;
    m_band.start(at);
    ClearFieldSelection();
    update();
}

void frmCheque::Form_MouseMove(int Button, QPoint at)
{
    lblLocal->clear();
    lblLocal->adjustSize();
    if (Button != LeftButton)
        return;
    Check2->setChecked(true);
    m_band.extend(at);
    Fields fields(*this);
    selectByBand(fields, chequeUnits, m_band.rect());
    update();
}

void frmCheque::Form_MouseUp()
{
    m_band.release();
    update();
}

void frmCheque::field_MouseMove(Field field, int Button, QPoint cursor)
{
    Fields fields(*this);
    if (m_drag.moveFieldsWithMouse(fields, field, Button, cursor, adjustMode())) {
        markUnsaved();
        const QRect payee = m_fields[Favorecido]->geometry();
        lstFavorecido->move(payee.x(), payee.y() + payee.height());
    }
    if (adjustMode()) {
        lblLocal->setText(positionReadout(m_fields[field]->pos(), c.locale));
        lblLocal->adjustSize();
    }
    m_fields[field]->setCursor(adjustMode() ? Qt::SizeAllCursor : Qt::IBeamCursor);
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
    Form_MouseMove(buttonsOf(event), event->position().toPoint());
}

void frmCheque::mouseReleaseEvent(QMouseEvent *)
{
    Form_MouseUp();
}

void frmCheque::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_band.isVisible())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_band.rect());
}

bool frmCheque::adjustEvent(QObject *watched, QEvent *event)
{
    for (int i = 0; i < FieldCount; ++i) {
        if (watched != m_fields[i])
            continue;
        if (event->type() == QEvent::MouseMove) {
            // The cursor's screen position at the move, in logical pixels.
            const auto *e = static_cast<QMouseEvent *>(event);
            field_MouseMove(Field(i), buttonsOf(e), e->globalPosition().toPoint());
            // While adjusting, a drag moves the field instead of selecting its text.
            return adjustMode() && buttonsOf(e) == LeftButton;
        }
        if (event->type() == QEvent::FocusIn && (i == Dia || i == Mes || i == Ano))
            QMetaObject::invokeMethod(m_fields[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    return false;
}

} // namespace documents
