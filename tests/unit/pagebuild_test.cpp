// The page writer inside a whole web build: questions written with the
// project's own writer, gathered, the folder prepared, then every page
// written through the build's checked writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <random>

#include "export/gather.h"
#include "export/pageWriter.h"
#include "../support/Patterns.h"
#include "exportfixture.h"
#include "shared/progress.h"

namespace {

namespace fs = std::filesystem;

// Test fixture around one export world. The fields are initialised in the order they are declared,
// so `w` exists before `startPage` and `res` take paths from `w.dir`; moving `w` below them would
// read an unbuilt directory.
struct PageBuildWorld {
    ExportWorld w;
    std::string startPage = w.dir.file("site/My Quiz.htm");
    std::string res = w.dir.file("site/MyQuizres/");

    // The standard program files are added, and the `site` folder is created so that the start
    // page's folder exists before any build writes into it.
    PageBuildWorld() {
        w.addStandardFiles();
        fs::create_directories(w.dir.path / "site");
    }

    // Runs a whole build in two stages. The question and pre-test files are gathered into a fresh
    // ExportState, then buildWebTest writes the pages through writeWebTestPages. If gathering
    // returns any text other than "0", a failure with message number -1 is returned and no page is
    // written.
    BuildResult build(const std::vector<std::string>& questions, const std::vector<std::string>& preTests = {},
                      ProgressReport* progress = nullptr, const std::string& list = "<allowMarking>1</allowMarking>") {
        ExportState state;
        GatherRequest gather;
        // Each path becomes one `<qFile>` element in list order, so an empty vector leaves the
        // list empty.
        for (const std::string& q : questions) gather.questionList += "<qFile>" + q + "</qFile>";
        for (const std::string& q : preTests) gather.preTestList += "<qFile>" + q + "</qFile>";
        gather.programFolder = w.program;
        const std::string gathered = collectTestFiles(state, gather, nullptr);
        if (gathered != "0") return BuildResult::failure(-1, gathered);
        WebBuildRequest request;
        request.startPagePath = startPage;
        // The test name holds an apostrophe and a backslash, and both must survive into the
        // written pages.
        request.testName = "Tom's \\ test";
        request.listMarkup = list;
        request.programFolder = w.program;
        request.copyLabel = "Copying";
        // These are seventeen A texts and nineteen B texts, the same counts the page fixture
        // supplies.
        request.textsA.assign(17, "it's");
        request.textsB.assign(19, "day");
        // A fixed seed of 1 makes every random choice in the build repeat from run to run.
        std::mt19937 random(1);
        return buildWebTest(state, request, progress, writeWebTestPages, random);
    }
};

// Turns each `%XX` into the byte with that hex value and copies every other character as it is. A
// `%` needs two characters after it to be decoded. For example, "Tom%27s%20ding.wav" becomes
// "Tom's ding.wav", and in "a%41" the `%` at index 1 passes the check because 1+2 < 4, giving
// "aA".
std::string percentDecoded(const std::string& url) {
    std::string out;
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            out += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

// Every file a page of the folder links to, as it names it.
std::vector<std::string> linksOf(const std::string& page) {
    // Each of the four alternatives has a single capture group: a src or background attribute, a
    // window.open target, a location assignment, or the value of a movie param.
    return matchedGroups(
        page, R"re((?:src|background)="([^"]*)"|window\.open\('([^']*)'|location = '([^']*)'|name="movie" value="([^"]*)")re");
}

// One question uses a background, a picture with over image and sound, a video and a three-state
// button. A pre-test reuses the picture. Every link on every written page must then resolve to a
// real file.
TEST(PageBuild, EveryLinkOfEveryPageNamesAFileOfTheFolder) {
    PageBuildWorld b;
    // Two different pictures share the file name sun.gif but hold different bytes, so a name clash
    // cannot go unnoticed.
    const std::string sun1 = b.w.media("one/sun.gif", "GIF89a-1"), sun2 = b.w.media("two/sun.gif", "GIF89a-2");
    const std::string ding = b.w.media("sounds/Tom's ding.wav", "RIFF"), clip = b.w.media("v/clip.mp4", "mp4");
    const std::string s1 = b.w.media("program/Buttons/Default/s1.gif", "s1"),
                      s2 = b.w.media("program/Buttons/Default/s2.gif", "s2"),
                      s3 = b.w.media("program/Buttons/Default/s3.gif", "s3");
    const std::string picture = "<mvPicture><id>Picture1</id><PictureLayer>0</PictureLayer><feedback>0</feedback>"
                                "<picFilePathAbs>" + sun1 + "</picFilePathAbs><picFilePathRel></picFilePathRel>"
                                "<picOverFilePathAbs>" + sun2 + "</picOverFilePathAbs><picOverFilePathRel>"
                                "</picOverFilePathRel><picDownFilePathAbs>0</picDownFilePathAbs><picDownFilePathRel>"
                                "</picDownFilePathRel><picAudioAbs>" + ding + "</picAudioAbs><picAudioRel></picAudioRel>"
                                "</mvPicture>";
    const std::string button = "<mvButton><id>Button1</id><buttonType>0</buttonType><s1>" + s1 + "</s1><s1r></s1r><s2>" +
                               s2 + "</s2><s2r></s2r><s3>" + s3 + "</s3><s3r></s3r><ButtonSound1>" + ding +
                               "</ButtonSound1><ButtonSound1Rel></ButtonSound1Rel></mvButton>";
    const std::string video = "<mvVideo><id>Video1</id><feedback>0</feedback><videoFilePathAbs>" + clip +
                              "</videoFilePathAbs><videoFilePathRel></videoFilePathRel></mvVideo>";
    const std::string q0 = b.w.question("q/one.mvq", "<mvBackground><bgFilePathAbs>" + sun2 +
                                                         "</bgFilePathAbs><bgFilePathRel></bgFilePathRel></mvBackground>" +
                                                         picture + video + button);
    const std::string p0 = b.w.question("q/pre.mvq", picture);
    const BuildResult r = b.build({q0}, {p0});
    ASSERT_TRUE(r.ok) << r.messageNumber << " " << r.path;

    int checked = 0;
    // The walk covers the resource folder and its subfolders and reads only `.htm` pages.
    for (const auto& entry : fs::recursive_directory_iterator(b.res)) {
        if (entry.path().extension() != ".htm") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fs::path folder = entry.path().parent_path();
        for (const std::string& link : linksOf(page)) {
            // A link is resolved against the folder of the page that names it, after it is
            // percent-decoded.
            EXPECT_TRUE(fs::is_regular_file(folder / percentDecoded(link)))
                << entry.path().filename() << " links to " << link;
            ++checked;
        }
    }
    // Requiring more than 40 checked links stops the test from passing when the pattern matches
    // nothing.
    EXPECT_GT(checked, 40);
    // The two pictures named sun.gif stay two files.
    std::ifstream question(b.res + "q0.htm", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(question)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find("src=\"sun.gif\""), std::string::npos);
    // The second sun.gif is copied under a `_2` suffix instead of overwriting the first one.
    EXPECT_NE(page.find("src=\"sun_2.gif\""), std::string::npos);
}

// Media files named like a page of the writer's, or holding markup, are
// copied under names of their own: the pages stay pages, each picture shows
// its own bytes, and no name in the folder holds markup.
TEST(PageBuild, MediaNeverTakeAPageOrAMarkupName) {
    PageBuildWorld b;
    // The file name holds `<` and test-list element names.
    const std::string crafted = b.w.media("m/a<testList><TestName>X.gif", "GIF89a-crafted");
    // These names are the same as the question page and its sound page that the writer produces
    // for q0.
    const std::string page = b.w.media("m/q0.htm", "GIF89a-page"), sound = b.w.media("m/q0se1.htm", "RIFF");
    // The path is passed through encodeMarkupValue, so the `<` in the crafted name stays text
    // inside the element instead of opening a new one.
    auto picture = [](const std::string& id, const std::string& path, const std::string& audio) {
        return "<mvPicture><id>" + id + "</id><PictureLayer>0</PictureLayer><feedback>0</feedback><picFilePathAbs>" +
               encodeMarkupValue(path) + "</picFilePathAbs><picFilePathRel></picFilePathRel><picOverFilePathAbs>0" +
               "</picOverFilePathAbs><picDownFilePathAbs>0</picDownFilePathAbs><picAudioAbs>" + audio +
               "</picAudioAbs><picAudioRel></picAudioRel></mvPicture>";
    };
    const std::string q0 = b.w.question(
        "q/one.mvq", picture("Picture1", crafted, sound) + picture("Picture2", page, "0"));
    ASSERT_TRUE(b.build({q0}).ok);

    for (const auto& entry : fs::recursive_directory_iterator(b.res))
        EXPECT_EQ(entry.path().filename().string().find_first_of("<>&"), std::string::npos) << entry.path();
    std::ifstream in(b.res + "q0.htm", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // If q0.htm still contains `</html>`, it is the writer's page and was not replaced by the
    // media file called q0.htm.
    EXPECT_NE(written.find("</html>"), std::string::npos);
    std::map<std::string, std::string> shown;
    for (const std::string& link : linksOf(written)) {
        // Each linked file is read relative to the resource folder and recorded under its link.
        std::ifstream file(fs::path(b.res) / percentDecoded(link), std::ios::binary);
        shown[link] = std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::set<std::string> bytes;
    for (const auto& [link, content] : shown) bytes.insert(content);
    // Both pictures' bytes must appear among the linked files, which shows that neither copy
    // overwrote the other.
    EXPECT_TRUE(bytes.count("GIF89a-crafted"));
    EXPECT_TRUE(bytes.count("GIF89a-page"));
    // The picture's sound page is the writer's own, playing the sound copied beside it.
    std::ifstream soundPage(b.res + "q0se1.htm", std::ios::binary);
    const std::string soundText((std::istreambuf_iterator<char>(soundPage)), std::istreambuf_iterator<char>());
    // The sound page is the writer's own, and the sound it plays was renamed to `q0se1_2.htm`
    // because its own name was already taken.
    EXPECT_NE(soundText.find("<embed src=\"q0se1_2.htm\""), std::string::npos) << soundText;
}

TEST(PageBuild, ProgressOfThePages) {
    PageBuildWorld b;
    const std::string q0 = b.w.question("q/one.mvq", ""), q1 = b.w.question("q/two.mvq", "");
    const std::string p0 = b.w.question("q/pre.mvq", "");
    RecordingProgress progress;
    progress.begin("Build", 100);
    ASSERT_TRUE(b.build({q0, q1}, {p0}, &progress).ok);
    // These are the last seven progress events of the build.
    std::vector<std::string> pages(progress.events.end() - 7, progress.events.end());
    // Three pages, the five tries of both phases, 90 after the pages, 95
    // before the control page.
    EXPECT_EQ(pages, (std::vector<std::string>{"step 42", "step 44", "step 46", "step 50", "step 90", "step 95", "end"}));
}

// A first build succeeds. Then q0.htm is replaced by a folder that has something inside it, and
// control.htm is deleted.
TEST(PageBuild, TheFirstFailedWriteStopsTheBuildAndNamesItsFile) {
    PageBuildWorld b;
    const std::string q0 = b.w.question("q/one.mvq", "");
    ASSERT_TRUE(b.build({q0}).ok);
    // A folder stands where the question page goes: it cannot be replaced.
    fs::remove(b.res + "q0.htm");
    fs::create_directories(b.res + "q0.htm/keep");
    fs::remove(b.res + "control.htm");
    const BuildResult r = b.build({q0});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageNumber, exportMessages::writeFailed);
    EXPECT_EQ(fs::path(r.path).filename(), "q0.htm");
    // The control page is written after the question pages, so a failed q0.htm means control.htm
    // is never recreated.
    EXPECT_FALSE(fs::exists(b.res + "control.htm"));
}

// A list with only a pre-test question is refused with noTestQuestion before any pre-test page is
// written.
TEST(PageBuild, AListWithoutTestQuestionsIsRefused) {
    PageBuildWorld b;
    const std::string p0 = b.w.question("q/pre.mvq", "");
    const BuildResult r = b.build({}, {p0});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageNumber, pageMessages::noTestQuestion);
    EXPECT_FALSE(fs::exists(b.res + "p0.htm"));
}

}  // namespace
