/*
 * Answers both questions by asking the toolkit's printer info afresh at every call, copying each
 * printer's name and location in the order it reports them.
 */
#include "platform/printers.h"

#include <QPrinterInfo>

namespace platform
{

QList<InstalledPrinter> SystemPrinterList::printers() const
{
    QList<InstalledPrinter> list;
    const QList<QPrinterInfo> infos = QPrinterInfo::availablePrinters();
    list.reserve(infos.size());
    for (const QPrinterInfo &info : infos)
        list.append({info.printerName(), info.location()});
    return list;
}

QString SystemPrinterList::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace platform
