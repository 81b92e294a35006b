#pragma once
// Stand-ins for the print system: a fixed list of installed printers, and a document printer that
// records every job and answers from a script; given a folder it also prints each job into a PDF
// file there (job1.pdf, job2.pdf, ...) through the real drawing. Both are asked on the print
// thread, as the print system is: set them up before, and read the jobs once the answers came.
#include "platform/documentprinter.h"
#include "platform/printers.h"
#include "platform/printjobs.h"

#include <QDir>
#include <QList>

namespace tmtest
{

class FakePrinterList final : public platform::PrinterList
{
public:
    FakePrinterList() = default;
    FakePrinterList(QList<platform::InstalledPrinter> list, QString defaultName = {})
        : installed(std::move(list)), defaultName(std::move(defaultName))
    {
    }
    QList<platform::InstalledPrinter> printers() const override { return installed; }
    QString defaultPrinterName() const override { return defaultName; }

    QList<platform::InstalledPrinter> installed;
    QString defaultName;
};

class RecordingDocumentPrinter final : public platform::DocumentPrinter
{
public:
    struct Job {
        platform::PrintTarget target;
        platform::Page page;
        QString pdfPath; // empty without a PDF folder
    };

    platform::PrintStatus print(const platform::PrintTarget &target, const platform::Page &page) override
    {
        Job job{target, page, QString()};
        if (!pdfFolder.isEmpty()) {
            job.pdfPath = QDir(pdfFolder).filePath(QStringLiteral("job%1.pdf").arg(jobs.size() + 1));
            platform::SystemDocumentPrinter().print(
                platform::PrintTarget::pdfFile(job.pdfPath, pdfUnprintablePoints, pdfPaper), page);
        }
        jobs.append(job);
        return answers.isEmpty() ? platform::PrintStatus::Ok : answers.takeFirst();
    }

    QList<Job> jobs;
    QList<platform::PrintStatus> answers; // in order; Ok once they run out
    QString pdfFolder;
    double pdfUnprintablePoints = 0; // of the PDF files' sheets, at each edge
    QPageSize::PageSizeId pdfPaper = QPageSize::A4;
    // A print thread for the windows that print with it; it ends first, before what its jobs use.
    platform::PrintJobs printJobs;
};

} // namespace tmtest
