// Key to screen on the real calculator window while its key sound's device misbehaves, against the
// same keys with the key sound off. Each key is a press and a release sent to the focused field,
// each followed by the window's repaint; the time is the window thread's, from the press to the
// second repaint. Keys come 40 ms apart, as a fast typist's do. One scenario per run, in a
// process of its own (the audio libraries read their configuration once per process):
//   off      the key sound off
//   stopped  the musical key sound; the benchmark's own sound server is stopped (SIGSTOP, as a
//            suspend or a hung server stops it) once the stream has closed, and resumed 10 s later
//   dead     the server is killed once the stream has closed, the keys go on, the server starts
//            again, the keys go on; says whether a stream reached the server again
//   alsanull no sound server, the ALSA default device is its null device (bench/key_sound_faults.sh
//            sets that up), which takes audio as fast as it is rendered
// Prints the worst and the mean time per key, in ms.
// Usage: bench_key_sound_faults off|stopped|dead|alsanull [keys]
#include "calculatorwindow.h"

#include "platform/fluidsynthmidi.h"
#include "support/privatepulse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace
{

using namespace std::chrono_literals;

struct Times {
    qint64 worstNs = 0;
    int worstKey = 0;
    qint64 totalNs = 0;
    int keys = 0;
};

void pause(std::chrono::milliseconds time)
{
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(time.count())) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
}

void typeKeys(mainwindow::frmCalcula *window, int count, Times &times)
{
    for (int i = 0; i < count; ++i) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        const Qt::Key key = i % 2 ? Qt::Key_Plus : Qt::Key_1;
        const QString text = i % 2 ? QStringLiteral("+") : QStringLiteral("1");
        QElapsedTimer timer;
        timer.start();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        window->repaint();
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
        window->repaint();
        const qint64 ns = timer.nsecsElapsed();
        if (ns > times.worstNs) {
            times.worstNs = ns;
            times.worstKey = times.keys;
        }
        times.totalNs += ns;
        ++times.keys;
        pause(40ms);
    }
}

// Waits for the stream of the warm-up keys to close (the quiet period after their notes).
bool awaitQuiet(const platform::FluidSynthMidiOut &out)
{
    QElapsedTimer timer;
    timer.start();
    while (out.isStreaming() && !timer.hasExpired(60000))
        pause(50ms);
    return !out.isStreaming();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString scenario = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const int keys = argc > 2 ? std::max(2, atoi(argv[2])) : 60;
    Times times;
    QString note;

    if (scenario == QLatin1String("off")) {
        benchwindow::CalculatorWindow window(0);
        typeKeys(window.host.window(), keys, times);
    } else if (scenario == QLatin1String("stopped") || scenario == QLatin1String("dead")) {
        tmtest::PrivatePulse server;
        if (!server.error().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(server.error()));
            return 1;
        }
        auto out = std::make_unique<platform::FluidSynthMidiOut>();
        {
            benchwindow::CalculatorWindow window(0, out.get());
            mainwindow::frmCalcula *w = window.host.window();
            Times warmUp;
            typeKeys(w, 2, warmUp);
            out->waitUntilLoaded();
            if (!awaitQuiet(*out))
                note = QStringLiteral("the stream did not close; ");
            if (scenario == QLatin1String("stopped")) {
                server.stop();
                // The server comes back 10 s later, whatever the window does meanwhile.
                std::thread resume([&server] {
                    std::this_thread::sleep_for(10s);
                    server.resume();
                });
                typeKeys(w, keys, times);
                resume.join();
            } else {
                server.kill();
                typeKeys(w, keys / 2, times);
                if (const QString error = server.start(); !error.isEmpty())
                    note += error + QStringLiteral("; ");
                typeKeys(w, keys - keys / 2, times);
                // The notes are back when the keys' stream reached the new server.
                bool back = false;
                for (int i = 0; i < 50 && !back; ++i) {
                    typeKeys(w, 1, times);
                    back = server.streams() > 0;
                }
                note += back ? QStringLiteral("the notes came back")
                             : QStringLiteral("the notes did not come back");
            }
        }
        // The end of the output is not part of any key.
        server.resume();
        out.reset();
    } else if (scenario == QLatin1String("alsanull")) {
        platform::FluidSynthMidiOut out;
        benchwindow::CalculatorWindow window(0, &out);
        // The SoundFont's load is not part of the measure.
        Times warmUp;
        typeKeys(window.host.window(), 2, warmUp);
        out.waitUntilLoaded();
        typeKeys(window.host.window(), keys, times);
    } else {
        std::fprintf(stderr, "usage: %s off|stopped|dead|alsanull [keys]\n", argv[0]);
        return 2;
    }
    std::printf("%s: worst %.1f ms (key %d), mean %.2f ms over %d keys%s%s\n", qPrintable(scenario),
                times.worstNs / 1e6, times.worstKey + 1, times.totalNs / 1e6 / std::max(1, times.keys),
                times.keys, note.isEmpty() ? "" : "; ", qPrintable(note));
    return 0;
}
