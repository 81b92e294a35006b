#include "platform/printablecorner.h"

#include <QPageLayout>
#include <QPrinter>

namespace platform
{

void startAtPrintableCorner(QPrinter &printer)
{
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace platform
