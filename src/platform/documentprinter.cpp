/*
 * Prints one Page as a single-copy job. printerFor makes a QPrinter for a PDF file, the default
 * printer or a named queue, and reports NoPrinter or Failed when it cannot. print then sets the
 * orientation, moves to the printable corner, returns OutOfReach for a page whose images and texts
 * would not fit the printable area, and paints. Page coordinates are pixels scaled to device units
 * by resolution / 96; texts are drawn in their own units, TextUnitsPerPixel to a pixel.
 */
#include "platform/documentprinter.h"

#include "platform/printablecorner.h"
#include "platform/queueprinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace platform
{

namespace
{

std::unique_ptr<QPrinter> printerFor(const PrintTarget &target, PrintStatus &status)
{
    status = PrintStatus::Ok;
    // The PDF takes its paper and unprintable edges from the target, so it gets the same corner
    // and reach check as a real printer.
    if (target.kind == PrintTarget::Kind::PdfFile) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target.name);
        // The toolkit's own page, as a printer's would be, with the stated edges unprintable.
        QPageLayout layout = printer->pageLayout();
        layout.setUnits(QPageLayout::Point);
        layout.setPageSize(QPageSize(target.paper));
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
    std::unique_ptr<QPrinter> printer = queuePrinter(info);
    // An existing printer whose QPrinter cannot be made reports Failed, not NoPrinter.
    if (!printer)
        status = PrintStatus::Failed;
    return printer;
}

// Whether the printable area (device pixels) holds everything that prints, from its corner on.
bool reaches(const QRectF &area, double resolution, const QRectF &reach)
{
    if (reach.isEmpty())
        return true;
    // A hundredth of a pixel spares a page that ends exactly at the edge from rounding.
    const QRectF held =
        QRectF(QPointF(0, 0), area.size() * 96 / resolution).adjusted(-0.01, -0.01, 0.01, 0.01);
    return held.contains(reach);
}

void drawPage(QPainter &painter, const Page &page, double deviceUnitsPerPixel)
{
    painter.save();
    painter.scale(deviceUnitsPerPixel, deviceUnitsPerPixel);
    for (const PageImage &item : page.images)
        painter.drawImage(QRectF(item.topLeft, item.image.deviceIndependentSize()), item.image);
    // Restoring drops the image scale, so the text scale that follows is applied from the
    // translated origin and does not compound with it.
    painter.restore();

    // Dividing by TextUnitsPerPixel makes TextUnitsPerPixel text units equal one page pixel.
    painter.scale(deviceUnitsPerPixel / TextUnitsPerPixel, deviceUnitsPerPixel / TextUnitsPerPixel);
    painter.setPen(Qt::black);
    for (const PageText &item : page.texts)
        drawPlacedText(painter, placeText(item));
}

} // namespace

QRectF pageReach(const Page &page)
{
    QRectF reach;
    for (const PageImage &item : page.images)
        reach |= QRectF(item.topLeft, item.image.deviceIndependentSize());
    for (const PageText &item : page.texts)
        reach |= printedBounds(item);
    return reach;
}

PrintStatus SystemDocumentPrinter::print(const PrintTarget &target, const Page &page)
{
    PrintStatus status = PrintStatus::Ok;
    const std::unique_ptr<QPrinter> printer = printerFor(target, status);
    if (!printer)
        return status;
    printer->setPageOrientation(page.orientation);
    // The returned area is both what reaches checks and where painting is translated to.
    const QRectF area = startAtPrintableCorner(*printer);
    if (!reaches(area, printer->resolution(), pageReach(page)))
        return PrintStatus::OutOfReach;
    // One job is one copy, whatever the queue's own default.
    printer->setCopyCount(1);
    printer->setDocName(page.jobName.isEmpty() ? QStringLiteral("Tallymoor") : page.jobName);
    QPainter painter;
    // A painter that cannot begin reports Failed before anything is drawn.
    if (!painter.begin(printer.get()))
        return PrintStatus::Failed;
    painter.translate(area.topLeft());
    drawPage(painter, page, printer->resolution() / 96.0);
    // The job's final status is whatever endJob reports.
    return endJob(painter, *printer);
}

} // namespace platform
