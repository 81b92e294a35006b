#pragma once
// A job for a queue of the print system, from its start to the print system's answer. The printer
// is set up as the queue itself prints: on the queue's own default paper (its driver's default
// size, or the size the user made the queue's default), not on the toolkit's own A4, which would
// make a queue loaded with Letter stop and ask for A4. The toolkit's printer does not pass on
// what the print system answered to the job; the print system's client library, the copy the
// toolkit loaded for its printers, tells it to the thread that sent it.
#include "platform/printstatus.h"

#include <memory>

class QPainter;
class QPrinter;
class QPrinterInfo;

namespace platform
{

// Whether the queue prints a job sent now. A stopped queue would hold the job until someone
// starts the queue again (hours later, maybe, and on whatever paper is loaded then) while the
// user was told that it printed: it counts as a queue that takes no job, and nothing is sent.
bool queuePrintsNow(const QPrinterInfo &queue);

// A printer on `queue` at high resolution on the queue's default paper; null when the queue
// cannot be opened or does not print now.
std::unique_ptr<QPrinter> queuePrinter(const QPrinterInfo &queue);

// Ends the document that `painter` draws on `printer` and says whether it went: Ok for a file
// only once it is written, for a queue only once the print system took the job (a queue that
// accepts no jobs, or a server that refused this one, gives Failed). Call it on the thread that
// drew the document, before any other request to the print system on that thread.
PrintStatus endJob(QPainter &painter, QPrinter &printer);

} // namespace platform
