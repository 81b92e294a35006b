// Keeping the tape file in step with steady typing: what one save costs the window (the record
// encoded on its thread) and the writer's thread (the file replaced on disk), and how many bytes a
// minute of typing writes (one key every 0.4 s, a line every third key) at the cadence the
// tape's size gives. The window's share must stay far below a frame at every size.
#include "calculator/tapeformat.h"
#include "mainwindow/tapefile.h"
#include "platform/locale.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

constexpr int KeyEveryMs = 400;
constexpr int KeysPerLine = 3;
constexpr int LineBytes = 28;

mainwindow::TapeRecord recordOf(qint64 bytes)
{
    QString tape =
        calculator::datedHeaderLine(QDate(2024, 3, 15), platform::Locale::fromName(QStringLiteral("en_US")));
    const QString filler = calculator::numberLine(QStringLiteral("1,234.56"), QStringLiteral("+"));
    while (tape.size() < bytes)
        tape += filler;
    return {QStringLiteral("03/15/2024"), tape,
            QStringLiteral("1,234.56"),   QStringLiteral("+"),
            QStringLiteral("7"),          QStringLiteral("7.00"),
            QStringLiteral("012")};
}

struct Minute {
    int saves = 0;
    qint64 bytes = 0;
};

// A minute of typing against the window's rule: the first change after a save sets when the next
// one is written; a save writes the whole file as it stands then.
Minute minuteOfTyping(qint64 startBytes)
{
    Minute minute;
    qint64 size = startBytes;
    qint64 lastSaved = startBytes;
    int due = -1;
    for (int key = 0, at = 0; at < 60000; ++key, at += KeyEveryMs) {
        if (due >= 0 && due <= at) {
            ++minute.saves;
            minute.bytes += size;
            lastSaved = size;
            due = -1;
        }
        if (key % KeysPerLine == KeysPerLine - 1)
            size += LineBytes;
        if (due < 0)
            due = at + mainwindow::tapeSaveDelayMs(lastSaved);
    }
    return minute;
}

void reportMinute(benchmark::State &state)
{
    const Minute minute = minuteOfTyping(state.range(0));
    state.counters["saves_per_minute"] = minute.saves;
    state.counters["MB_per_minute"] = double(minute.bytes) / (1 << 20);
    state.counters["longest_wait_s"] = mainwindow::tapeSaveDelayMs(state.range(0)) / 1000.0;
}

// The window's thread: the record as the file holds it.
void BM_EncodeTapeRecord(benchmark::State &state)
{
    const mainwindow::TapeRecord record = recordOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(mainwindow::tapeRecordBytes(record));
    reportMinute(state);
}

// The writer's thread: the file replaced, synced and renamed.
void BM_WriteTapeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc1.fita"));
    const QByteArray bytes = mainwindow::tapeRecordBytes(recordOf(state.range(0)));
    for (auto _ : state)
        if (!mainwindow::writeTapeBytes(path, bytes).saved())
            state.SkipWithError("the tape file could not be written");
    reportMinute(state);
}

BENCHMARK(BM_EncodeTapeRecord)->Arg(20 << 10)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTapeFile)->Arg(20 << 10)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
