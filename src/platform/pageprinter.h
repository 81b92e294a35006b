#pragma once
// The page printer: lines of text in a fixed-pitch font by name and size, page after page, upright,
// on the system's default printer (on its queue's default paper) or into a PDF file.
#include "platform/printstatus.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace platform
{

class PagePrinter
{
public:
    virtual ~PagePrinter() = default;
    // Lines of the font that fit the printable height of one page; 0 when there is no printer.
    virtual int linesPerPage(const QString &family, int pointSize) = 0;
    // The lines as they print in the font: a line wider than the printable width goes on in the
    // next printed line, as many as it takes, so that nothing is cut off at the paper's edge.
    virtual QStringList printedLines(const QStringList &lines, const QString &family, int pointSize) = 0;
    // Prints each page's lines from the top of its printable area and ends the document.
    virtual PrintStatus printPages(const QList<QStringList> &pages, const QString &family, int pointSize) = 0;
};

class QtPagePrinter final : public PagePrinter
{
public:
    // The system's default printer, as it is now; without one, or when its queue prints nothing
    // now (queueprinter.h), every call reports NoPrinter. Its jobs are named `jobName` in the
    // print queue (the program's name when empty).
    static std::unique_ptr<QtPagePrinter> systemDefault(const QString &jobName);
    // A PDF file on A4 paper, printable to its edges, titled `jobName`.
    static std::unique_ptr<QtPagePrinter> pdfFile(const QString &path, const QString &jobName = {});
    ~QtPagePrinter() override;

    bool available() const { return m_printer != nullptr; }
    QString jobName() const { return m_jobName; }
    int linesPerPage(const QString &family, int pointSize) override;
    QStringList printedLines(const QStringList &lines, const QString &family, int pointSize) override;
    PrintStatus printPages(const QList<QStringList> &pages, const QString &family, int pointSize) override;

private:
    QtPagePrinter(std::unique_ptr<QPrinter> printer, const QString &jobName);
    std::unique_ptr<QPrinter> m_printer;
    QRectF m_area; // printable, in the printer's device pixels
    QString m_jobName;
};

} // namespace platform
