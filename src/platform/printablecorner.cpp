#include "platform/printablecorner.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

namespace platform
{

namespace
{

// The unprintable edges of a sheet turned a quarter to lie on its side, from those of the upright
// sheet. A turned page is imaged onto the upright sheet turned anticlockwise (the print system's
// "landscape"): its top runs along the sheet's left edge, its left along the sheet's bottom.
QMarginsF turnedMargins(const QMarginsF &upright)
{
    return {upright.bottom(), upright.left(), upright.top(), upright.right()};
}

} // namespace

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
