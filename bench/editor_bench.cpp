// Opening questions in a question window and working on them, beside the
// bare read of the same file as the baseline: a question of 60 shapes, and a
// question with every object table full (60 of each kind, 5 videos and 20
// feedback boxes), opened, closed, edited by one changeSetting broadcast with
// everything selected, marked, and copied and pasted whole. Opening the full
// question is also set beside a bare Qt window showing one plain widget per
// object, and closing it beside opening it.
// Run by hand: build/bench/editor_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/support/ScriptedDialogs.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "objects/Mvobject.h"
#include "objects/Mvshape.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"
#include "ratioReporter.h"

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

// A question with every table full, made by the window's own commands (the
// file dialogs of pictures and videos answered with files that exist).
const std::string& fullQuestionPath() {
    static const std::string path = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mv-bench-full";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "full.mvq").string();
        ScriptedDialogs dialogs;
        TMDIChild* window = MainForm->openQuestionFile("", false);
        for (int i = 0; i < 60; ++i) {
            window->CreateNewTextArea();
            window->CreateNewShape();
            window->CreateNewPicture();
            window->CreateNewTextField();
            window->CreateNewButton();
            window->CreateNewDrag();
        }
        for (int i = 0; i < 5; ++i) window->CreateNewVideo();
        for (int i = 0; i < 20; ++i) window->CreateNewFeedback();
        window->filePath = file;
        window->SaveQuestion();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return file;
    }();
    return path;
}

void closeWindow(TMDIChild* window) {
    window->savedPosition = window->historyPosition;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opening and closing as the author sees them: the window is shown and
// painted once the event loop is idle again, and closing ends once every
// control the window retired is gone.
void settle() { QCoreApplication::processEvents(); }

TMDIChild* openShown(const std::string& path) {
    TMDIChild* window = MainForm->openQuestionFile(path, false);
    settle();
    return window;
}

void closeShown(TMDIChild* window) {
    closeWindow(window);
    settle();
}

void BM_ReadFullQuestionFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readKindFile(fullQuestionPath()));
}

void BM_OpenFullQuestion(benchmark::State& state) {
    const std::string& path = fullQuestionPath();
    for (auto _ : state) {
        TMDIChild* window = openShown(path);
        state.PauseTiming();
        closeShown(window);
        state.ResumeTiming();
    }
}

void BM_CloseFullQuestion(benchmark::State& state) {
    const std::string& path = fullQuestionPath();
    for (auto _ : state) {
        state.PauseTiming();
        TMDIChild* window = openShown(path);
        state.ResumeTiming();
        closeShown(window);
    }
}

// What Qt itself takes for a page as full: a window of the question's size
// made, filled with one plain widget per object of the full question (a
// label for each text, answer field and drag item, a frame for each shape,
// picture without a file, video and feedback box, a picture for each answer
// button, decoded once) and shown. With `asManyAsControls` it also holds as
// many widgets as the editor's page has controls: an unseen widget more per
// object and two hidden pictures per answer button.
void timeBareWindow(benchmark::State& state, bool asManyAsControls) {
    const QString buttonPicture = QString::fromStdString(platform::programFolder() + "Buttons/s1.gif");
    for (auto _ : state) {
        auto* window = new QWidget;
        window->resize(794, 529);
        const QPixmap picture(buttonPicture);
        const auto place = [window](QWidget* widget, int i) {
            widget->setGeometry(10 + (i * 7) % 600, 10 + (i * 3) % 400, 100, 40);
            widget->show();
        };
        int i = 0;
        for (int n = 0; n < 60; ++n) {
            for (int k = 0; k < 3; ++k) place(new QLabel(QStringLiteral("Double-click here to type your text."), window), i++);
            auto* button = new QLabel(window);
            button->setPixmap(picture);
            place(button, i++);
            for (int k = 0; k < 2; ++k) place(new QFrame(window), i++);
        }
        for (int n = 0; n < 25; ++n) place(new QFrame(window), i++);
        if (asManyAsControls) {
            for (int n = 0; n < 385 - 60; ++n) place(new QWidget(window), i++);
            for (int n = 0; n < 120; ++n) {
                auto* hidden = new QLabel(window);
                hidden->setPixmap(picture);
                hidden->setGeometry(0, 0, 32, 32);
                hidden->hide();
            }
        }
        window->show();
        settle();
        state.PauseTiming();
        delete window;
        settle();
        state.ResumeTiming();
    }
}

void BM_BareWindowOfFullQuestion(benchmark::State& state) { timeBareWindow(state, false); }
void BM_BareWindowAsMany(benchmark::State& state) { timeBareWindow(state, true); }

void BM_BroadcastEverythingSelected(benchmark::State& state) {
    TMDIChild* window = MainForm->openQuestionFile(fullQuestionPath(), false);
    window->SelectAllClick();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        window->changeSetting("ShapeColor", red ? "clRed" : "clBlue");
    }
    closeWindow(window);
}

void BM_MarkFullQuestion(benchmark::State& state) {
    TMDIChild* window = MainForm->openQuestionFile(fullQuestionPath(), false);
    window->PlayClick();
    for (auto _ : state) window->MarkAnswer();
    window->PauseClick();
    closeWindow(window);
}

void BM_CopyPasteEverything(benchmark::State& state) {
    TMDIChild* source = MainForm->openQuestionFile(fullQuestionPath(), false);
    source->SelectAllClick();
    for (auto _ : state) {
        state.PauseTiming();
        TMDIChild* target = MainForm->openQuestionFile("", false);
        state.ResumeTiming();
        source->CopyClick();
        target->PasteClick();
        state.PauseTiming();
        closeWindow(target);
        state.ResumeTiming();
    }
    closeWindow(source);
}

// Each processor time as a multiple of the bare read of its own question
// file, and opening and closing the full question against their references.
class BareReadReporter : public KeepingReporter {
protected:
    std::optional<double> measureOf(const Run& run) const override { return run.GetAdjustedCPUTime(); }
    void printRatios() const override {
        printOpenAndClose();
        const double shapesBase = measureNamed("BM_ReadQuestionFile"), fullBase = measureNamed("BM_ReadFullQuestionFile");
        for (const auto& [name, time] : kept) {
            const bool full = name.find("Full") != std::string::npos || name.find("Everything") != std::string::npos ||
                              name.find("AsMany") != std::string::npos;
            const double base = full ? fullBase : shapesBase;
            if (base > 0)
                std::printf("%-34s %10.1f us  %8.1f x the bare read\n", name.c_str(), time / 1000.0, time / base);
        }
        // The bare read costs the same per byte whatever the size of the file.
        if (shapesBase > 0 && fullBase > 0) {
            const double shapesBytes = static_cast<double>(std::filesystem::file_size(questionPath()));
            const double fullBytes = static_cast<double>(std::filesystem::file_size(fullQuestionPath()));
            const double shapesPerByte = shapesBase / shapesBytes, fullPerByte = fullBase / fullBytes;
            std::printf("%-34s %10.2f ns/byte (%.0f KB)  %5.2f x the %.0f KB file's %.2f ns/byte\n",
                        "bare read of the full question", fullPerByte, fullBytes / 1024, fullPerByte / shapesPerByte,
                        shapesBytes / 1024, shapesPerByte);
        }
    }

private:
    // Opening the full question against the bare windows, and closing it
    // against opening it.
    void printOpenAndClose() const {
        const double open = measureNamed("BM_OpenFullQuestion"), bare = measureNamed("BM_BareWindowOfFullQuestion"),
                     asMany = measureNamed("BM_BareWindowAsMany"), close = measureNamed("BM_CloseFullQuestion");
        if (open > 0 && bare > 0)
            std::printf("%-34s %10.1f us  %8.2f x the bare window's %.1f us\n", "opening the full question",
                        open / 1000.0, open / bare, bare / 1000.0);
        if (open > 0 && asMany > 0)
            std::printf("%-34s %10.1f us  %8.2f x the bare window of as many widgets (%.1f us)\n",
                        "opening the full question", open / 1000.0, open / asMany, asMany / 1000.0);
        if (open > 0 && close > 0)
            std::printf("%-34s %10.1f us  %8.2f x opening it\n", "closing the full question", close / 1000.0,
                        close / open);
    }
};

}  // namespace

BENCHMARK(BM_ReadQuestionFile);
BENCHMARK(BM_OpenQuestionWith60Shapes);
BENCHMARK(BM_ChangeSettingBroadcast);
BENCHMARK(BM_ReadFullQuestionFile);
BENCHMARK(BM_OpenFullQuestion);
BENCHMARK(BM_CloseFullQuestion);
BENCHMARK(BM_BareWindowOfFullQuestion);
BENCHMARK(BM_BareWindowAsMany);
BENCHMARK(BM_BroadcastEverythingSelected);
BENCHMARK(BM_MarkFullQuestion);
BENCHMARK(BM_CopyPasteEverything);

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
    // Shown, as the author has it: the question windows open on screen.
    form.show();
    QCoreApplication::processEvents();
    // Made before any timing starts.
    questionPath();
    fullQuestionPath();
    benchmark::Initialize(&argc, argv);
    BareReadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
