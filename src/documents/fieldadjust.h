#pragma once
// Adjust mode of the document windows: the rubber band that selects fields, the drag that moves
// them by the cursor's travel and the position read-out. Every coordinate is a window pixel, except
// the cursor's, which is a screen pixel taken one for one.
#include "platform/locale.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace documents
{

// The printable fields of a document window, as adjust mode sees them. The window keeps the
// selection in the fields' background colour; this is how it is read and written.
class AdjustableFields
{
public:
    virtual ~AdjustableFields() = default;
    virtual int fieldCount() const = 0;
    // Left, Top, Width and Height.
    virtual QRect fieldRect(int field) const = 0;
    virtual void moveField(int field, QPoint topLeft) = 0;
    virtual bool isSelected(int field) const = 0;
    virtual void setSelected(int field, bool selected) = 0;
};

// Fields the band selects as one: a single field, or a row (the date row, the creditor pair).
// The row's first field stands for it vertically; horizontally it spans from its first field to
// its last.
struct SelectionUnit {
    QList<int> fields;
};

// ClearFieldSelection: every field unselected, in field order.
void clearFieldSelection(AdjustableFields &fields);

// The band's overlap test: a field whose bottom (right) edge lies on the band's top (left) edge
// counts; a band whose bottom (right) edge lies on the field's top (left) edge does not.
bool unitOverlaps(const AdjustableFields &fields, const SelectionUnit &unit, const QRect &band);

// The rubber band: where it was started and its current rectangle.
class RubberBand
{
public:
    // A left press on the background: a zero-size band at the press.
    void start(QPoint at);
    // A left-button move: the edge opposite the cursor stays where it was.
    void extend(QPoint to);
    // Any release: hidden, Height and Top 0 (Left and Width are kept).
    void release();

    bool isVisible() const { return m_visible; }
    QRect rect() const { return {m_left, m_top, m_width, m_height}; }

private:
    int m_left = 0, m_top = 0, m_width = 1, m_height = 1;
    qint16 m_startX = 0, m_startY = 0;
    bool m_visible = false;
};

// Selects each unit the band overlaps and unselects every other one.
void selectByBand(AdjustableFields &fields, const QList<SelectionUnit> &units, const QRect &band);

// Mouse buttons as the field events report them.
inline constexpr int LeftButton = 1;

// How much of a dragged field stays in the window at its right and bottom edges, in pixels (all of
// a smaller field): enough to see it and to grab it again.
inline constexpr int LeastShownExtent = 8;

// MoveFieldsWithMouse and its two cursor positions.
class FieldDrag
{
public:
    // Nothing at all outside adjust mode. In adjust mode: with the left button alone, the field
    // (or, when it is selected, every selected field) moves by the cursor's travel since the last
    // call; returns whether it did so, so that the window marks the layout changed. The cursor
    // position is kept for the next call whatever the buttons.
    // The fields are shown no further out than `window` (the client area) allows: a moved field's
    // top-left corner stays in it, and LeastShownExtent of the field at its right and bottom edges;
    // the moved fields stop together, keeping their places to each other, and one that is outside
    // already may come back, never go further. Only the shown places stop: the travel held back is
    // kept for the rest of the drag, so that the fields are under the cursor again, where they
    // were, once it comes back.
    bool moveFieldsWithMouse(AdjustableFields &fields, int field, int buttons, QPoint cursor, bool adjustMode,
                             const QRect &window);
    // A button pressed or released on a field: whatever a drag held back is dropped.
    void endDrag();

private:
    QPoint m_prev, m_cur;
    QPoint m_heldBack;  // travel the window's edges held back in this drag
    int m_dragged = -1; // the field this drag holds, -1 between drags
};

// " Posição:  " Left " / " Top, each at least three digits ("005", "1024", "-003").
QString positionReadout(QPoint topLeft, const platform::Locale &loc);

} // namespace documents
