#pragma once
// The answer of a print job: done, no printer to print on, a page that the printer cannot reach
// whole, or the job failed: the printer, the print system or the file did not take it.

namespace platform
{

enum class PrintStatus { Ok, NoPrinter, OutOfReach, Failed };

} // namespace platform
