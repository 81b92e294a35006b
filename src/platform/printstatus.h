#pragma once
// The answer of a print job: done, no printer to print on, or the printer or the job failed.

namespace platform
{

enum class PrintStatus { Ok, NoPrinter, Failed };

} // namespace platform
