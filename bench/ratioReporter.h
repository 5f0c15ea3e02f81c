// The console report of a benchmark run, with each run's measure kept so
// that a program can print its ratios after the report.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repeated, a benchmark counts by the median of its repetitions,
            // kept under its own name.
            if (run.repetitions > 1 && !(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                continue;
            if (const std::optional<double> value = measureOf(run)) kept.emplace_back(run.run_name.str(), *value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatios();
    }

protected:
    // What a run is measured by: its real time unless a program says otherwise.
    virtual std::optional<double> measureOf(const Run& run) const { return run.GetAdjustedRealTime(); }
    virtual void printRatios() const = 0;

    // The measure of the first run whose name starts with `prefix`; 0 when none ran.
    double measureStartingWith(std::string_view prefix) const {
        for (const auto& [name, value] : kept)
            if (name.rfind(prefix, 0) == 0) return value;
        return 0;
    }
    // The measure of the run named `name`; 0 when it did not run.
    double measureNamed(std::string_view name) const {
        for (const auto& [runName, value] : kept)
            if (runName == name) return value;
        return 0;
    }

    std::vector<std::pair<std::string, double>> kept;
};

// Each benchmark's time as a multiple of the baseline's: the first benchmark
// whose name starts with "BM_Copy" (copying the same media with `cp -r` in
// the same run).
class RatioReporter : public KeepingReporter {
protected:
    void printRatios() const override {
        const double copy = measureStartingWith("BM_Copy");
        if (copy <= 0) return;
        for (const auto& [name, time] : kept)
            std::printf("%-40s %9.1f ms  %6.2f times the copy\n", name.c_str(), time, time / copy);
    }
};

// The main of a benchmark program that reports through `Reporter`.
template <class Reporter>
int runReporting(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
