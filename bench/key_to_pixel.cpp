// Key to pixel on the real calculator window: a digit and "+" typed into a window whose tape was
// restored with 100,000 lines, each press followed by the window's repaint. The time per line
// must not grow with what the window does between keys (the tape file follows the calculation
// only after the typing pauses).
#include "calculatorwindow.h"
#include "offscreen_main.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace
{

using Window = benchwindow::CalculatorWindow;

void press(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

void BM_KeyToPixel(benchmark::State &state)
{
    Window window(int(state.range(0)));
    mainwindow::frmCalcula *w = window.host.window();
    for (auto _ : state) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        press(target, Qt::Key_1, QStringLiteral("1"));
        w->repaint();
        press(target, Qt::Key_Plus, QStringLiteral("+"));
        w->repaint();
    }
    state.counters["tape_chars"] = double(w->calc().state().tape.length());
}
BENCHMARK(BM_KeyToPixel)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
