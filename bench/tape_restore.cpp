// Restoring a long tape into the tape view, as the start-up does with the day's tape file: the
// whole text goes into the view at once. The time must stay a small part of the start-up.
#include "calculator/tape.h"
#include "calculator/tapeformat.h"
#include "mainwindow/tapeview.h"
#include "offscreen_main.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace
{

void BM_RestoreTape(benchmark::State &state)
{
    QString text =
        calculator::datedHeaderLine(QDate(2024, 3, 15), platform::Locale::fromName(QStringLiteral("en_US")));
    const QString filler = calculator::numberLine(QStringLiteral("1,234.56"), QStringLiteral("+"));
    while (text.size() < state.range(0))
        text += filler;
    for (auto _ : state) {
        QPlainTextEdit view;
        view.setReadOnly(true);
        view.setUndoRedoEnabled(false);
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        view.resize(300, 200);
        calculator::Tape tape;
        tape.setText(text);
        mainwindow::TapeView restored(tape, view);
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.counters["tape_chars"] = double(text.size());
}
BENCHMARK(BM_RestoreTape)->Arg(0)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

} // namespace

TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
