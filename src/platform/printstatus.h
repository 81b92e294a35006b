#pragma once
// The answer of a print job: done, no printer to print on, a page that the printer cannot reach
// whole, or the printer or the job failed.

namespace platform
{

enum class PrintStatus { Ok, NoPrinter, OutOfReach, Failed };

} // namespace platform
