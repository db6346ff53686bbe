#pragma once
// The main of a benchmark program that needs windows (screens, the
// start-up): an application on the offscreen platform around the runs.

#include "BenchCheck.h"

#define ZORVEK_OFFSCREEN_BENCHMARK_MAIN() \
    int main(int argc, char **argv) { return zv::bench::runBenchmarks(argc, argv, zv::bench::Application::Windows); }
