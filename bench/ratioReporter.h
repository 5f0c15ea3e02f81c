// The console report of a benchmark run, then each benchmark's time as a
// multiple of the baseline's: the first benchmark whose name starts with
// "BM_Copy" (copying the same media with `cp -r` in the same run).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double copy = 0;
        for (const auto& [name, time] : times)
            if (copy <= 0 && name.rfind("BM_Copy", 0) == 0) copy = time;
        if (copy <= 0) return;
        for (const auto& [name, time] : times)
            std::printf("%-40s %9.1f ms  %6.2f times the copy\n", name.c_str(), time, time / copy);
    }

private:
    std::vector<std::pair<std::string, double>> times;
};

// The main of a benchmark program that reports ratios.
inline int runWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
