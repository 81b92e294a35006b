#include "platform/queueprinter.h"

#include "platform/dynamiclibrary.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform
{

namespace
{

using LastError = int (*)();

// The print system's answer to the last request that this thread sent, from the copy of its
// library that the toolkit's printers use (the answers are kept per thread and per copy). Looked
// up at the first job's end: a printer of a queue has been opened by then, and with it the
// toolkit's print support, which loads that copy. Null (every job counts as not taken) only where
// the print support works without it.
LastError lastErrorOfThisThread()
{
    static const LastError function = []() -> LastError {
        LastError resolved = nullptr;
        if (void *library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD))
            resolve(library, "cupsLastError", resolved);
        return resolved;
    }();
    return function;
}

// Whether the print system took the job that the toolkit's printer has just sent from this
// thread: the answer to its last request is one of the protocol's successes (0x0000-0x00ff).
bool jobTaken()
{
    const LastError lastError = lastErrorOfThisThread();
    if (!lastError)
        return false;
    const int status = lastError();
    return status >= 0 && status <= 0xff;
}

} // namespace

bool queuePrintsNow(const QPrinterInfo &queue)
{
    // The toolkit reports a stopped queue (and one whose state it cannot read) as in error.
    return !queue.isNull() && queue.state() != QPrinter::Error;
}

std::unique_ptr<QPrinter> queuePrinter(const QPrinterInfo &queue)
{
    if (!queuePrintsNow(queue))
        return nullptr;
    auto printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    // A queue that names no default paper keeps the toolkit's.
    const QPageSize paper = queue.defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    return printer;
}

PrintStatus endJob(QPainter &painter, QPrinter &printer)
{
    const bool ended = painter.end();
    // Read at once: the next request of this thread to the print system replaces the answer.
    const bool taken = printer.outputFormat() != QPrinter::NativeFormat || jobTaken();
    return ended && taken && printer.printerState() != QPrinter::Error ? PrintStatus::Ok
                                                                       : PrintStatus::Failed;
}

} // namespace platform
