#include "platform/printablecorner.h"

#include <QPageLayout>
#include <QPrinter>

namespace platform
{

QMarginsF turnedMargins(const QMarginsF &upright)
{
    return {upright.bottom(), upright.left(), upright.top(), upright.right()};
}

QRectF startAtPrintableCorner(QPrinter &printer)
{
    printer.setFullPage(true);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    QMarginsF edges = layout.minimumMargins();
    if (layout.orientation() == QPageLayout::Landscape)
        edges = turnedMargins(edges);
    const double pixelsPerPoint = printer.resolution() / 72.0;
    const QRectF sheet = layout.fullRect(QPageLayout::Point);
    const QRectF area = sheet.marginsRemoved(edges);
    return {area.topLeft() * pixelsPerPoint, area.size() * pixelsPerPoint};
}

} // namespace platform
