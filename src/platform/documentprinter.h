#pragma once
// The document printer: one page description (pagetext.h) as one print job, on a printer named
// exactly, on the system default printer, or into a PDF file. One window pixel is 1/96 inch from
// the top-left corner of the page's printable area; texts are vector text.
#include "platform/pagetext.h"
#include "platform/printstatus.h"

#include <QString>

namespace platform
{

struct PrintTarget {
    enum class Kind { SystemDefault, Printer, PdfFile };
    Kind kind = Kind::SystemDefault;
    QString name; // the printer's device name, or the PDF file's path
    // A PDF file stands for a printer with A4 paper that cannot reach this far in from each edge.
    double unprintablePoints = 0;

    static PrintTarget systemDefault() { return {}; }
    static PrintTarget printer(const QString &deviceName) { return {Kind::Printer, deviceName}; }
    static PrintTarget pdfFile(const QString &path, double unprintablePoints = 0)
    {
        return {Kind::PdfFile, path, unprintablePoints};
    }
    bool operator==(const PrintTarget &) const = default;
};

class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;
    // Prints the page as one job. NoPrinter: no default printer, or none installed by that name;
    // Failed: the printer or the file refused the job.
    virtual PrintStatus print(const PrintTarget &target, const Page &page) = 0;
};

// Jobs for the print system (CUPS) and PDF files, with no print dialog.
class SystemDocumentPrinter final : public DocumentPrinter
{
public:
    PrintStatus print(const PrintTarget &target, const Page &page) override;
};

} // namespace platform
