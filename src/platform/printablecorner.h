#pragma once
// Where a printed page starts: the corner of the printer's printable area. The toolkit lays a job
// out inside page margins of its own choosing; the program's documents are measured from the corner
// that the printer can reach, so a job is painted from the sheet's corner, moved by the printer's
// unprintable edges and no more.
#include <QRectF>

class QPrinter;

namespace platform
{

// Sets the printer to paint from the sheet's own corner and gives the area that the printer can
// reach on the sheet as it lies now (call it again after turning the sheet), in the printer's
// device pixels from that corner; a page starts with the painter's origin at the area's top-left
// corner. The printer's driver states its unprintable edges for the upright sheet, and the toolkit
// keeps them so on a turned one (refusing turned edges as margins), so they are turned here.
QRectF startAtPrintableCorner(QPrinter &printer);

} // namespace platform
