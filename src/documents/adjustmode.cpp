/*
 * The document window forwards its background mouse events, its fields' mouse events and the
 * adjust check box's clicks to AdjustMode. Background presses, moves and releases drive a rubber
 * band whose rectangle selects fields through selectByBand, and the window repaints the band
 * through paint. Mouse moves over a field go through fieldEvent to the window's hook, which can
 * call fieldMove so that FieldDrag moves the fields while adjust mode is on. Each call wraps the
 * current field list in a LineEditFields for the helpers.
 */
#include "documents/adjustmode.h"

#include "documents/docwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace documents
{

bool AdjustMode::isOn() const
{
    return c.check.isChecked();
}

void AdjustMode::switched()
{
    // Turning the mode on hides the hint, and turning it off leaves the hint hidden.
    if (isOn()) {
        c.readout.show();
        c.hint.hide();
    } else {
        c.readout.hide();
        clearSelection();
    }
}

void AdjustMode::clearSelection()
{
    LineEditFields fields(c.fields);
    clearFieldSelection(fields);
}

void AdjustMode::mouseDown(int button, QPoint at)
{
    if (button != LeftButton)
        return;
    m_band.start(at);
    clearSelection();
    c.window.update();
}

void AdjustMode::mouseMove(int buttons, QPoint at)
{
    // The read-out empties on every background move, even with no button held, so a position shows
    // only while a field move refills it.
    c.readout.clear();
    c.readout.adjustSize();
    // Only the left button alone counts. Left plus right leaves the band and the selection
    // untouched.
    if (buttons != LeftButton)
        return;
    // A left drag on the background switches adjust mode on by itself.
    c.check.setChecked(true);
    m_band.extend(at);
    LineEditFields fields(c.fields);
    selectByBand(fields, c.units, m_band.rect());
    c.window.update();
}

void AdjustMode::mouseUp()
{
    m_band.release();
    c.window.update();
}

bool AdjustMode::fieldMove(int field, int buttons, QPoint cursor)
{
    LineEditFields fields(c.fields);
    const bool moved = m_drag.moveFieldsWithMouse(fields, field, buttons, cursor, isOn(), c.window.rect());
    // The field argument must be a valid index into c.fields.
    QLineEdit *f = c.fields[field];
    if (isOn()) {
        c.readout.setText(positionReadout(f->pos(), c.locale));
        c.readout.adjustSize();
        f->setCursor(c.moveCursor);
    } else {
        f->setCursor(Qt::IBeamCursor);
    }
    return moved;
}

void AdjustMode::paint()
{
    paintBand(c.window, m_band);
}

int AdjustMode::fieldOf(const QObject *watched) const
{
    for (qsizetype i = 0; i < c.fields.size(); ++i)
        if (c.fields[i] == watched)
            return int(i);
    return -1;
}

bool AdjustMode::fieldEvent(QObject *watched, QEvent *event,
                            const std::function<void(int, int, QPoint)> &hook)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const int field = fieldOf(watched);
    if (field < 0)
        return false;
    // A press or release over a field ends any drag and is not consumed, so the field still
    // handles it normally.
    if (type != QEvent::MouseMove) {
        m_drag.endDrag();
        return false;
    }
    // The cursor's screen position at the move, in logical pixels.
    const auto *e = static_cast<QMouseEvent *>(event);
    hook(field, mouseButtons(*e), e->globalPosition().toPoint());
    return isOn() && mouseButtons(*e) == LeftButton;
}

} // namespace documents
