// Building a test of 30 questions whose media total 200 MB: the question
// bank and the web test folder (every page written), each beside `cp -r` of
// the same media folder in the same run (the baseline: no build can copy the
// media faster). Then web tests of 30 questions of 60 objects and of 385
// objects (every object table full: 60 of each of the six kinds, 5 videos
// and 20 feedback boxes), gathered from their question files and written
// whole: a build that grows with the objects alone takes the larger about
// 6.4 times as long as the smaller.
// Run by hand: build/bench/export_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "export/bank.h"
#include "export/gather.h"
#include "export/pageWriter.h"
#include "export/webFolder.h"
#include "shared/Mvutils.h"
#include "ratioReporter.h"
#include "randomFiles.h"

namespace fs = std::filesystem;

namespace {

// Both fixtures share this count: the media test and each object test have 30 question files, q0
// to q29.
constexpr int questionCount = 30;
// Two pictures per question gives 60 picture files, each of mediaBytes / 60 = 209715200 / 60 =
// 3495253 bytes after integer division, so the folder totals 20 bytes short of 200 MB.
constexpr int picturesPerQuestion = 2;
constexpr std::uint64_t mediaBytes = 200ull * 1024 * 1024;

// The bench's own folder, with a program folder holding the standard files
// and the standard button images.
struct Folders {
    // The run's temporary folder; the handler registered in folders() removes it with everything
    // under it when the program exits.
    fs::path root;
    // The program folder with a trailing slash, so callers add "Buttons/" and file names by plain
    // concatenation.
    std::string program;
};

// Each name is written as a 300-byte .gif under program/Buttons, and objectQuestion puts all ten
// in every button block, so each path a button names points at a file that exists.
constexpr const char* buttonImages[] = {"tf7", "tf6", "tf5", "tf4", "tf3", "tf2", "tf1", "s3", "s2", "s1"};

// Built on the first call only; fixture() and objectFixture() both call it, so the program folder
// and its button files exist before any question refers to them.
const Folders& folders() {
    // Never destroyed: the clean-up at exit still reads it.
    static const Folders* made = [] {
        std::random_device rd;
        // The number from std::random_device goes into the folder name, so each run gets a folder
        // of its own.
        const fs::path root = fs::temp_directory_path() / ("mv-export-bench-" + std::to_string(rd()));
        fs::create_directories(root / "program/Buttons");
        // A fixed seed, so the generator starts from the same state in every run.
        std::mt19937_64 random(42);
        for (const char* name : standardWebFiles) writeBytes(root / "program/Buttons" / name, 300, random);
        for (const char* image : buttonImages)
            writeBytes(root / "program/Buttons" / (std::string(image) + ".gif"), 300, random);
        // Registered while the static is still being initialised, so the handler runs after a
        // static object made here would already be destroyed; a heap object that is never freed is
        // still there when the handler calls folders() again.
        std::atexit([] {
            std::error_code ec;
            // The error_code overload, so a failed removal at exit throws nothing and is ignored.
            fs::remove_all(folders().root, ec);
        });
        return new Folders{root, (root / "program").string() + "/"};
    }();
    return *made;
}

// The test of 30 questions with 200 MB of pictures.
struct Fixture {
    std::string program;
    std::string media;
    std::string questionList;
    std::string out;
};

// Made once on first use, inside the first benchmark that asks for it; the 200 MB are written
// before that benchmark's loop starts.
const Fixture& fixture() {
    static const Fixture made = [] {
        Fixture f;
        const fs::path root = folders().root;
        f.program = folders().program;
        // Both paths end in "/": the web build's start page and the copy's target are formed by
        // appending to out.
        f.media = (root / "media").string() + "/";
        f.out = (root / "out").string() + "/";
        fs::create_directories(root / "media");
        fs::create_directories(root / "out");
        std::mt19937_64 random(42);
        // files is 60, which divides the 200 MB into equal picture sizes.
        const int files = questionCount * picturesPerQuestion;
        for (int q = 0; q < questionCount; ++q) {
            std::string blocks;
            for (int p = 0; p < picturesPerQuestion; ++p) {
                // Picture numbers run across the whole test: question 3 writes pic6.jpg and
                // pic7.jpg.
                const std::string name = "pic" + std::to_string(q * picturesPerQuestion + p) + ".jpg";
                writeBytes(root / "media" / name, mediaBytes / files, random);
                // Each block names its file twice, by absolute path under the media folder and by
                // bare name as the relative path; the other picture, sound and hover fields are
                // "0".
                blocks += "<mvPicture><picFilePathAbs>" + f.media + name + "</picFilePathAbs><picFilePathRel>" +
                          name + "</picFilePathRel><picOverFilePathAbs>0</picOverFilePathAbs>"
                                 "<picDownFilePathAbs>0</picDownFilePathAbs><picAudioAbs>0</picAudioAbs>"
                                 "<id>P" + std::to_string(p) + "</id></mvPicture>";
            }
            const std::string question = (root / ("q" + std::to_string(q) + ".mvq")).string();
            writeKindFile(question, "<mvQuestion><qSettings><version>1</version><windowSize>1</windowSize>"
                                    "<tickFileAbs>0</tickFileAbs><crossFileAbs>0</crossFileAbs>"
                                    "<questionAudioAbs>0</questionAudioAbs></qSettings>" +
                                        blocks + "</mvQuestion>");
            // The question list is the qFile tags in question order; collectTestFiles reads it
            // through GatherRequest.questionList.
            f.questionList += "<qFile>" + question + "</qFile>";
        }
        return f;
    }();
    return made;
}

// Called inside each build's timed loop, after clearOutput has resumed timing, so reading and
// gathering the 30 question files counts as part of every build.
ExportState gathered() {
    ExportState state;
    GatherRequest request;
    request.questionList = fixture().questionList;
    request.programFolder = fixture().program;
    // With no benchmark state to report through, any result other than "0" ends the whole program.
    if (collectTestFiles(state, request, nullptr) != "0") std::abort();
    return state;
}

// Removes and remakes the output folder with timing paused, so every copy or build writes into an
// empty folder and the deletion is not counted.
void clearOutput(benchmark::State& state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(fixture().out, ec);
    fs::create_directories(fixture().out);
    // Every run starts with the media in the page cache, as the copy's does.
    state.ResumeTiming();
}

// The baseline: the shell copies the media folder to out/media, with both paths in single quotes;
// a nonzero exit status marks the benchmark as failed instead of stopping the run.
void BM_CopyMedia(benchmark::State& state) {
    const std::string command = "cp -r '" + fixture().media + "' '" + fixture().out + "media'";
    for (auto _ : state) {
        clearOutput(state);
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
}

// Gathers the test and writes it as one bank file, test.mvb, in the output folder; a result whose
// ok is false marks the benchmark as failed.
void BM_BuildBank(benchmark::State& state) {
    for (auto _ : state) {
        clearOutput(state);
        ExportState gatheredState = gathered();
        if (!writeBankFile(gatheredState, fixture().out + "test.mvb", "<opt>1</opt>", "p", "w", nullptr).ok)
            state.SkipWithError("bank failed");
    }
}

// Unlike the object tests, this request leaves listMarkup unset.
void BM_BuildWebFolder(benchmark::State& state) {
    for (auto _ : state) {
        clearOutput(state);
        const ExportState gatheredState = gathered();
        WebBuildRequest request;
        request.startPagePath = fixture().out + "test.htm";
        request.testName = "Bench";
        request.programFolder = fixture().program;
        // A fixed seed, so every iteration hands buildWebTest the same random sequence.
        std::mt19937 random(1);
        if (!buildWebTest(gatheredState, request, nullptr, writeWebTestPages, random).ok)
            state.SkipWithError("web build failed");
    }
}

// ---------------------------------------------------------------------------
// Web tests of many objects, the blocks as the editor saves them: fields,
// texts, pictures, shapes, feedback boxes, videos, buttons, drag items.

struct ObjectCounts {
    // One count shared by the six kinds listed, so each of their loops in objectQuestion runs this
    // many times.
    int ofEachKind;  // texts, shapes, pictures, fields, buttons, drag items
    int videos;
    int feedbackBoxes;
    // 6 × 60 + 5 + 20 = 385 for the full tables, and 6 × 9 + 1 + 5 = 60 for the smaller test.
    int total() const { return 6 * ofEachKind + videos + feedbackBoxes; }
};

// 60 objects: 9 of each kind, a video and 5 feedback boxes; 385: every
// table full.
ObjectCounts countsFor(int objects) { return objects == 385 ? ObjectCounts{60, 5, 20} : ObjectCounts{9, 1, 5}; }

// Ten 2000-byte .gif files serve every picture of an object test; picture i uses pic(i % 10).gif.
constexpr int objectPictureFiles = 10;

// An id is the kind, a fixed run of digits, then q and i as four digits each: q 3 and i 12 end the
// id in 00030012.
std::string objectId(std::string_view kind, int q, int i) {
    char digits[16];
    // The widths are minimums; with q below 30 and i below 60 the suffix is always eight digits,
    // well inside the 16-byte buffer.
    std::snprintf(digits, sizeof digits, "%04d%04d", q, i);
    return std::string(kind) + "2026121421" + digits;
}

// Builds one question's text in the order fields, texts, pictures, shapes, feedback boxes, videos,
// buttons, drag items; media and buttons are folder paths ending in "/".
std::string objectQuestion(const ObjectCounts& counts, int q, const std::string& media, const std::string& buttons) {
    const auto n = [](int v) { return std::to_string(v); };
    std::string text =
        "<mvQuestion><qSettings><questionAudioRel>0</questionAudioRel> <version>1</version><ResultsText>-empty45646-"
        "</ResultsText><windowSize>0</windowSize><bgColour>clWhite</bgColour><gridColour>clGray</gridColour>"
        "<numSelections>0</numSelections><tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0"
        "</crossFileAbs><crossFileRel>0</crossFileRel><questionAudioAbs>0</questionAudioAbs><xSnap>30</xSnap><ySnap>30"
        "</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches></qSettings><mvBackground><bgFilePathRel>0"
        "</bgFilePathRel> <bgFilePathAbs>0</bgFilePathAbs><bgPosition>0</bgPosition><bgHeight>0</bgHeight><bgWidth>0"
        "</bgWidth></mvBackground>\r\n";
    const int k = counts.ofEachKind;
    for (int i = 0; i < k; ++i) {
        text += "<mvField><FieldLeft>" + n(10 + i) + "</FieldLeft><FieldTop>350</FieldTop><FieldWidth>140</FieldWidth>"
                "<FieldHeight>20</FieldHeight><editRestriction>0</editRestriction><useRange>0</useRange>"
                "<FieldResultsText>-empty45646-</FieldResultsText><FieldLockPosition>0</FieldLockPosition>"
                "<FieldMarkIfCorrect>1</FieldMarkIfCorrect><FieldMarkIfIncorrect>0</FieldMarkIfIncorrect>"
                "<FieldMarkIfNotSelected>0</FieldMarkIfNotSelected><FieldAnswer1>Paris</FieldAnswer1>";
        // Answers 2 to 20 all carry the same placeholder, so every field block holds twenty answer
        // tags.
        for (int a = 2; a <= 20; ++a) text += "<FieldAnswer" + n(a) + ">-empty45646-</FieldAnswer" + n(a) + ">";
        text += "<id>" + objectId("Field", q, i) + "</id><FieldName>Answer field " + n(i + 1) + "</FieldName></mvField>\r\n";
    }
    // Every fourth text (i % 4 == 3) names a feedback box by id, box i % feedbackBoxes: with 9
    // texts and 5 boxes, texts 3 and 7 link to boxes 3 and 2. The modulo needs at least one box,
    // and both counts give one.
    for (int i = 0; i < k; ++i)
        text += "<mvText><TextLayer>" + n(i % 10) + "</TextLayer><textLeft>10</textLeft><textTop>" + n(i) +
                "</textTop><textWidth>250</textWidth><textHeight>80</textHeight><bgColour>clWhite</bgColour>"
                "<scrollbars>0</scrollbars><TextLockPosition>0</TextLockPosition><feedback>" +
                (i % 4 == 3 ? objectId("Feedback", q, i % counts.feedbackBoxes) : std::string("0")) +
                "</feedback><TextIsSubtitle>0</TextIsSubtitle><mvString>Which of these is the capital of the "
                "country on the map? Type it in the field below.</mvString> <mvAlignment>0</mvAlignment> "
                "<mvBold>0</mvBold><mvItalic>0</mvItalic> <mvUnderline>0</mvUnderline> <mvFontName>Verdana"
                "</mvFontName> <mvFontSize>10</mvFontSize> <mvFontColour>clBlack</mvFontColour><id>" +
                objectId("Text", q, i) + "</id><textName>Text</textName></mvText>\r\n";
    for (int i = 0; i < k; ++i) {
        // The picture is named only by absolute path; its relative path is "0".
        const std::string picture = media + "pic" + n(i % objectPictureFiles) + ".gif";
        text += "<mvPicture><picAudioRel>0</picAudioRel> <picDownFilePathRel>0</picDownFilePathRel> "
                "<picOverFilePathRel>0</picOverFilePathRel> <picFilePathRel>0</picFilePathRel> <PictureLayer>" +
                n(i % 10) + "</PictureLayer><PictureLeft>10</PictureLeft><PictureTop>80</PictureTop><PictureWidth>200"
                "</PictureWidth><PictureHeight>200</PictureHeight><picFilePathAbs>" + picture +
                "</picFilePathAbs><picPosition>9</picPosition><picOverFilePathAbs>0</picOverFilePathAbs>"
                "<picDownFilePathAbs>0</picDownFilePathAbs><feedback>0</feedback><picAudioAbs>0</picAudioAbs>"
                "<PictureLockPosition>0</PictureLockPosition><id>" + objectId("Picture", q, i) +
                "</id><PictureName>Picture</PictureName></mvPicture>\r\n";
    }
    for (int i = 0; i < k; ++i)
        text += "<mvShape><ShapeLayer>" + n(i % 10) + "</ShapeLayer><ShapeLeft>10</ShapeLeft><ShapeTop>100</ShapeTop>"
                "<ShapeWidth>100</ShapeWidth><ShapeHeight>100</ShapeHeight><ShapeShape>0</ShapeShape><ShapePenWidth>1"
                "</ShapePenWidth><ShapePenColour>clMaroon</ShapePenColour><ShapePenStyle>0</ShapePenStyle><ShapeColor>"
                "0x00A09E5F</ShapeColor><ShapeStyle>0</ShapeStyle><ShapeTransparent>0</ShapeTransparent>"
                "<ShapeLockPosition>0</ShapeLockPosition><feedback>0</feedback><id>" + objectId("Shape", q, i) +
                "</id><ShapeName>Shape</ShapeName></mvShape>\r\n";
    // Boxes get ids 0 to feedbackBoxes - 1, the same ids the texts above link to.
    for (int i = 0; i < counts.feedbackBoxes; ++i)
        text += "<mvFeedback><FeedbackAudioRel>0</FeedbackAudioRel> <FeedbackLeft>10</FeedbackLeft><FeedbackTop>100"
                "</FeedbackTop><FeedbackWidth>200</FeedbackWidth><FeedbackHeight>120</FeedbackHeight><FeedbackStyle>0"
                "</FeedbackStyle><FeedbackShow>1</FeedbackShow><FeedbackColor>0x00DCF8FF</FeedbackColor>"
                "<FeedbackLockPosition>0</FeedbackLockPosition><FeedbackCriteria>0</FeedbackCriteria>"
                "<FeedbackScoreMin>0</FeedbackScoreMin><FeedbackScoreMax>0</FeedbackScoreMax><FeedbackScoreMatch>0"
                "</FeedbackScoreMatch><FeedbackAudioAbs>0</FeedbackAudioAbs><id>" + objectId("Feedback", q, i) +
                "</id><FeedbackName>Feedback box</FeedbackName></mvFeedback>\r\n";
    // Videos name no file: both their paths are "0".
    for (int i = 0; i < counts.videos; ++i)
        text += "<mvVideo><videoFilePathRel>0</videoFilePathRel> <VideoLeft>10</VideoLeft><VideoTop>10</VideoTop>"
                "<VideoWidth>200</VideoWidth><VideoHeight>200</VideoHeight><videoFilePathAbs>0</videoFilePathAbs>"
                "<videoPosition>0</videoPosition><feedback>0</feedback><videoAutoStart>1</videoAutoStart>"
                "<videoShowControls>1</videoShowControls><videoStretch>0</videoStretch><xSnap>0</xSnap><ySnap>0"
                "</ySnap><VideoLockPosition>0</VideoLockPosition><id>" + objectId("Video", q, i) +
                "</id><VideoName>Video</VideoName></mvVideo>\r\n";
    // buttonType alternates by i % 2, so half the buttons are of each type; each block names all
    // ten button images by absolute path in the program's Buttons folder.
    for (int i = 0; i < k; ++i) {
        text += "<mvButton>";
        for (const char* image : buttonImages)
            text += "<" + std::string(image) + ">" + buttons + image + ".gif</" + image + "> ";
        text += "<ButtonLayer>6</ButtonLayer><buttonLeft>" + n(10 + i) + "</buttonLeft><buttonTop>350</buttonTop>"
                "<buttonHeight>20</buttonHeight><buttonWidth>80</buttonWidth><ButtonLockPosition>0</ButtonLockPosition>"
                "<buttonType>" + n(i % 2) + "</buttonType><buttonStyle>0</buttonStyle><buttonResultsText>-empty45646-"
                "</buttonResultsText><buttonMarkIfSelected>1</buttonMarkIfSelected><buttonMarkIfNotSelected>0"
                "</buttonMarkIfNotSelected><buttonMarkIfTrueSelected>1</buttonMarkIfTrueSelected>"
                "<buttonMarkIfFalseSelected>0</buttonMarkIfFalseSelected><buttonMarkIfNoTFSelection>0"
                "</buttonMarkIfNoTFSelection><ButtonSound1>0</ButtonSound1><ButtonSound2>0</ButtonSound2><ButtonSound3>0"
                "</ButtonSound3><ButtonSound1Rel>0</ButtonSound1Rel><ButtonSound2Rel>0</ButtonSound2Rel>"
                "<ButtonSound3Rel>0</ButtonSound3Rel><id>" + objectId("Button", q, i) + "</id><ButtonName>Button " +
                n(i + 1) + "</ButtonName></mvButton>\r\n";
    }
    // Drag item i targets answer field i by its id; both kinds count k, so every target exists in
    // the same question.
    for (int i = 0; i < k; ++i)
        text += "<mvDrag><dragDownFilePathRel>0</dragDownFilePathRel> <dragOverFilePathRel>0</dragOverFilePathRel> "
                "<dragFilePathRel>0</dragFilePathRel> <DragLayer>6</DragLayer><DragLeft>450</DragLeft><DragTop>" +
                n(300 + i) + "</DragTop><DragHeight>25</DragHeight><DragWidth>100</DragWidth><dragFilePathAbs>0"
                "</dragFilePathAbs><dragOverFilePathAbs>0</dragOverFilePathAbs><dragDownFilePathAbs>0"
                "</dragDownFilePathAbs><DragMarkIfNotSelected>0</DragMarkIfNotSelected><DragResultsText>-empty45646-"
                "</DragResultsText><targets>" + objectId("Field", q, i) + ",1;</targets><dragCanIntersect>0"
                "</dragCanIntersect><DragLockPosition>0</DragLockPosition><id>" + objectId("Drag", q, i) +
                "</id><DragName>Drag item " + n(i + 1) + "</DragName></mvDrag>\r\n";
    // The closing tag follows a space, as in the question files the editor benchmark writes.
    return text + " </mvQuestion>";
}

struct ObjectFixture {
    std::string questionList;
    std::string out;
};

// Cached by object count: the first call for a count writes its pictures and 30 question files
// under objects<count>, later calls return the stored entry; references into a std::map stay valid
// as other counts are added.
const ObjectFixture& objectFixture(int objects) {
    static std::map<int, ObjectFixture> made;
    if (auto known = made.find(objects); known != made.end()) return known->second;
    const fs::path folder = folders().root / ("objects" + std::to_string(objects));
    fs::create_directories(folder / "media");
    ObjectFixture f;
    f.out = (folder / "out").string() + "/";
    // A seed of its own, so the object tests' files start from the same generator state in every
    // run.
    std::mt19937_64 random(7);
    const std::string media = (folder / "media").string() + "/";
    for (int p = 0; p < objectPictureFiles; ++p) writeBytes(folder / "media" / ("pic" + std::to_string(p) + ".gif"), 2000, random);
    const std::string buttons = folders().program + "Buttons/";
    for (int q = 0; q < questionCount; ++q) {
        const std::string question = (folder / ("q" + std::to_string(q) + ".mvq")).string();
        writeKindFile(question, objectQuestion(countsFor(objects), q, media, buttons));
        f.questionList += "<qFile>" + question + "</qFile>";
    }
    // Stores the fixture and returns a reference to the stored copy, not to the moved-from local.
    return made.emplace(objects, std::move(f)).first->second;
}

// Gathers the test from its question files and writes the whole web test.
void BM_WebTestOfObjects(benchmark::State& state) {
    // The count comes from the Arg values registered below, 60 or 385.
    const int objects = static_cast<int>(state.range(0));
    // A count that countsFor cannot give stops the run: Arg(100) would get the counts for 60
    // objects and abort here.
    if (countsFor(objects).total() != objects) std::abort();
    const ObjectFixture& f = objectFixture(objects);
    for (auto _ : state) {
        // Output clearing is untimed, as in clearOutput; gathering and writing below are timed.
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(f.out, ec);
        fs::create_directories(f.out);
        state.ResumeTiming();
        ExportState gatheredState;
        GatherRequest gather;
        gather.questionList = f.questionList;
        gather.programFolder = folders().program;
        if (collectTestFiles(gatheredState, gather, nullptr) != "0") state.SkipWithError("gathering failed");
        WebBuildRequest request;
        request.startPagePath = f.out + "test.htm";
        request.testName = "Bench";
        // ShowFeedback and allowMarking are set to 1 in the list markup.
        request.listMarkup = "<ShowFeedback>1</ShowFeedback><allowMarking>1</allowMarking>";
        request.programFolder = folders().program;
        std::mt19937 random(1);
        if (!buildWebTest(gatheredState, request, nullptr, writeWebTestPages, random).ok)
            state.SkipWithError("web build failed");
    }
}

}  // namespace

BENCHMARK(BM_CopyMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BuildBank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BuildWebFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Arg adds the count to the benchmark's name, as in BM_WebTestOfObjects/60/..., which printRatios
// matches by prefix.
BENCHMARK(BM_WebTestOfObjects)->Arg(60)->Arg(385)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

namespace {

// Each build's time as a multiple of the copy's, and the test of 385 objects
// a question as a multiple of the one of 60.
class WebRatioReporter : public KeepingReporter {
protected:
    void printRatios() const override {
        // The prefixes end in "/", so "/60/" matches only the run of 60 and never a name with a
        // larger number beginning with 60.
        const double copy = measureStartingWith("BM_CopyMedia"), small = measureStartingWith("BM_WebTestOfObjects/60/"),
                     full = measureStartingWith("BM_WebTestOfObjects/385/");
        for (const auto& [name, time] : kept) {
            // The object tests have no copy to compare with and are left out here; if the copy's
            // time is missing or zero, no build line is printed.
            if (name.rfind("BM_WebTestOfObjects", 0) == 0 || copy <= 0) continue;
            std::printf("%-40s %9.1f ms  %6.2f times the copy\n", name.c_str(), time, time / copy);
        }
        // Printed only when both object tests ran; the ratio compares the test of 385 objects a
        // question with the one of 60.
        if (small > 0 && full > 0)
            std::printf("%-40s %9.1f ms  %6.2f times 30 x 60 objects (%.1f ms)\n", "web test, 30 x 385 objects", full,
                        full / small, small);
    }
};

}  // namespace

// Runs the registered benchmarks and reports through WebRatioReporter, which prints the ratios
// after the runs.
int main(int argc, char** argv) { return runReporting<WebRatioReporter>(argc, argv); }
