// A question of 60 shapes: opening it in a question window (read, build,
// rebuild the page) and one changeSetting broadcast with every shape
// selected, beside the bare read of the same file as the baseline.
// Run by hand: build/bench/editor_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "objects/Mvobject.h"
#include "objects/Mvshape.h"
#include "shared/Mvutils.h"

namespace {

const std::string& questionPath() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "mv-bench-60-shapes.mvq").string();
        std::string blocks;
        for (int i = 0; i < 60; ++i) {
            std::string shape =
                "<ShapeLayer>6</ShapeLayer><ShapeLeft>" + std::to_string(10 * i) + "</ShapeLeft><ShapeTop>" +
                std::to_string(5 * i) +
                "</ShapeTop><ShapeWidth>100</ShapeWidth><ShapeHeight>100</ShapeHeight><ShapeShape>" +
                std::to_string(i % 3) +
                "</ShapeShape><ShapePenWidth>1</ShapePenWidth><ShapePenColour>clMaroon</ShapePenColour>"
                "<ShapePenStyle>0</ShapePenStyle><ShapeColor>0x00A09E5F</ShapeColor><ShapeStyle>0</ShapeStyle>"
                "<ShapeTransparent>0</ShapeTransparent><ShapeLockPosition>0</ShapeLockPosition><feedback>0</feedback>"
                "<id>Shape20261214000000" + std::to_string(i) + "</id><ShapeName>Shape</ShapeName>";
            blocks += "<mvShape>" + shape + "</mvShape>\r\n";
        }
        const std::string settings =
            "<version>1</version><windowSize>0</windowSize><bgColour>clWhite</bgColour><xSnap>30</xSnap>"
            "<ySnap>30</ySnap><tickFileAbs>0</tickFileAbs><crossFileAbs>0</crossFileAbs>"
            "<questionAudioAbs>0</questionAudioAbs>";
        writeKindFile(file, "<mvQuestion><qSettings>" + settings + "</qSettings>" + blocks + " </mvQuestion>");
        return file;
    }();
    return path;
}

void BM_ReadQuestionFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readKindFile(questionPath()));
}

void BM_OpenQuestionWith60Shapes(benchmark::State& state) {
    for (auto _ : state) {
        TMDIChild* window = MainForm->openQuestionFile(questionPath(), false);
        state.PauseTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_ChangeSettingBroadcast(benchmark::State& state) {
    TMDIChild* window = MainForm->openQuestionFile(questionPath(), false);
    for (mvShape* shape : window->shapeSlots)
        if (shape) shape->setSelected(true);
    bool red = false;
    for (auto _ : state) {
        red = !red;
        window->changeSetting("ShapeColor", red ? "clRed" : "clBlue");
    }
    window->savedPosition = window->historyPosition;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The console report, then each time as a multiple of the bare read.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double base = 0;
        for (const auto& [name, time] : times)
            if (name == "BM_ReadQuestionFile") base = time;
        if (base <= 0) return;
        for (const auto& [name, time] : times)
            std::printf("%-30s %10.1f us  %8.1f x the bare read\n", name.c_str(), time / 1000.0, time / base);
    }

private:
    std::vector<std::pair<std::string, double>> times;
};

}  // namespace

BENCHMARK(BM_ReadQuestionFile);
BENCHMARK(BM_OpenQuestionWith60Shapes);
BENCHMARK(BM_ChangeSettingBroadcast);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The built program folder for its language file; the user's settings
    // stay untouched.
    if (qEnvironmentVariableIsEmpty("MV_PROGRAM_DIR")) qputenv("MV_PROGRAM_DIR", MV_BENCH_PROGRAM_DIR);
    const std::string settings = (std::filesystem::temp_directory_path() / "mv-bench-settings").string();
    qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settings));
    QApplication app(argc, argv);
    mvObject::highlightWait = [](int) {};
    TMainForm form;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
