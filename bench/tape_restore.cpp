// Restoring a long tape into the tape view, as the start-up does with the day's tape file: the
// text read from the file is handed to the model and goes into the view at once. The time must
// stay a small part of the start-up and grow in step with the tape.
//
// Memory the process has not touched before costs a page fault per page, far more than the work
// done in it (a start touches only such memory), and whether a repeated restore reuses the pages
// of the one before depends on the allocator and the size. So the restore is measured twice: on
// memory the process keeps (the work alone), and on freshly mapped memory as at a start, where
// `page_faults` counts the pages the restore touches.
#include "calculator/tape.h"
#include "calculator/tapeformat.h"
#include "mainwindow/tapeview.h"
#include "offscreen_main.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>
#include <climits>
#include <malloc.h>
#include <sys/resource.h>

namespace
{

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void restoreTape(benchmark::State &state)
{
    QString text =
        calculator::datedHeaderLine(QDate(2024, 3, 15), platform::Locale::fromName(QStringLiteral("en_US")));
    const QString filler = calculator::numberLine(QStringLiteral("1,234.56"), QStringLiteral("+"));
    while (text.size() < state.range(0))
        text += filler;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString read(text.constData(), text.size()); // the text as the file's reader leaves it
        const long before = minorFaults();
        state.ResumeTiming();
        QPlainTextEdit view;
        view.setReadOnly(true);
        view.setUndoRedoEnabled(false);
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        view.resize(300, 200);
        calculator::Tape tape;
        tape.setText(std::move(read));
        mainwindow::TapeView restored(tape, view);
        benchmark::DoNotOptimize(view.document()->blockCount());
        faults += minorFaults() - before;
    }
    state.counters["tape_chars"] = double(text.size());
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
void BM_RestoreTape(benchmark::State &state)
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    restoreTape(state);
}

void BM_RestoreTapeOnFreshMemory(benchmark::State &state)
{
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    malloc_trim(0);
    restoreTape(state);
}

BENCHMARK(BM_RestoreTape)->Arg(0)->Arg(1 << 20)->Arg(2 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreTapeOnFreshMemory)
    ->Arg(1 << 20)
    ->Arg(2 << 20)
    ->Arg(5 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
