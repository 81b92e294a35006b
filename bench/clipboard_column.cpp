// A spreadsheet's long range copied while the calculator is active: BM_ColumnTick reports the longest
// tick of the clipboard monitor (the longest time the window's thread is kept from the user's keys
// and the screen) while a column of `lines` numbers goes onto the tape of the real window, and the
// whole time the column takes. The monitor enters a bounded part of the list on each tick, so the
// longest tick does not grow with the column's length.
#include "calculator/tapeformat.h"

#include "calculatorwindow.h"
#include "offscreen_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>

namespace
{

void BM_ColumnTick(benchmark::State &state)
{
    benchwindow::CalculatorWindow window(0);
    mainwindow::frmCalcula *w = window.host.window();
    QString column;
    for (int i = 0; i < state.range(0); ++i)
        column += QStringLiteral("1,234.56\n");

    double longest = 0;
    double whole = 0;
    int ticks = 0;
    for (auto _ : state) {
        window.clipboard.setText(column);
        QElapsedTimer all;
        all.start();
        do {
            QElapsedTimer one;
            one.start();
            w->Timer1_Timer();
            longest = std::max(longest, one.nsecsElapsed() / 1e6);
            ++ticks;
            QCoreApplication::processEvents(); // the screen and the keys, between two ticks
        } while (!w->calc().state().tape.text().endsWith(calculator::SeparatorLine));
        whole += all.nsecsElapsed() / 1e6;
    }
    state.counters["longest_tick_ms"] = longest;
    state.counters["column_ms"] = whole / double(state.iterations());
    state.counters["ticks"] = double(ticks) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ColumnTick)
    ->ArgName("lines")
    ->Arg(100)
    ->Arg(6000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
