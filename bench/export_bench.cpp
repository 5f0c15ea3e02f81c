// Building a test of 30 questions whose media total 200 MB: the question
// bank and the web test folder, each beside `cp -r` of the same media folder
// in the same run (the baseline: no build can copy the media faster).
// Run by hand: build/bench/export_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "export/bank.h"
#include "export/gather.h"
#include "export/webFolder.h"
#include "ratioReporter.h"
#include "shared/Mvutils.h"

namespace fs = std::filesystem;

namespace {

constexpr int questionCount = 30;
constexpr int picturesPerQuestion = 2;
constexpr std::uint64_t mediaBytes = 200ull * 1024 * 1024;

struct Fixture {
    fs::path root;
    std::string program;
    std::string media;
    std::string questionList;
    std::string out;
};

void writeBytes(const fs::path& file, std::uint64_t size, std::mt19937_64& random) {
    std::ofstream f(file, std::ios::binary);
    std::string block(1 << 20, '\0');
    while (size > 0) {
        for (size_t i = 0; i < block.size(); i += 8) {
            const std::uint64_t r = random();
            std::memcpy(block.data() + i, &r, 8);
        }
        const std::uint64_t n = std::min<std::uint64_t>(size, block.size());
        f.write(block.data(), static_cast<std::streamsize>(n));
        size -= n;
    }
}

const Fixture& fixture() {
    static const Fixture made = [] {
        Fixture f;
        std::random_device rd;
        f.root = fs::temp_directory_path() / ("mv-export-bench-" + std::to_string(rd()));
        f.program = (f.root / "program").string() + "/";
        f.media = (f.root / "media").string() + "/";
        f.out = (f.root / "out").string() + "/";
        fs::create_directories(f.root / "program/Buttons");
        fs::create_directories(f.root / "media");
        fs::create_directories(f.root / "out");
        std::mt19937_64 random(42);
        for (const char* name : standardWebFiles) writeBytes(f.root / "program/Buttons" / name, 300, random);
        const int files = questionCount * picturesPerQuestion;
        for (int q = 0; q < questionCount; ++q) {
            std::string blocks;
            for (int p = 0; p < picturesPerQuestion; ++p) {
                const std::string name = "pic" + std::to_string(q * picturesPerQuestion + p) + ".jpg";
                writeBytes(f.root / "media" / name, mediaBytes / files, random);
                blocks += "<mvPicture><picFilePathAbs>" + f.media + name + "</picFilePathAbs><picFilePathRel>" +
                          name + "</picFilePathRel><picOverFilePathAbs>0</picOverFilePathAbs>"
                                 "<picDownFilePathAbs>0</picDownFilePathAbs><picAudioAbs>0</picAudioAbs>"
                                 "<id>P" + std::to_string(p) + "</id></mvPicture>";
            }
            const std::string question = (f.root / ("q" + std::to_string(q) + ".mvq")).string();
            writeKindFile(question, "<mvQuestion><qSettings><version>1</version><windowSize>1</windowSize>"
                                    "<tickFileAbs>0</tickFileAbs><crossFileAbs>0</crossFileAbs>"
                                    "<questionAudioAbs>0</questionAudioAbs></qSettings>" +
                                        blocks + "</mvQuestion>");
            f.questionList += "<qFile>" + question + "</qFile>";
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fixture().root, ec);
        });
        return f;
    }();
    return made;
}

ExportState gathered() {
    ExportState state;
    GatherRequest request;
    request.questionList = fixture().questionList;
    request.programFolder = fixture().program;
    if (collectTestFiles(state, request, nullptr) != "0") std::abort();
    return state;
}

void clearOutput(benchmark::State& state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(fixture().out, ec);
    fs::create_directories(fixture().out);
    // Every run starts with the media in the page cache, as the copy's does.
    state.ResumeTiming();
}

void BM_CopyMedia(benchmark::State& state) {
    const std::string command = "cp -r '" + fixture().media + "' '" + fixture().out + "media'";
    for (auto _ : state) {
        clearOutput(state);
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
}

void BM_BuildBank(benchmark::State& state) {
    for (auto _ : state) {
        clearOutput(state);
        ExportState gatheredState = gathered();
        if (!writeBankFile(gatheredState, fixture().out + "test.mvb", "<opt>1</opt>", "p", "w", nullptr).ok)
            state.SkipWithError("bank failed");
    }
}

void BM_BuildWebFolder(benchmark::State& state) {
    for (auto _ : state) {
        clearOutput(state);
        const ExportState gatheredState = gathered();
        WebBuildRequest request;
        request.startPagePath = fixture().out + "test.htm";
        request.testName = "Bench";
        request.programFolder = fixture().program;
        std::mt19937 random(1);
        if (!buildWebTest(gatheredState, request, nullptr, PageWriter(), random).ok)
            state.SkipWithError("web build failed");
    }
}

}  // namespace

BENCHMARK(BM_CopyMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BuildBank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BuildWebFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) { return runWithRatios(argc, argv); }
