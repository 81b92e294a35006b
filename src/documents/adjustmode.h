#pragma once
// Adjust mode on a document window's widgets: the adjust-mode switch, the band on the background
// that selects fields, the drag of the fields, their cursor and the position read-out. The window
// keeps its own handlers and hands each event on to this.
#include "documents/fieldadjust.h"
#include "platform/locale.h"

#include <QCursor>
#include <QList>
#include <functional>

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace documents
{

struct AdjustControls {
    QWidget &window;
    QList<QLineEdit *> fields;  // the printable fields, in the window's order
    QList<SelectionUnit> units; // what the band selects, in the order it tests them
    QCheckBox &check;           // Check2: adjust mode on or off
    QLabel &readout;            // lblLocal
    QLabel &hint;               // lblAviso
    QCursor moveCursor;         // the fields' cursor in adjust mode
    const platform::Locale &locale;
};

class AdjustMode
{
public:
    explicit AdjustMode(AdjustControls controls) : c(std::move(controls)) {}

    bool isOn() const;
    // Check2_Click: on shows the read-out and hides the hint for good; off hides the read-out and
    // clears the selection.
    void switched();
    // ClearFieldSelection.
    void clearSelection();
    // Form_MouseDown: a left press starts a band and clears the selection.
    void mouseDown(int button, QPoint at);
    // Form_MouseMove: the read-out empties; with the left button alone adjust mode goes on, the
    // band follows and the selection is recomputed.
    void mouseMove(int buttons, QPoint at);
    // Form_MouseUp: any release hides the band.
    void mouseUp();
    // A field's MouseMove up to its row: the drag step, the read-out, the cursor. True when fields
    // moved (the layout is then unsaved).
    bool fieldMove(int field, int buttons, QPoint cursor);
    // The band's outline, from the window's paint event.
    void paint();
    const RubberBand &band() const { return m_band; }

    // A mouse move over one of the fields goes to the window's field handler `hook`; true when the
    // event is used up (while adjusting, a drag moves the field instead of selecting its text).
    bool fieldEvent(QObject *watched, QEvent *event, const std::function<void(int, int, QPoint)> &hook);
    // The field that `watched` is, or -1.
    int fieldOf(const QObject *watched) const;

private:
    AdjustControls c;
    RubberBand m_band;
    FieldDrag m_drag;
};

} // namespace documents
