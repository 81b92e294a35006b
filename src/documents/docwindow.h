#pragma once
// What the cheque and the promissory note windows do alike with their widgets: the printable
// fields (selection colour, texts, the bold switch, places from a layout model), adjust mode's view
// of them, the window's stored size, input held off while printing, measuring texts against their
// fields and printing the copies.
#include "documents/currentprinter.h"
#include "documents/fieldadjust.h"
#include "documents/layoutmodels.h"
#include "documents/wordlines.h"
#include "platform/pagetext.h"
#include "tools/common/toolcontext.h"

#include <QColor>
#include <QCursor>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QObject;
class QWidget;

namespace controls
{
class XPButton;
}

namespace tools
{
class ToolWindow;
}

namespace documents
{

// The window's look: grey, a title with only its close button, "Tahoma" 8.25 pt bold, the design
// client size (never less than LeastWindowExtent), centred on the screen, the mouse tracked for the
// read-out and the band.
void setUpDocumentWindow(QWidget &window, const QString &objectName, const QString &title, QSize size);
// At the window's end: the pictures the style drew for its controls go with it. The style keeps
// them under the key of the controls' palette, which derives from the window's own palette and
// is new at each opening, so no later window would draw from them again.
void dropStylePictures();

template <typename W> W *named(W *widget, const char *name, const QRect &place)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(place);
    return widget;
}

// A white-faced command button.
controls::XPButton *commandButton(QWidget &window, const char *name, const QString &caption, bool bold,
                                  const QRect &place);
// lstCopias: "01" to "50" in "Arial" bold 8.25 pt.
QComboBox *makeCopiesList(QWidget &window, const QRect &place);
// lblAviso: the blue hint, "Tahoma" 9 pt bold, wrapped; lblLocal: the hidden read-out. Neither
// takes the mouse from the background.
QLabel *makeHintLabel(QWidget &window, const QRect &place, Qt::Alignment alignment);
// The hint's text; a place too short for its lines grows to hold them (about its middle when the
// text is centred), within the window.
void setHintText(QLabel &hint, const QString &text);
QLabel *makeReadout(QWidget &window);
// A check box whose caption wraps onto further lines within its place, beside a vertically centred
// box, as a tall check box shows a caption longer than its width.
QCheckBox *makeWrappedCheckBox(QWidget &window, const char *name, const QString &caption, const QRect &place);

// Selected fields are painted light cyan (&HFFFFC0), others white; the colour is the selection.
QColor selectedFieldColor();
void setFieldSelected(QLineEdit &field, bool selected);
bool fieldSelected(const QLineEdit &field);

// One printable field as the window is designed: a frameless box in the document font.
struct FieldDesign {
    const char *name;
    QRect place;
    Qt::Alignment alignment;
    bool editable;
    const char *tooltip;
    double points = 9.75;
};

// Builds the field: white, mouse tracked, read-only and out of the tab order unless editable. An
// editable field loses the CR and LF of pasted or dropped text.
QLineEdit *makeDocumentField(QWidget &window, const FieldDesign &design);

// A text put into a single-line field: CR and LF removed, shown from its start as it prints.
void setFieldText(QLineEdit &field, const QString &text);

// The bold switch: "courier new" bold, or plain "courier"; the sizes stay.
void setFieldsBold(const QList<QLineEdit *> &fields, bool bold);

// Adjust mode's view of the window's fields, in the window's field order.
class LineEditFields final : public AdjustableFields
{
public:
    explicit LineEditFields(QList<QLineEdit *> fields) : m_fields(std::move(fields)) {}
    int fieldCount() const override { return int(m_fields.size()); }
    QRect fieldRect(int f) const override;
    void moveField(int f, QPoint topLeft) override;
    bool isSelected(int f) const override { return fieldSelected(*m_fields[f]); }
    void setSelected(int f, bool selected) override { setFieldSelected(*m_fields[f], selected); }

private:
    QList<QLineEdit *> m_fields;
};

// Places the fields (in the table's order) as the model stores them: a coordinate that is no
// position stays, and a field without a Top key takes the Top of the field before it.
void placeFields(const QList<QLineEdit *> &fields, const LayoutTable &table, const StoredModel &model);
// The fields' places (in the table's order) to save.
QList<FieldPosition> fieldPositions(const QList<QLineEdit *> &fields);

// The least client height and width of a document window, in pixels: smaller, it would not show
// even one row of its fields.
inline constexpr int LeastWindowExtent = 32;

// A stored window extent in twips, as pixels kept within LeastWindowExtent..`limit`; the current
// extent when the text is no number or less than LeastWindowExtent.
int storedExtent(const platform::SettingsStore &store, const QString &section, const QString &key,
                 int current, int limit, const platform::Locale &loc);
// The available screen, or `fallback` without one.
QRect availableScreen(const QRect &fallback);

// A handler that runs: the window is not destroyed under it; a close asked meanwhile follows it.
class RunningHandler
{
public:
    explicit RunningHandler(int &busy) : m_busy(busy) { ++m_busy; }
    ~RunningHandler() { --m_busy; }
    RunningHandler(const RunningHandler &) = delete;
    RunningHandler &operator=(const RunningHandler &) = delete;

private:
    int &m_busy;
};

// Key or mouse input to a control of `window`, or a close of it: what is held off while it prints.
bool isInputTo(const QWidget &window, QObject *watched, QEvent *event);

// The left, right and middle buttons held at a mouse event, as the field events count them.
int mouseButtons(const QMouseEvent &event);
// The fields' cursor in adjust mode: a black four-headed arrow outlined in white in the top-left
// 20 x 20 of 32 x 32 pixels, its hot spot at (10, 10) where the arms cross.
QCursor moveCursor();
// The band as an outline that leaves the fields visible.
void paintBand(QWidget &window, const RubberBand &band);

// Asks for a model's name (in capitals, CR and LF removed); a blank answer or a cancel gives
// message 944 and nothing.
std::optional<QString> askModelName(const tools::ToolContext &c, int promptId, const QString &proposed,
                                    const QString &title);
// Message 948 about the unsaved layout of the model: true for Yes (No is the default).
bool wantsLayoutSaved(const tools::ToolContext &c, const QString &modelName, const QString &title);

// The printer choice (frmImp) over the window, as one of its own windows, until it closes.
void choosePrinter(const tools::ToolContext &c, const DocumentPrinting &printing);

// A words line as its field shows and prints it: the words, then of the filler that strikes out
// the rest of the line only as much as ends with an asterisk standing whole inside the field,
// EdgeGap pixels or more from where the field cuts its text, on the screen and on paper alike.
// Words that do not fit themselves keep the whole filler (printing refuses them).
inline constexpr int EdgeGap = 2;
QString fittedLine(const QLineEdit &field, const QWidget &window, const QString &words,
                   const QString &filler);

// Whether `text` would print whole in the field's place.
bool printsWhole(const QLineEdit &field, const QWidget &window, const QString &text);
// The amount and each words line, without its filler, print whole in their fields.
bool amountPrintsWhole(const QLineEdit &amount, const QLineEdit &line1, const QLineEdit &line2,
                       const QWidget &window, const WordLines &lines);
// The window's background turns white for the page.
void whitenBackground(QWidget &window);

// The page of the fields as they stand in the window, as the job `jobName`, on a sheet that lies
// as the document does.
platform::Page fieldsPage(const QList<QLineEdit *> &fields, const QWidget &window, const QString &jobName,
                          QPageLayout::Orientation orientation);
// On the print thread: the printer named by the stored ImpDispo made current (as chooseStored
// does), then one job per copy on the current printer; the first answer that is not Ok ends the
// copies (the rest are not sent). Until the answer, `inputHeld` holds off the window's input and
// `busy` makes a close wait for it; then the answer is reported (reportPrint) and the window
// unloads. A window gone meanwhile gets no answer.
void printCopiesAndUnload(tools::ToolWindow &window, const DocumentPrinting &printing,
                          const platform::Page &page, int copies, bool &inputHeld, int &busy);
// The box that ends a print: message 16 when it went, the refusal of a printer that cannot reach
// every field, or message 17, with the window's caption as title.
void reportPrint(const tools::ToolContext &c, platform::PrintStatus status, const QString &title);

} // namespace documents
