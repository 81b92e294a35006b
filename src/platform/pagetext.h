#pragma once
// The page description of a document window and the text metrics shared by the printing and by
// the windows' own "does this text fit" question. Places are window pixels: one pixel is 1/96
// inch on paper, whatever the screen's resolution.
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace platform
{

// The inner margin, in window pixels, between a field's left or right edge and its text; the
// same as a frameless line edit leaves.
inline constexpr int FieldTextMargin = 2;

// A text in a rectangle: one line, vertically centred, aligned left, right or centred.
struct PageText {
    QRect rect; // window pixels
    QString text;
    QString family;
    int pixelSize = 11; // window pixels
    QFont::Weight weight = QFont::Normal;
    Qt::Alignment alignment = Qt::AlignLeft; // only the horizontal part is read
    // The font as the window draws the text on the screen (its resolution and hinting). Its
    // characters then print where the window shows them, each at its place across; without
    // it they stand as the printing face alone spaces them.
    std::optional<QFont> screenFont = std::nullopt;
};

// An image at its screen size: one device-independent pixel of the image per window pixel.
struct PageImage {
    QPoint topLeft; // window pixels
    QImage image;
};

// One printed page: the images first, the texts over them.
struct Page {
    QList<PageImage> images;
    QList<PageText> texts;
    // The print job's name, as the print queue lists it.
    QString jobName = QString();
    // How the sheet lies, a property of the document: never chosen by where its items reach nor
    // by the printer, so that moving a field never moves the whole document on the sheet.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The characters of the item's text that print: the leading ones that fit wholly inside the
// rectangle less the inner margins.
QString printedText(const PageText &item);
// Whether the whole text fits the item, so that it prints whole.
bool textFits(const PageText &item);

// Where the printed text of an item lands, in units of 1/(96 × TextUnitsPerPixel) inch: the
// text is measured and drawn at a large size, so that no screen hinting or rounding moves it.
inline constexpr int TextUnitsPerPixel = 16;
struct PlacedGrapheme {
    QString text;
    QPointF baseline; // text units
};
struct PlacedText {
    QFont font;         // pixel size in text units
    QString text;       // the characters that print
    QPointF baseline;   // of the first character, text units
    double advance = 0; // from the first character's place to the end of the last's, text units
    QList<PlacedGrapheme> graphemes;
    QRectF clip; // the item's rectangle, text units
};
PlacedText placeText(const PageText &item);
// Draws each character of the text at its place, clipped to the item's rectangle; the painter
// works in text units.
void drawPlacedText(QPainter &painter, const PlacedText &placed);
// Where the printed characters of an item stand, in window pixels: their advance across, their
// line's height down, within the item's rectangle; null when nothing prints.
QRectF printedBounds(const PageText &item);

} // namespace platform
