#pragma once
// The main of a benchmark program that needs windows (screens, the
// start-up): an application on the offscreen platform around the runs.

#include <QApplication>
#include <benchmark/benchmark.h>

#define ZORVEK_OFFSCREEN_BENCHMARK_MAIN()                  \
    int main(int argc, char **argv) {                      \
        qputenv("QT_QPA_PLATFORM", "offscreen");           \
        QApplication app(argc, argv);                      \
        benchmark::Initialize(&argc, argv);                \
        benchmark::RunSpecifiedBenchmarks();               \
        benchmark::Shutdown();                             \
        return 0;                                          \
    }
