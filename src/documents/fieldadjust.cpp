#include "documents/fieldadjust.h"

#include "platform/numbers.h"

namespace documents
{

void clearFieldSelection(AdjustableFields &fields)
{
    for (int i = 0; i < fields.fieldCount(); ++i)
        fields.setSelected(i, false);
}

bool unitOverlaps(const AdjustableFields &fields, const SelectionUnit &unit, const QRect &band)
{
    if (unit.fields.isEmpty())
        return false;
    const QRect first = fields.fieldRect(unit.fields.first());
    const QRect last = fields.fieldRect(unit.fields.last());
    const bool vertical = first.y() + first.height() >= band.y() && band.y() + band.height() - first.y() > 0;
    // With one field, first and last coincide and this is the plain horizontal test.
    const bool horizontal = last.x() + last.width() >= band.x() ? band.x() + band.width() - first.x() > 0
                                                                : first.x() + first.width() - band.x() > 0;
    return vertical && horizontal;
}

void RubberBand::start(QPoint at)
{
    m_top = at.y();
    m_left = at.x();
    m_width = 0;
    m_height = 0;
    m_startX = qint16(at.x());
    m_startY = qint16(at.y());
    m_visible = true;
}

void RubberBand::extend(QPoint to)
{
    if (to.x() >= m_startX) {
        m_width = to.x() - m_left;
    } else {
        m_width = m_left + m_width - to.x();
        m_left = to.x();
    }
    if (to.y() >= m_startY) {
        m_height = to.y() - m_top;
    } else {
        m_height = m_top + m_height - to.y();
        m_top = to.y();
    }
}

void RubberBand::release()
{
    m_visible = false;
    m_height = 0;
    m_top = 0;
}

void selectByBand(AdjustableFields &fields, const QList<SelectionUnit> &units, const QRect &band)
{
    for (const SelectionUnit &unit : units) {
        const bool hit = unitOverlaps(fields, unit, band);
        for (int f : unit.fields)
            fields.setSelected(f, hit);
    }
}

bool FieldDrag::moveFieldsWithMouse(AdjustableFields &fields, int field, int buttons, QPoint cursor,
                                    bool adjustMode)
{
    if (!adjustMode)
        return false;
    m_cur = cursor;
    bool moved = false;
    if (buttons == LeftButton) {
        const QPoint delta = m_cur - m_prev;
        auto move = [&](int f) { fields.moveField(f, fields.fieldRect(f).topLeft() + delta); };
        if (!fields.isSelected(field)) {
            move(field);
        } else {
            for (int f = 0; f < fields.fieldCount(); ++f)
                if (fields.isSelected(f))
                    move(f);
        }
        moved = true;
    }
    m_prev = m_cur;
    return moved;
}

QString positionReadout(QPoint topLeft, const platform::Locale &loc)
{
    const QString pattern = QStringLiteral("000");
    return QStringLiteral(" Posição:  ") + platform::formatNumber(topLeft.x(), pattern, loc) +
           QStringLiteral(" / ") + platform::formatNumber(topLeft.y(), pattern, loc);
}

} // namespace documents
