/*
 * Defines the main function shared by the widget benchmarks. It puts Qt on the offscreen platform,
 * builds the QApplication that every widget needs, and then hands the command line to Google
 * Benchmark to run the selected benchmarks.
 */
#pragma once
// The main function of a benchmark that needs widgets: a QApplication on the offscreen platform.
#include <QApplication>
#include <benchmark/benchmark.h>

// The variable is set before QApplication is constructed, because the platform is chosen at
// construction. It overrides any QT_QPA_PLATFORM already set. Initialize runs after QApplication,
// which takes argc by reference and may remove Qt's own options first.
#define TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()                                                                 \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QApplication application(argc, argv);                                                                \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
