// Cost of one idle 50 ms tick of the clipboard monitor: monitor on, window minimised (the
// caption is compared every tick), clipboard unchanged since the last tick. One tick must stay
// far below 0.5 % of 50 ms (250 us). BM_IdleCpuShare runs the monitor on a real 50 ms timer in an
// event loop and reports the process's CPU time as a share of one core (budget: under 0.5 %).
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/clipboardmonitor.h"
#include "platform/clipboard.h"
#include "platform/locale.h"

#include "support/fakes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <tuple>

namespace
{

class MinimisedWindow : public calculator::MonitorWindow
{
public:
    bool isMinimised() const override { return true; }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override { m_caption = caption; }
    void focusEntry() override {}

private:
    QString m_caption;
};

// A Brazilian calculator with a cleared tape, its monitor on a minimised window.
struct IdleMonitor {
    IdleMonitor()
    {
        calc.hooks.today = [] { return QDate(2024, 3, 15); };
        calc.mnuLimpar_Click();
    }
    auto parts() { return std::tie(clipboard, calc, monitor); }

    tmtest::MemoryClipboard clipboard;
    tmtest::ScriptedDialogs dialogs;
    const app::MessageCatalogue messages{app::English};
    calculator::Calculator calc{platform::Locale::fromName(QStringLiteral("pt_BR")), clipboard, dialogs,
                                messages};
    MinimisedWindow window;
    calculator::ClipboardMonitor monitor{calc, &window};
};

enum Clip { Empty, OwnTotal, WordsOnly, OwnTime };

void BM_IdleTick(benchmark::State &state)
{
    IdleMonitor m;
    auto [clipboard, calc, monitor] = m.parts();

    switch (Clip(state.range(0))) {
    case Empty:
        clipboard.setText(QStringLiteral("12,5")); // entered, then the clipboard is emptied
        break;
    case OwnTotal:
        clipboard.setText(QStringLiteral("Rent 1.200,00\r\nPower 85,40\r\nTotal\r\n")); // leaves the total
        break;
    case WordsOnly: {
        QString words;
        while (words.size() < 30000)
            words += QStringLiteral("a paragraph of words copied in another program\r\n");
        clipboard.setText(words);
        break;
    }
    case OwnTime:
        calc.mnuTempo_Click();
        clipboard.setText(QStringLiteral("1:30:00"));
        monitor.Timer1_Timer();
        for (const QChar ch : QStringLiteral("="))
            calc.typeKey(ch.unicode()); // the total time goes to the clipboard
        break;
    }
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    const QString tape = calc.state().tape.text();

    for (auto _ : state)
        monitor.Timer1_Timer();

    if (calc.state().tape.text() != tape)
        state.SkipWithError("an idle tick changed the tape");
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_IdleCpuShare(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    IdleMonitor m;
    auto [clipboard, calc, monitor] = m.parts();
    clipboard.setText(QStringLiteral("a paragraph of words copied in another program"));

    QTimer Timer1;
    Timer1.setInterval(50);
    QObject::connect(&Timer1, &QTimer::timeout, [&monitor] { monitor.Timer1_Timer(); });
    Timer1.start();

    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        QTimer::singleShot(2000, &application, &QCoreApplication::quit);
        const auto wallStart = std::chrono::steady_clock::now();
        QCoreApplication::exec();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += processCpuSeconds() - cpuStart;
    }
    state.counters["cpu_percent_of_core"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}

} // namespace

BENCHMARK(BM_IdleCpuShare)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTick)->ArgName("clipboard")->Arg(Empty)->Arg(OwnTotal)->Arg(WordsOnly)->Arg(OwnTime);
BENCHMARK_MAIN();
