#pragma once
// A printer for a queue of the print system, set up as the queue itself prints: on the queue's own
// default paper (its driver's default size, or the size the user made the queue's default), not on
// the toolkit's own A4, which would make a queue loaded with Letter stop and ask for A4.
#include <memory>

class QPrinter;
class QPrinterInfo;

namespace platform
{

// A printer on `queue` at high resolution on the queue's default paper; null when the queue
// cannot be opened.
std::unique_ptr<QPrinter> queuePrinter(const QPrinterInfo &queue);

} // namespace platform
