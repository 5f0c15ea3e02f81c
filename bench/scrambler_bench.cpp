// Scrambling and unscrambling a 1 MB document, beside a plain copy of the
// same bytes as the baseline. Run by hand: build/bench/scrambler_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shared/Mvutils.h"
#include "ratioReporter.h"

namespace {

// Built once, on the first call, from a fixed seed: every run and every benchmark sees the same 1
// MiB of printable characters with a line break about once every 60 characters.
const std::string& document() {
    static const std::string doc = [] {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> printable(32, 126);
        std::string s;
        s.reserve(1 << 20);
        while (s.size() < (1u << 20)) {
            s += static_cast<char>(printable(rng));
            if (rng() % 60 == 0) s += "\r\n";
        }
        // A line break added at the last step can overshoot by one byte; the resize trims the
        // document back to exactly 1 MiB.
        s.resize(1 << 20);
        return s;
    }();
    return doc;
}

void BM_PlainCopy(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        std::string copy(doc.size(), '\0');
        std::memcpy(copy.data(), doc.data(), doc.size());
        // These keep the copy from being optimised away, so the loop measures a real memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // Setting the bytes processed gives the run a bytes_per_second counter, which the reporter
    // below reads.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

void BM_ScrambleText(benchmark::State& state) {
    initScrambler();
    const std::string& doc = document();
    for (auto _ : state) benchmark::DoNotOptimize(scrambleText(doc, 0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

void BM_UnscrambleText(benchmark::State& state) {
    initScrambler();
    // Scrambled once outside the timed loop, so only unscrambling is measured; throughput counts
    // the original document's size.
    const std::string scrambled = scrambleText(document(), 0);
    for (auto _ : state) benchmark::DoNotOptimize(unscrambleText(scrambled, 0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

}  // namespace

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_ScrambleText);
BENCHMARK(BM_UnscrambleText);

namespace {

// Each benchmark's throughput as a share of the plain copy measured in the
// same run.
class ThroughputReporter : public KeepingReporter {
protected:
    // Runs without a bytes_per_second counter get no measure and are left out of the ratios.
    std::optional<double> measureOf(const Run& run) const override {
        const auto it = run.counters.find("bytes_per_second");
        if (it == run.counters.end()) return std::nullopt;
        return it->second.value;
    }
    void printRatios() const override {
        // The exact name is needed; if the plain copy did not run, no ratios are printed.
        const double copy = measureNamed("BM_PlainCopy");
        if (copy <= 0) return;
        for (const auto& [name, bytes] : kept)
            std::printf("%-20s %8.1f MB/s  %6.3f of the plain copy\n", name.c_str(), bytes / 1e6, bytes / copy);
    }
};

}  // namespace

int main(int argc, char** argv) { return runReporting<ThroughputReporter>(argc, argv); }
