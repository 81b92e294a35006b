#pragma once
// The document printer: one page description (pagetext.h) as one print job, on a printer named
// exactly, on the system default printer, or into a PDF file. A printer's job is on the paper that
// its queue loads by default, turned as the page says. One window pixel is 1/96 inch from the
// top-left corner of the page's printable area; texts are vector text.
#include "platform/pagetext.h"
#include "platform/printstatus.h"

#include <QPageSize>
#include <QRectF>
#include <QString>

namespace platform
{

struct PrintTarget {
    enum class Kind { SystemDefault, Printer, PdfFile };
    Kind kind = Kind::SystemDefault;
    QString name; // the printer's device name, or the PDF file's path
    // A PDF file stands for a printer with this paper that cannot reach this far in from each edge.
    double unprintablePoints = 0;
    QPageSize::PageSizeId paper = QPageSize::A4;

    static PrintTarget systemDefault() { return {}; }
    static PrintTarget printer(const QString &deviceName) { return {Kind::Printer, deviceName}; }
    static PrintTarget pdfFile(const QString &path, double unprintablePoints = 0,
                               QPageSize::PageSizeId paper = QPageSize::A4)
    {
        return {Kind::PdfFile, path, unprintablePoints, paper};
    }
    bool operator==(const PrintTarget &) const = default;
};

// Where a page's items put anything on paper, in window pixels: an image whole, a text as far as
// its printed characters go (not its whole rectangle); empty when nothing prints.
QRectF pageReach(const Page &page);

class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;
    // Prints the page as one job, named by the page (the program's name when it names none).
    // NoPrinter: no default printer, or none installed by that name; OutOfReach: the printer's
    // printable area, in the page's orientation, does not hold all that the items print (the
    // page's reach), and nothing was sent;
    // Failed: the queue takes no job now, the print system did not take this one, or the file
    // could not be written (queueprinter.h).
    virtual PrintStatus print(const PrintTarget &target, const Page &page) = 0;
};

// Jobs for the print system (CUPS) and PDF files, with no print dialog.
class SystemDocumentPrinter final : public DocumentPrinter
{
public:
    PrintStatus print(const PrintTarget &target, const Page &page) override;
};

} // namespace platform
