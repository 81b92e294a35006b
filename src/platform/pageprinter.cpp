/*
 * Prints lines of text on a Qt printer, either the default print queue's or a new A4 PDF file,
 * always in portrait. The constructor sets the orientation and only then measures the printable
 * area, so m_area fits the upright sheet and is measured only once. linesPerPage and printedLines
 * measure against that area, giving callers page breaks and wrapped lines. printPages then paints
 * those pages from the area's corner.
 */
#include "platform/pageprinter.h"

#include "platform/printablecorner.h"
#include "platform/queueprinter.h"
#include "platform/textplaces.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{

// The QFont(font, printer) copy takes its metrics at the printer's resolution, so widths and line
// spacing come out in the same device pixels as m_area.
QFont printerFont(const QString &family, int pointSize, QPrinter *printer)
{
    QFont font(family);
    font.setPointSize(pointSize);
    // Without the face itself, another fixed-pitch face keeps the columns of the tape.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return QFont(font, printer);
}

} // namespace

// An empty job name becomes the program's name. Without a printer m_area stays empty, and each
// method gives its no-printer result: 0 lines, the lines unchanged, or NoPrinter.
QtPagePrinter::QtPagePrinter(std::unique_ptr<QPrinter> printer, const QString &jobName)
    : m_printer(std::move(printer)), m_jobName(jobName.isEmpty() ? QStringLiteral("Tallymoor") : jobName)
{
    if (m_printer) {
        // Its pages are upright, whatever the printer.
        m_printer->setPageOrientation(QPageLayout::Portrait);
        m_area = startAtPrintableCorner(*m_printer);
        m_printer->setDocName(m_jobName);
    }
}

QtPagePrinter::~QtPagePrinter() = default;

std::unique_ptr<QtPagePrinter> QtPagePrinter::systemDefault(const QString &jobName)
{
    return std::unique_ptr<QtPagePrinter>(
        new QtPagePrinter(queuePrinter(QPrinterInfo::defaultPrinter()), jobName));
}

std::unique_ptr<QtPagePrinter> QtPagePrinter::pdfFile(const QString &path, const QString &jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // The paper is set before the constructor runs, so the printable area is measured on A4.
    printer->setPageSize(QPageSize(QPageSize::A4));
    return std::unique_ptr<QtPagePrinter>(new QtPagePrinter(std::move(printer), jobName));
}

int QtPagePrinter::linesPerPage(const QString &family, int pointSize)
{
    if (!m_printer)
        return 0;
    const QFontMetricsF metrics(printerFont(family, pointSize, m_printer.get()), m_printer.get());
    if (metrics.lineSpacing() <= 0)
        return 0;
    // Whole lines only: a 1000-pixel area with 60-pixel spacing gives floor(16.67), which is 16.
    return int(std::floor(m_area.height() / metrics.lineSpacing()));
}

QStringList QtPagePrinter::printedLines(const QStringList &lines, const QString &family, int pointSize)
{
    if (!m_printer)
        return lines;
    const QFont font = printerFont(family, pointSize, m_printer.get());
    QStringList printed;
    for (const QString &line : lines) {
        const TextPlaces p = textPlaces(line, font, m_printer.get());
        const qsizetype end = p.at.size() - 1;
        qsizetype from = 0;
        // Being a do-while, the loop gives every input line at least one printed line, an empty
        // one included.
        do {
            // At least one whole character goes on each printed line.
            const qsizetype to = std::max(p.lastFitting(from, m_area.width()), std::min(from + 1, end));
            printed.append(line.mid(p.at[from], p.at[to] - p.at[from]));
            from = to;
        } while (from < end);
    }
    return printed;
}

PrintStatus QtPagePrinter::printPages(const QList<QStringList> &pages, const QString &family, int pointSize)
{
    if (!m_printer)
        return PrintStatus::NoPrinter;
    const QFont font = printerFont(family, pointSize, m_printer.get());
    const QFontMetricsF metrics(font, m_printer.get());
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return PrintStatus::Failed;
    painter.setFont(font);
    painter.translate(m_area.topLeft());
    bool ok = true;
    for (qsizetype i = 0; i < pages.size() && ok; ++i) {
        // Each page after the first needs newPage; a failed one stops the job at once.
        if (i > 0 && !m_printer->newPage()) {
            ok = false;
            break;
        }
        // Starting at the ascent puts the top of the first line on the printable area's top edge.
        double y = metrics.ascent();
        for (const QString &line : pages[i]) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    if (!ok) {
        // The job is aborted before the painter ends, so a part-printed document is not finished
        // and sent.
        m_printer->abort();
        painter.end();
        return PrintStatus::Failed;
    }
    return endJob(painter, *m_printer);
}

} // namespace platform
