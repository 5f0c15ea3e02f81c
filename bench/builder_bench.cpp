// The template builder's builds over a graphic style whose templates use
// 200 MB of media: filling and building a web test of a 29-question set and
// a bank of a 100-question set, each beside `cp -r` of the style's media in
// the same run (the baseline: no build can copy the media faster).
// Run by hand: build/bench/builder_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "builder/setBuilds.h"
#include "builder/setMarkup.h"
#include "export/bank.h"
#include "export/pageWriter.h"
#include "export/webFolder.h"
#include "ratioReporter.h"
#include "shared/Mvutils.h"
#include "randomFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t mediaBytes = 200ull * 1024 * 1024;
// Each of the twelve templates shows pictures of its own.
constexpr int picturesPerTemplate = 5;
const char* const templateNames[] = {"pretest", "mc2", "mc3", "mc4", "tf1", "tf2",
                                     "tf3",     "tf4", "tx1", "tx2", "tx3", "tx4"};
constexpr int templateCount = 12;

// Texts and messages go nowhere: a benchmark has no one to tell.
class SilentUser : public SetUser {
public:
    std::string text(int number) const override { return "T" + std::to_string(number); }
    void tell(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return true; }
    SetAnswer askYesNoCancel(const std::string&, const std::string&) override { return SetAnswer::yes; }
    std::vector<std::string> chooseFilesToOpen(const std::string&) override { return {}; }
    std::string chooseFileToSave(const std::string&, const std::string&) override { return {}; }
};

// The style's folders under a temporary folder of the run's own, removed with
// everything in it when the program ends: the fixture is built in place and
// never copied, so the one that removes the folder is the one that made it.
struct Fixture {
    Fixture();
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    fs::path root;
    std::string program;
    std::string media;  // the style's media folder
    std::string out;
    std::vector<std::string> styles{"Bench"};
};

std::string textObject(const std::string& name) {
    return "<mvText><mvString>x</mvString><textName>" + name + "</textName><id>T" + name + "</id></mvText>\r\n";
}

// A template of the style: its pictures (by paths relative to the style's
// folder, as the editor saves them there), a title, and per answer a
// button or a field and its text.
std::string templateText(int index, const std::string& name) {
    std::string body = "<qSettings><version>1</version><windowSize>1</windowSize><tickFileAbs>0</tickFileAbs>"
                       "<crossFileAbs>0</crossFileAbs><questionAudioAbs>0</questionAudioAbs></qSettings>\r\n";
    for (int p = 0; p < picturesPerTemplate; ++p) {
        const std::string file = "media/pic" + std::to_string(index * picturesPerTemplate + p) + ".jpg";
        body += "<mvPicture><picFilePathAbs>" + file + "</picFilePathAbs><picFilePathRel>" + file +
                "</picFilePathRel><picOverFilePathAbs>0</picOverFilePathAbs><picDownFilePathAbs>0</picDownFilePathAbs>"
                "<picAudioAbs>0</picAudioAbs><id>P" + std::to_string(p) + "</id></mvPicture>\r\n";
    }
    if (name == "pretest") return "<mvQuestion>" + body + textObject("TestName") + textObject("ExaminerName") + "</mvQuestion>";
    body += textObject("Title");
    const int answers = name[2] - '0';
    for (int k = 1; k <= answers; ++k) {
        const std::string n = std::to_string(k);
        body += name[1] == 'x' ? "<mvField><FieldName>Field " + n + "</FieldName><id>F" + n + "</id></mvField>\r\n"
                               : "<mvButton><buttonType>" + std::string(name[0] == 't' ? "1" : "0") +
                                     "</buttonType><ButtonName>Button " + n + "</ButtonName><id>B" + n + "</id></mvButton>\r\n";
        body += textObject("Text " + n);
    }
    return "<mvQuestion>" + body + "</mvQuestion>";
}

Fixture::Fixture() {
    std::random_device rd;
    root = fs::temp_directory_path() / ("mv-builder-bench-" + std::to_string(rd()));
    program = (root / "program").string() + "/";
    const fs::path style = root / "program/TesselTemplates/Bench";
    media = (style / "media").string() + "/";
    out = (root / "out").string() + "/";
    fs::create_directories(root / "program/Buttons");
    fs::create_directories(style / "media");
    fs::create_directories(root / "out");
    std::mt19937_64 random(42);
    for (const char* name : standardWebFiles) writeBytes(root / "program/Buttons" / name, 300, random);
    const int files = templateCount * picturesPerTemplate;
    for (int i = 0; i < files; ++i)
        writeBytes(style / "media" / ("pic" + std::to_string(i) + ".jpg"), mediaBytes / files, random);
    for (int i = 0; i < templateCount; ++i)
        writeKindFile((style / (std::string(templateNames[i]) + ".mvq")).string(), templateText(i, templateNames[i]));
}

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

// A set of n questions of every type in turn, each with its answers.
OpenSets setOf(int n, SilentUser& user) {
    OpenSets sets;
    sets.newSet(user);
    SetSlot& set = sets.slot(0);
    set.setMarkup = setTagText(setTagText(set.setMarkup, "GraphicStyle", "Bench"), "TestName", "Bench");
    for (int q = 1; q <= n; ++q) {
        std::string question = setTag(defaultQuestionMarkup(), "qType", std::to_string((q - 1) % 11));
        question = setTagText(question, "Title", "Question " + std::to_string(q));
        question = setTagText(question, "a10", "answer");
        set.questions[static_cast<size_t>(q)] = question;
    }
    return sets;
}

void clearOutput(benchmark::State& state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(fixture().out, ec);
    fs::create_directories(fixture().out);
    state.ResumeTiming();
}

SetBuildSetup setup() { return {fixture().program, fixture().styles}; }

void BM_CopyStyleMedia(benchmark::State& state) {
    const std::string command = "cp -r '" + fixture().media + "' '" + fixture().out + "media'";
    for (auto _ : state) {
        clearOutput(state);
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
}

void BM_WebTestOf29Questions(benchmark::State& state) {
    SilentUser user;
    const OpenSets sets = setOf(29, user);
    for (auto _ : state) {
        clearOutput(state);
        ExportState gathered;
        if (buildQuestions(sets, 0, true, setup(), user, gathered, nullptr) != "0") state.SkipWithError("filling failed");
        WebBuildRequest request;
        request.startPagePath = fixture().out + "test.htm";
        request.testName = "Bench";
        request.listMarkup = sets.slot(0).setMarkup;
        request.programFolder = fixture().program;
        request.textsA.assign(17, "t");
        request.textsB.assign(19, "d");
        std::mt19937 random(1);
        if (!buildWebTest(gathered, request, nullptr, writeWebTestPages, random).ok) state.SkipWithError("web build failed");
    }
}

void BM_BankOf100Questions(benchmark::State& state) {
    SilentUser user;
    const OpenSets sets = setOf(100, user);
    for (auto _ : state) {
        clearOutput(state);
        ExportState gathered;
        if (buildQuestions(sets, 0, false, setup(), user, gathered, nullptr) != "0") state.SkipWithError("filling failed");
        if (!writeBankFile(gathered, fixture().out + "test.mvb", sets.slot(0).setMarkup, "p", "w", nullptr).ok)
            state.SkipWithError("bank failed");
    }
}

}  // namespace

BENCHMARK(BM_CopyStyleMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WebTestOf29Questions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BankOf100Questions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) { return runReporting<RatioReporter>(argc, argv); }
