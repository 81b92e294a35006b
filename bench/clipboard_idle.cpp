// The calculator left alone. BM_IdleWindow runs the real calculator window, active, with the
// clipboard monitor on and words (no number) on the clipboard, and reports over a quiet stretch
// the process's CPU time as a share of one core (budget: under 0.5 %) and its wake-ups a second:
// the monitor's timer stops after a tick that finds nothing to do and waits for a change (a copy
// elsewhere, a key, a tape change) to wake it. BM_IdleTick is the cost of one such tick, the one a
// change runs before the timer stops again: monitor on, window minimised (the caption is compared
// on every tick), clipboard unchanged since the last tick; it must stay far below 250 us.
// The window runs offscreen; the wake-ups that the X server's messages cause are counted from
// outside by bench/idle_wakeups.sh.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/clipboardmonitor.h"
#include "platform/clipboard.h"
#include "platform/locale.h"

#include "calculatorwindow.h"
#include "offscreen_main.h"
#include "support/fakes.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QDate>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <sys/resource.h>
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

struct Usage {
    double cpuSeconds = 0;
    long sleeps = 0; // voluntary context switches: each one is a sleep that a wake-up ends
};

Usage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_nvcsw};
}

// Runs the event loop for `ms` milliseconds.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_IdleWindow(benchmark::State &state)
{
    benchwindow::CalculatorWindow window(0);
    mainwindow::frmCalcula *w = window.host.window();
    // Words copied in another program: the desktop says the clipboard changed, the monitor wakes,
    // finds no number and goes back to sleep.
    const QString words = QStringLiteral("a paragraph of words copied in another program");
    window.clipboard.setText(words);
    QGuiApplication::clipboard()->setText(words);
    runFor(500);
    if (QApplication::activeWindow() != w || !w->isTimer1Active() || !w->mnuMonit->isChecked()) {
        state.SkipWithError("the calculator is not active with its monitor on");
        return;
    }

    constexpr int QuietMs = 5000;
    double cpu = 0, wall = 0;
    long wakeUps = 0;
    for (auto _ : state) {
        const Usage before = usage();
        const auto wallStart = std::chrono::steady_clock::now();
        runFor(QuietMs);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const Usage after = usage();
        cpu += after.cpuSeconds - before.cpuSeconds;
        wakeUps += after.sleeps - before.sleeps - 1; // not the one that ends the quiet stretch
    }
    state.counters["cpu_percent_of_core"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
    state.counters["wakeups_per_second"] = wall > 0 ? double(wakeUps) / wall : 0.0;
    state.counters["monitor_ticking"] = w->isTimer1Ticking() ? 1 : 0;
}

} // namespace

BENCHMARK(BM_IdleWindow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTick)->ArgName("clipboard")->Arg(Empty)->Arg(OwnTotal)->Arg(WordsOnly)->Arg(OwnTime);
TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
