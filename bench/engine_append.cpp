// Cost of one "n +" line: typed digit and operator through the key engine, the entry, the
// adding machine and the tape, on an empty tape and on a 1 MB tape that was never cleared.
// The cost per line must not grow with the tape.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "platform/clipboard.h"
#include "platform/locale.h"

#include "support/fakes.h"

#include <benchmark/benchmark.h>

namespace
{

// 28,000 characters per iteration: beyond what setText reserves, so the tape grows while timed.
constexpr int LinesPerIteration = 1000;

void BM_AppendLine(benchmark::State &state)
{
    tmtest::MemoryClipboard clipboard;
    tmtest::ScriptedDialogs dialogs;
    dialogs.unscriptedAnswer = app::MsgResult::No;
    app::MessageCatalogue messages(app::English);
    calculator::Calculator calc(platform::Locale::fromName(QStringLiteral("en_US")), clipboard, dialogs,
                                messages);
    calc.hooks.today = [] { return QDate(2024, 3, 15); };

    // A view that takes only the new text, as the window's tape view does.
    qsizetype shown = 0;
    calc.state().tape.endEdited.connect(
        [&](qsizetype removed, const QString &added) { shown += added.size() - removed; });

    QString start = calculator::datedHeaderLine(QDate(2024, 3, 15), calc.locale());
    const QString filler = calculator::numberLine(QStringLiteral("1,234.56"), QStringLiteral("+"));
    while (start.size() < state.range(0))
        start += filler;

    for (auto _ : state) {
        state.PauseTiming();
        calc.LimpaTudo();
        calc.state().tape.setText(QString()); // setText below must not compare equal
        calc.state().tape.setText(start);
        state.ResumeTiming();
        for (int i = 0; i < LinesPerIteration; ++i) {
            calc.typeKey('7');
            calc.Form_KeyUp(0);
            calc.typeKey('+');
            calc.Form_KeyUp(0);
        }
        benchmark::DoNotOptimize(calc.state().tape.length());
    }
    benchmark::DoNotOptimize(shown);
    state.counters["per_line"] =
        benchmark::Counter(double(state.iterations()) * LinesPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tape_chars"] = double(start.size());
}

} // namespace

BENCHMARK(BM_AppendLine)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
