/*
 * These helpers build and drive the cheque and note windows: window setup, buttons, the copies
 * list, a wrapped hint label, a wrapped check box and the document fields. A field's selected
 * state lives in its palette's Base colour. Stored layouts and window sizes are read back and
 * applied to the fields and the window, and fittedLine and printsWhole check whether text fits a
 * field as it would print. fieldsPage turns the fields into a page, and printCopiesAndUnload
 * prints it on the print thread and then closes the window.
 */
#include "documents/docwindow.h"

#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "documents/frmimp.h"
#include "documents/payees.h"
#include "mainwindow/layout.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/pagewidgets.h"
#include "platform/windowframe.h"
#include "tools/common/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygon>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace documents
{

using platform::tahoma;

void setUpDocumentWindow(QWidget &window, const QString &objectName, const QString &title, QSize size)
{
    // The fonts are loaded before tahoma() supplies the window font.
    platform::loadWindowFonts();
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    // Only a title bar and a close button remain, because the minimize and maximize hints are
    // cleared just below.
    window.setWindowFlags(window.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window.setAutoFillBackground(true);
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(grey);
    window.setFont(tahoma(8.25, true));
    // LeastWindowExtent is also the floor that storedExtent applies to stored sizes.
    window.setMinimumSize(LeastWindowExtent, LeastWindowExtent);
    window.resize(size);
    window.setMouseTracking(true);
    // The window is centred after the resize, so the final size is what gets centred.
    platform::centreOnScreen(window);
}

void dropStylePictures()
{
    // This empties the application's whole pixmap cache, not just the pictures of one window.
    QPixmapCache::clear();
}

controls::XPButton *commandButton(QWidget &window, const char *name, const QString &caption, bool bold,
                                  const QRect &place)
{
    auto *b = controls::XPButton::fromProperties(controls::commandButtonBag(caption, bold), &window);
    return named(b, name, place);
}

QComboBox *makeCopiesList(QWidget &window, const QRect &place)
{
    auto *list = named(new QComboBox(&window), "lstCopias", place);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    arial.setBold(true);
    list->setFont(arial);
    // The items run from "01" to "50", so the item at index i holds i + 1 copies.
    for (int i = 1; i <= 50; ++i)
        list->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return list;
}

namespace
{
// A wrapped label whose lines stand apart: the stand-in face's own ascent and descent put one
// line's descenders on the next line's accents, so a line takes what the designed face takes,
// 1.2 times its pixel size.
class HintLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override
    {
        QTextLayout layout;
        // The preferred height is the number of wrapped lines times the line height that layOut
        // uses.
        return layOut(layout, width);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QTextLayout layout;
        const int lines = layOut(layout, width());
        int top = 0;
        // Here lines is the laid-out height in pixels. For example, a 60-pixel label with two
        // 15-pixel lines starts at (60 - 30) / 2 = 15 when centred.
        if (alignment() & Qt::AlignVCenter)
            top = (height() - lines) / 2;
        else if (alignment() & Qt::AlignBottom)
            top = height() - lines;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, QPointF(0, top));
    }

private:
    // The text's lines at `width`; their height.
    int layOut(QTextLayout &layout, int width) const
    {
        const QFontMetrics metrics(font());
        // For example, a pixel size of 12 gives ceil(14.4) = 15, and the font's own height wins
        // when it is larger.
        const int lineHeight =
            std::max(metrics.height(), int(std::ceil(QFontInfo(font()).pixelSize() * 1.2)));
        layout.setText(text());
        layout.setFont(font());
        QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        int height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The baseline as low in its line as the descent allows: the accents take the room above.
            line.setPosition(QPointF(0, height + lineHeight - metrics.descent() - line.ascent()));
            height += lineHeight;
        }
        layout.endLayout();
        return height;
    }
};
} // namespace

QLabel *makeHintLabel(QWidget &window, const QRect &place, Qt::Alignment alignment)
{
    auto *label = named(new HintLabel(&window), "lblAviso", place);
    label->setFont(tahoma(9, true));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    label->setPalette(blue);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setHintText(QLabel &hint, const QString &text)
{
    hint.setText(text);
    // The label only grows when the text needs more height; it never shrinks.
    const int needed = hint.heightForWidth(hint.width());
    if (needed <= hint.height())
        return;
    QRect place = hint.geometry();
    const int middle = place.center().y();
    place.setHeight(needed);
    if (hint.alignment() & Qt::AlignVCenter)
        place.moveTop(middle - needed / 2);
    if (const QWidget *window = hint.parentWidget())
        place.moveTop(std::clamp(place.top(), 0, std::max(0, window->height() - needed)));
    hint.setGeometry(place);
}

QLabel *makeReadout(QWidget &window)
{
    // The label starts at zero size and gets its size from adjustSize once text is set.
    auto *label = named(new QLabel(&window), "lblLocal", {4, 2, 0, 0});
    // Clicks pass through the label to the window underneath, so band drags still start under the
    // read-out.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

namespace
{
class WrappedCheckBox final : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        QStyleOptionButton indicator = option;
        // The indicator is centred on the widget's full height, so it stays level with the middle
        // of a caption that wraps onto several lines.
        indicator.rect = QRect(QPoint(box.x(), (height() - box.height()) / 2), box.size());
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
        painter.drawItemText(captionRect(option),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                             palette(), isEnabled(), text(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = captionRect(option);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // The whole place answers a click, the wrapped lines included.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QRect captionRect(const QStyleOptionButton &option) const
    {
        const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        const int left =
            box.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
        // The caption starts after the indicator and the style's label spacing, and it spans the
        // full height for wrapping.
        return QRect(left, 0, width() - left, height());
    }
};
} // namespace

QCheckBox *makeWrappedCheckBox(QWidget &window, const char *name, const QString &caption, const QRect &place)
{
    return named(new WrappedCheckBox(caption, &window), name, place);
}

QColor selectedFieldColor()
{
    return QColor(0xC0, 0xFF, 0xFF);
}

void setFieldSelected(QLineEdit &field, bool selected)
{
    QPalette p = field.palette();
    // The selected state is stored only as this Base colour.
    p.setColor(QPalette::Base, selected ? selectedFieldColor() : QColor(Qt::white));
    field.setPalette(p);
}

bool fieldSelected(const QLineEdit &field)
{
    // The check is an exact colour match, so any other Base colour reads as not selected.
    return field.palette().color(QPalette::Base) == selectedFieldColor();
}

QLineEdit *makeDocumentField(QWidget &window, const FieldDesign &design)
{
    auto *f = new QLineEdit(&window);
    f->setObjectName(QString::fromUtf8(design.name));
    f->setGeometry(design.place);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(design.points);
    courier.setBold(true);
    f->setFrame(false);
    f->setFont(courier);
    f->setAlignment(design.alignment | Qt::AlignVCenter);
    f->setReadOnly(!design.editable);
    // Read-only fields can still take focus by a click, but not by tabbing.
    f->setFocusPolicy(design.editable ? Qt::StrongFocus : Qt::ClickFocus);
    f->setToolTip(QString::fromUtf8(design.tooltip));
    // Tracking delivers button-less moves to the fields too, which their cursor and read-out
    // handling relies on.
    f->setMouseTracking(true);
    f->setAutoFillBackground(true);
    setFieldSelected(*f, false);
    if (design.editable)
        QObject::connect(f, &QLineEdit::textEdited, f, [f](const QString &text) {
            if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
                f->setText(singleLine(text));
        });
    return f;
}

void setFieldText(QLineEdit &field, const QString &text)
{
    field.setText(singleLine(text));
    // A text longer than its field shows, as it prints, from its start.
    field.setCursorPosition(0);
}

void setFieldsBold(const QList<QLineEdit *> &fields, bool bold)
{
    for (QLineEdit *f : fields) {
        QFont font = f->font();
        // The family depends on bold: "courier new" when bold and "courier" otherwise.
        font.setFamily(bold ? QStringLiteral("courier new") : QStringLiteral("courier"));
        font.setBold(bold);
        f->setFont(font);
    }
}

QRect LineEditFields::fieldRect(int f) const
{
    // The f argument must be a valid index into the field list.
    return m_fields[f]->geometry();
}

void LineEditFields::moveField(int f, QPoint topLeft)
{
    m_fields[f]->move(topLeft);
}

void placeFields(const QList<QLineEdit *> &fields, const LayoutTable &table, const StoredModel &model)
{
    // A field placed before any field that starts a row takes the first field's current top.
    int rowTop = fields.isEmpty() ? 0 : fields.first()->y();
    // The loop stops at the shorter of the field list and the table. When the model has fewer
    // places, value(i) returns an empty FieldPlace, so the field keeps its place.
    for (qsizetype i = 0; i < fields.size() && i < table.fields.size(); ++i) {
        QLineEdit *f = fields[i];
        const FieldPlace place = model.places.value(i);
        int top = f->y();
        // A field that starts a row sets rowTop, from its stored top when there is one or its
        // current y otherwise. Later fields in the row take rowTop. For example, a stored top of
        // 120.4 puts the row at 120.
        if (table.fields[i].top) {
            if (place.top)
                top = int(std::lround(*place.top));
            rowTop = top;
        } else {
            top = rowTop;
        }
        const int left = place.left ? int(std::lround(*place.left)) : f->x();
        f->move(left, top);
    }
}

QList<FieldPosition> fieldPositions(const QList<QLineEdit *> &fields)
{
    QList<FieldPosition> positions;
    for (const QLineEdit *f : fields)
        positions.append({double(f->y()), double(f->x())});
    return positions;
}

int storedExtent(const platform::SettingsStore &store, const QString &section, const QString &key,
                 int current, int limit, const platform::Locale &loc)
{
    // The current size in twips is the default text, so a missing key gives back the current size.
    const double currentTwips = mainwindow::toTwips(current);
    const auto value =
        platform::toNumber(store.get(section, key, platform::numberText(currentTwips, loc)), loc);
    if (!value || !std::isfinite(*value))
        return current;
    // Less than the window's minimum (0, a negative size) is no size the window had: taken as it
    // is, the window would open as a sliver and its close would store that again.
    const int pixels = mainwindow::toPixels(std::clamp(*value, -1e9, 1e9));
    if (pixels < LeastWindowExtent)
        return current;
    // For example, a limit of 500 turns 800 pixels into 500. A limit below LeastWindowExtent is
    // raised to it.
    return std::min(pixels, std::max(LeastWindowExtent, limit));
}

QRect availableScreen(const QRect &fallback)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The fallback is used when no primary screen exists.
    return screen ? screen->availableGeometry() : fallback;
}

bool isInputTo(const QWidget &window, QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    // Only widgets inside this window count, so input meant for other windows passes through.
    return watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &window;
}

int mouseButtons(const QMouseEvent &event)
{
    // Other buttons are masked off, so the comparisons against LeftButton ignore them.
    return int(event.buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

QCursor moveCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::black);
        // Clockwise from the upper tip; the shafts are two pixels wide.
        painter.drawPolygon(
            QPolygon({{10, 1},  {14, 5},  {11, 5},  {11, 9},  {15, 9},  {15, 6}, {19, 10}, {15, 14},
                      {15, 11}, {11, 11}, {11, 15}, {14, 15}, {10, 19}, {6, 15}, {9, 15},  {9, 11},
                      {5, 11},  {5, 14},  {1, 10},  {5, 6},   {5, 9},   {9, 9},  {9, 5},   {6, 5}}));
    }
    // The four arrow tips at (10,1), (19,10), (10,19) and (1,10) meet at the hotspot (10,10).
    return QCursor(pixmap, 10, 10);
}

void paintBand(QWidget &window, const RubberBand &band)
{
    // Nothing is drawn while the band is hidden. This must run from the window's paint event,
    // since it paints on the widget.
    if (!band.isVisible())
        return;
    QPainter painter(&window);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.rect());
}

std::optional<QString> askModelName(const tools::ToolContext &c, int promptId, const QString &proposed,
                                    const QString &title)
{
    // The name is upper-cased and reduced to one line. A name that is blank after trimming shows
    // message 944 and gives nullopt, but an accepted name keeps its spaces.
    const QString name = singleLine(
        c.dialogs.input(c.catalogue.GetMessageText(promptId), c.catalogue.GetMessageText(972), proposed)
            .toUpper());
    if (!name.trimmed().isEmpty())
        return name;
    c.dialogs.message(c.catalogue.GetMessageText(944), app::MsgButtons::Ok, app::MsgIcon::Critical, title);
    return std::nullopt;
}

bool wantsLayoutSaved(const tools::ToolContext &c, const QString &modelName, const QString &title)
{
    // The layout is saved only on an explicit Yes.
    return c.dialogs.message(c.catalogue.GetMessageText(948, modelName.toUpper()), app::MsgButtons::YesNo,
                             app::MsgIcon::Question, title, 2) == app::MsgResult::Yes;
}

void choosePrinter(const tools::ToolContext &c, const DocumentPrinting &printing)
{
    showPrinterChoice({c.settings, c.dialogs, printing.printers, printing.jobs});
}

namespace
{

// Whether the text ends `gap` pixels or more inside the field's text area, as the field shows it
// and so as it prints: the print places the characters where the field's own font does.
bool endsInside(const QLineEdit &field, const QWidget &window, const QString &text, int gap)
{
    platform::PageText item = platform::fieldText(field, window);
    // Narrowing the rectangle by gap means the text fits only if it ends at least gap pixels short
    // of the right edge.
    item.rect.setWidth(item.rect.width() - gap);
    item.text = text;
    return platform::textFits(item);
}

} // namespace

QString fittedLine(const QLineEdit &field, const QWidget &window, const QString &words, const QString &filler)
{
    // When the words alone already overflow, the whole filler is appended anyway.
    if (!endsInside(field, window, words, 0))
        return words + filler;
    // Only prefixes ending in '*' are tried, longest first. For example, "***" tries "***", then
    // "**", then "*", each needing EdgeGap to spare.
    for (qsizetype n = filler.size(); n > 0; --n) {
        if (filler.at(n - 1) == u'*' && endsInside(field, window, words + filler.left(n), EdgeGap))
            return words + filler.left(n);
    }
    return words;
}

bool printsWhole(const QLineEdit &field, const QWidget &window, const QString &text)
{
    return endsInside(field, window, text, 0);
}

bool amountPrintsWhole(const QLineEdit &amount, const QLineEdit &line1, const QLineEdit &line2,
                       const QWidget &window, const WordLines &lines)
{
    // All three texts must fit, and the check stops at the first one that does not.
    return printsWhole(amount, window, amount.text()) && printsWhole(line1, window, lines.first) &&
           printsWhole(line2, window, lines.second);
}

void whitenBackground(QWidget &window)
{
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
}

platform::Page fieldsPage(const QList<QLineEdit *> &fields, const QWidget &window, const QString &jobName,
                          QPageLayout::Orientation orientation)
{
    platform::Page page;
    page.jobName = jobName;
    page.orientation = orientation;
    // The page holds one text item per field, in field order.
    for (const QLineEdit *f : fields)
        page.texts.append(platform::fieldText(*f, window));
    return page;
}

void printCopiesAndUnload(tools::ToolWindow &window, const DocumentPrinting &printing,
                          const platform::Page &page, int copies, bool &inputHeld, int &busy)
{
    // Input stays held and busy stays raised until the completion runs. The referenced window,
    // flag and counter must outlive the job.
    inputHeld = true;
    ++busy;
    printing.jobs.run<platform::PrintStatus>(
        &window,
        [printing, storedPrinter = storedPrinterName(window.context().settings), page, copies] {
            printing.current.choose(storedPrinter);
            // Printing stops at the first failing copy and returns its status, so later copies are
            // not printed.
            for (int i = 0; i < copies; ++i) {
                const platform::PrintStatus status = printing.printOnCurrent(page);
                if (status != platform::PrintStatus::Ok)
                    return status;
            }
            return platform::PrintStatus::Ok;
        },
        [&window, &inputHeld, &busy](platform::PrintStatus printed) {
            inputHeld = false;
            reportPrint(window.context(), printed, window.windowTitle());
            --busy;
            // The window is unloaded after the report, whatever the status.
            window.unloadWindow();
        });
}

void reportPrint(const tools::ToolContext &c, platform::PrintStatus status, const QString &title)
{
    // An Ok status shows message 16 and OutOfReach shows a fixed text. Any other status shows
    // message 17.
    if (status == platform::PrintStatus::Ok)
        c.dialogs.message(c.catalogue.GetMessageText(16), app::MsgButtons::Ok, app::MsgIcon::Information);
    else if (status == platform::PrintStatus::OutOfReach)
        c.dialogs.message(QStringLiteral("A impressora escolhida não alcança todos os campos nesta folha: "
                                         "alguns sairiam cortados. Nada foi impresso.\r\n\r\n"
                                         "Aproxime os campos do canto superior esquerdo ou escolha "
                                         "outra impressora."),
                          app::MsgButtons::Ok, app::MsgIcon::Critical, title);
    else
        c.dialogs.message(c.catalogue.GetMessageText(17), app::MsgButtons::Ok, app::MsgIcon::Critical, title);
}

} // namespace documents
