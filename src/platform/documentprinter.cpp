#include "platform/documentprinter.h"

#include "platform/printablecorner.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>

namespace platform
{

namespace
{

std::unique_ptr<QPrinter> printerFor(const PrintTarget &target, PrintStatus &status)
{
    status = PrintStatus::Ok;
    if (target.kind == PrintTarget::Kind::PdfFile) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target.name);
        // The toolkit's own page, as a printer's would be, with the stated edges unprintable.
        QPageLayout layout = printer->pageLayout();
        layout.setUnits(QPageLayout::Point);
        layout.setPageSize(QPageSize(QPageSize::A4));
        const double edge = target.unprintablePoints;
        layout.setMinimumMargins(QMarginsF(edge, edge, edge, edge));
        printer->setPageLayout(layout);
        return printer;
    }
    const QPrinterInfo info = target.kind == PrintTarget::Kind::SystemDefault
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(target.name);
    // A printer known by another letter case is another printer.
    if (info.isNull() || (target.kind == PrintTarget::Kind::Printer && info.printerName() != target.name)) {
        status = PrintStatus::NoPrinter;
        return nullptr;
    }
    // A stopped queue would take the job and print nothing; the print system does not report a
    // refused job back through QPrinter, so its state is asked first.
    if (info.state() == QPrinter::Error) {
        status = PrintStatus::Failed;
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) {
        status = PrintStatus::Failed;
        return nullptr;
    }
    return printer;
}

// The document's width, or how far right the page's items reach, in window pixels.
double pageWidth(const Page &page)
{
    if (page.width > 0)
        return page.width;
    double width = 0;
    for (const PageImage &item : page.images)
        width = std::max(width, item.topLeft.x() + item.image.deviceIndependentSize().width());
    for (const PageText &item : page.texts)
        width = std::max(width, double(item.rect.x() + item.rect.width()));
    return width;
}

void drawPage(QPainter &painter, const Page &page, double deviceUnitsPerPixel)
{
    painter.save();
    painter.scale(deviceUnitsPerPixel, deviceUnitsPerPixel);
    for (const PageImage &item : page.images)
        painter.drawImage(QRectF(item.topLeft, item.image.deviceIndependentSize()), item.image);
    painter.restore();

    painter.scale(deviceUnitsPerPixel / TextUnitsPerPixel, deviceUnitsPerPixel / TextUnitsPerPixel);
    painter.setPen(Qt::black);
    for (const PageText &item : page.texts) {
        const PlacedText placed = placeText(item);
        if (placed.text.isEmpty())
            continue;
        painter.setClipRect(placed.clip);
        painter.setFont(placed.font);
        painter.drawText(placed.baseline, placed.text);
    }
}

} // namespace

PrintStatus SystemDocumentPrinter::print(const PrintTarget &target, const Page &page)
{
    PrintStatus status = PrintStatus::Ok;
    const std::unique_ptr<QPrinter> printer = printerFor(target, status);
    if (!printer)
        return status;
    startAtPrintableCorner(*printer);
    // A page wider than a portrait sheet's printable area (the promissory note on most printers)
    // turns the sheet, so that nothing falls off its right edge; the places stay measured from the
    // top-left corner. A document that gives its width keeps one orientation wherever its fields
    // were dragged.
    if (pageWidth(page) > printer->pageLayout().paintRect(QPageLayout::Inch).width() * 96) {
        printer->setPageOrientation(QPageLayout::Landscape);
        startAtPrintableCorner(*printer);
    }
    // One job is one copy, whatever the queue's own default.
    printer->setCopyCount(1);
    printer->setDocName(QStringLiteral("Tallymoor"));
    QPainter painter;
    if (!painter.begin(printer.get()))
        return PrintStatus::Failed;
    drawPage(painter, page, printer->resolution() / 96.0);
    const bool ended = painter.end();
    return ended && printer->printerState() != QPrinter::Error ? PrintStatus::Ok : PrintStatus::Failed;
}

} // namespace platform
