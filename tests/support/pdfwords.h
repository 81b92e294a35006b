#pragma once
// Reading a PDF file back with poppler's pdftotext -bbox: the words of its first page with their
// boxes in points from the page's top-left corner.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tmtest
{

struct PdfWord {
    QString text;
    QRectF box; // points
};

// The words, or an empty list when pdftotext is missing or fails.
QList<PdfWord> pdfWords(const QString &path);
// The first page's size in points; an empty size when pdftotext is missing or fails.
QSizeF pdfPageSize(const QString &path);
// The document's title as pdfinfo reads it (the print job's name); empty without pdfinfo.
QString pdfTitle(const QString &path);
// The font names that pdffonts lists for the file.
QStringList pdfFontNames(const QString &path);

} // namespace tmtest
