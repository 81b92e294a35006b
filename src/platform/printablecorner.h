#pragma once
// Where a printed page starts: the corner of the printer's printable area. The toolkit lays a job
// out inside page margins of its own choosing; the program's documents are measured from the corner
// that the printer can reach, so those margins are the printer's unprintable edges and no more.
class QPrinter;

namespace platform
{

// Makes the painter's origin the printable area's top-left corner, in the printer's current
// orientation; call it again after turning the sheet.
void startAtPrintableCorner(QPrinter &printer);

} // namespace platform
