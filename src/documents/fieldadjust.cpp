/*
 * Adjust mode's geometry, done only through the AdjustableFields interface. A RubberBand is
 * started, extended and released by the window, and selectByBand turns its rectangle into
 * selection unit by unit through unitOverlaps. FieldDrag moves one field, or all selected ones, by
 * the cursor's travel since its last call, clamped by keptInside. Travel the clamp cuts off is
 * carried into later calls of the same drag.
 */
#include "documents/fieldadjust.h"

#include "platform/numbers.h"

#include <algorithm>
#include <limits>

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
    // Vertically only the unit's first field counts. Example: a field at y 10, height 17 (bottom
    // 27) is hit by a band starting at y 27, as 27 >= 27; a band at y 0, height 10 misses it, as
    // 10 - 10 is not above 0.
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
        // Left of the start, the right edge (left + width) stays and the left edge follows the
        // cursor. Example: started at 100, a move to 80 gives left 80, width 20; then 70 gives
        // left 70, width 30.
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
        // A unit's fields all take the same state, so a row is selected or unselected whole.
        for (int f : unit.fields)
            fields.setSelected(f, hit);
    }
}

namespace
{

// The travel, limited so that no field's top-left corner leaves the window, nor its last
// LeastShownExtent pixels, or goes further out: each field allows a range that holds 0, and the
// fields together allow what all of them do.
QPoint keptInside(const AdjustableFields &fields, const QList<int> &moved, QPoint travel, const QRect &window)
{
    QPoint least(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    QPoint most(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    for (int f : moved) {
        const QRect rect = fields.fieldRect(f);
        const QPoint corner = rect.topLeft();
        const QPoint lastCorner(window.left() + window.width() - std::min(LeastShownExtent, rect.width()),
                                window.top() + window.height() - std::min(LeastShownExtent, rect.height()));
        // The min with 0 makes a field already past the left edge allow 0 leftwards: it can come
        // back but not go further.
        least.rx() = std::max(least.x(), std::min(0, window.left() - corner.x()));
        least.ry() = std::max(least.y(), std::min(0, window.top() - corner.y()));
        // Example: window 640 wide at 0, field at x 600, width 177: lastCorner.x is 632, so at
        // most 32 to the right.
        most.rx() = std::min(most.x(), std::max(0, lastCorner.x() - corner.x()));
        most.ry() = std::min(most.y(), std::max(0, lastCorner.y() - corner.y()));
    }
    // Every range holds 0, so least <= most and the clamp is valid.
    return {std::clamp(travel.x(), least.x(), most.x()), std::clamp(travel.y(), least.y(), most.y())};
}

} // namespace

bool FieldDrag::moveFieldsWithMouse(AdjustableFields &fields, int field, int buttons, QPoint cursor,
                                    bool adjustMode, const QRect &window)
{
    if (!adjustMode)
        return false;
    m_cur = cursor;
    bool moved = false;
    // Other buttons, or another field, drop the previous drag's held-back travel.
    if (buttons != LeftButton || field != m_dragged)
        endDrag();
    if (buttons == LeftButton) {
        m_dragged = field;
        QList<int> moving;
        if (!fields.isSelected(field)) {
            moving = {field};
        } else {
            for (int f = 0; f < fields.fieldCount(); ++f)
                if (fields.isSelected(f))
                    moving.append(f);
        }
        // Example: 5 held back to the right and a cursor move 3 left wants 2; if the edge allows
        // 0, 2 stays held back.
        const QPoint wanted = m_cur - m_prev + m_heldBack;
        const QPoint travel = keptInside(fields, moving, wanted, window);
        m_heldBack = wanted - travel;
        for (int f : moving)
            fields.moveField(f, fields.fieldRect(f).topLeft() + travel);
        moved = true;
    }
    m_prev = m_cur;
    return moved;
}

void FieldDrag::endDrag()
{
    m_heldBack = QPoint();
    m_dragged = -1;
}

QString positionReadout(QPoint topLeft, const platform::Locale &loc)
{
    const QString pattern = QStringLiteral("000");
    return QStringLiteral(" Posição:  ") + platform::formatNumber(topLeft.x(), pattern, loc) +
           QStringLiteral(" / ") + platform::formatNumber(topLeft.y(), pattern, loc);
}

} // namespace documents
