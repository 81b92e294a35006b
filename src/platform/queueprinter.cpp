#include "platform/queueprinter.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform
{

std::unique_ptr<QPrinter> queuePrinter(const QPrinterInfo &queue)
{
    auto printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    // A queue that names no default paper keeps the toolkit's.
    const QPageSize paper = queue.defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    return printer;
}

} // namespace platform
