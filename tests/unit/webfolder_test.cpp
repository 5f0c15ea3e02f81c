/*
 * Tests the web export: the name and place of the resource folder, the fixed blank and frame
 * pages, the start page's size checks and escaping, and the naming of media files copied into the
 * folder. The whole-build tests run through WebBuild. It first gathers the question files with
 * collectTestFiles, then calls buildWebTest with a page writer that records what it was handed and
 * writes control.htm. Rebuild tests check what is removed, kept or refused. The failure cases
 * compare filesUnder snapshots taken before and after, so a failed rebuild must leave every file,
 * folder and link as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "export/escaping.h"
#include "export/gather.h"
#include "export/webFolder.h"
#include "../support/FileSizeLimit.h"
#include "exportfixture.h"
#include "privileges.h"
#include "shared/progress.h"

namespace fs = std::filesystem;

namespace {

// Start-page texts for every build here. "Test:" becomes the title prefix, and the two lines after
// the caption are joined into one alert.
StartPageTexts sampleTexts() { return {"Test:", "Start the test", "Line one", "Line two", "Screen too small", "Opened from the disk"}; }

// The name is the start page's stem with spaces dropped and "res" added. The path sits beside the
// start page, with backslashes turned into forward slashes and a trailing "/".
TEST(WebFolder, TheResourceFolderIsNamedFromTheStartPage) {
    const struct {
        const char* startPage;
        const char* name;
        const char* path;
    } cases[] = {
        {"/t/My Quiz.htm", "MyQuizres", "/t/MyQuizres/"},
        {"C:\\Tests\\My Quiz.htm", "MyQuizres", "C:/Tests/MyQuizres/"},
        {"/t/maths.htm", "mathsres", "/t/mathsres/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resourceFolderName(c.startPage), c.name) << c.startPage;
        EXPECT_EQ(resourceFolderPath(c.startPage), c.path) << c.startPage;
    }
}

// Compared byte for byte. The frame page has CRLF lines and escapes < and > in the title but
// leaves the apostrophe. Its two frames load blank.htm and control.htm.
TEST(WebFolder, BlankAndFramePagesAreWrittenExactly) {
    EXPECT_EQ(blankPageHtml(), "<html> <head></head> <body bgcolor=\"#ffffff\"></body> </html>");
    EXPECT_EQ(framePageHtml("Tom's <test>"),
              "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n"
              "<title>Tom's &lt;test&gt;</title>\r\n</head>\r\n<frameset rows=\"*,30\">\r\n"
              "<frame name=\"question\" src=\"blank.htm\" noresize scrolling=\"no\">\r\n"
              "<frame name=\"control\" src=\"control.htm\" noresize scrolling=\"no\">\r\n<noframes>\r\n"
              "<p>This browser is incapable of displaying questions. Try Internet Explorer version 5 or above.</p>\r\n"
              "</noframes>\r\n</frameset>\r\n</html>\r\n");
}

// Sizes 0, 1 and 2 pick 640×480, 800×600 and 1024×768; any other value, such as 7, falls back to
// 640×480. Each window is 37 pixels shorter than its screen: 480 gives 443.
TEST(WebFolder, TheStartPageAsksForTheScreenAndWindowOfItsSize) {
    const struct {
        int windowSize;
        const char* screen;
        const char* window;
    } cases[] = {
        {0, "(screen.width < 640) || (screen.height < 480)", "width=640,height=443"},
        {1, "(screen.width < 800) || (screen.height < 600)", "width=800,height=563"},
        {2, "(screen.width < 1024) || (screen.height < 768)", "width=1024,height=731"},
        {7, "(screen.width < 640) || (screen.height < 480)", "width=640,height=443"},
    };
    for (const auto& c : cases) {
        const std::string page = startPageHtml("Maths", "/t/My Quiz.htm", sampleTexts(), c.windowSize);
        EXPECT_NE(page.find(c.screen), std::string::npos) << c.windowSize;
        EXPECT_NE(page.find("window.open('MyQuizres/frame.htm', 'Test', "
                            "'menubar=no,scrollbars=no,status=no,resizable=no," +
                            std::string(c.window) + "');"),
                  std::string::npos)
            << page;
    }
    const std::string page = startPageHtml("Maths", "/t/My Quiz.htm", sampleTexts(), 0);
    EXPECT_NE(page.find("<title>Test: Maths</title>"), std::string::npos);
    EXPECT_NE(page.find("charset=ISO-8859-1"), std::string::npos);
    EXPECT_NE(page.find("document.oncontextmenu=new Function(\"return false\");"), std::string::npos);
    // The two lines stand in one script string, joined by a JavaScript "\r" escape.
    EXPECT_NE(page.find("alert('Line one\\rLine two');"), std::string::npos);
    EXPECT_NE(page.find("<input type=\"button\" name=\"ClickHere\" value=\"Start the test\" onclick=\"startTest()\">"),
              std::string::npos);
    // Any browser with what the pages use runs the test: no test of its maker.
    EXPECT_EQ(page.find("Microsoft"), std::string::npos);
    EXPECT_EQ(page.find("document.all"), std::string::npos);
}

// Each text is escaped for where it stands: jsString inside an alert, htmlText in the title and
// htmlAttribute in the button's value. Because neither the raw "<b>" nor "Can't" appears anywhere,
// the apostrophe is escaped inside script strings too.
TEST(WebFolder, NamesAndTextsAreEscapedForWhereTheyStand) {
    StartPageTexts texts = sampleTexts();
    texts.screenTooSmall = "Can't fit</script>";
    texts.buttonCaption = "Say \"go\"";
    texts.openedFromDisk = "Don't open it from the disk";
    const std::string page = startPageHtml("Tom's <b> \\ test", "/t/Tom's Quiz.htm", texts, 0);
    EXPECT_NE(page.find("alert('" + jsString(texts.openedFromDisk) + "');"), std::string::npos);
    EXPECT_NE(page.find("<title>Test: " + htmlText("Tom's <b> \\ test") + "</title>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("alert('" + jsString(texts.screenTooSmall) + "');"), std::string::npos);
    EXPECT_EQ(page.find("Can't"), std::string::npos);
    EXPECT_NE(page.find("value=\"" + htmlAttribute("Say \"go\"") + "\""), std::string::npos);
    // The folder's name stands in a script string as a URL.
    EXPECT_NE(page.find("window.open('" + urlPath("Tom'sQuizres") + "/frame.htm'"), std::string::npos);
    // The folder name appears only in its URL form, never raw.
    EXPECT_EQ(page.find("Tom'sQuizres"), std::string::npos);
}

// Only a path under a folder named exactly Buttons keeps its subfolder below Buttons. "..", "."
// and doubled slashes are settled first, so the result can't climb out of the folder. "MyButtons"
// is not Buttons, so it flattens to the bare file name.
TEST(MediaNames, TheFolderRuleNeverLeavesTheFolder) {
    const struct {
        const char* found;
        const char* name;
    } cases[] = {
        {"/pics/sun.gif", "sun.gif"},
        {"C:\\Pics\\sun.gif", "sun.gif"},
        {"/prog/Buttons/Square/s1.gif", "Square/s1.gif"},
        {"C:\\prog\\Buttons\\Square\\s1.gif", "Square/s1.gif"},
        {"/prog/Buttons/../../etc/x.gif", "x.gif"},
        {"/prog/Buttons/./x.gif", "x.gif"},
        {"/prog/Buttons//x.gif", "x.gif"},
        {"/prog/MyButtons/x.gif", "x.gif"},
    };
    for (const auto& c : cases) EXPECT_EQ(mediaNameByRule(c.found), c.name) << c.found;
}

// reserve keeps "frame.htm" free for the writer's own page. A second file of the same name gets
// "_2", and a name that clashes only in case takes the next number, "_3". The same path asked
// again gets its first name back. lookup treats backslashes as slashes, and a path never assigned
// gives "".
TEST(MediaNames, TwoFilesOfOneNameStayTwoFiles) {
    MediaNameMap map;
    map.reserve("frame.htm");
    EXPECT_EQ(map.assign("/a/sun.gif"), "sun.gif");
    EXPECT_EQ(map.assign("/b/sun.gif"), "sun_2.gif");
    EXPECT_EQ(map.assign("/c/SUN.gif"), "SUN_3.gif");
    EXPECT_EQ(map.assign("/a/sun.gif"), "sun.gif");
    EXPECT_EQ(map.assign("/d/frame.htm"), "frame_2.htm");
    EXPECT_EQ(map.lookup("\\b\\sun.gif"), "sun_2.gif");
    EXPECT_EQ(map.lookup("/e/sun.gif"), "");
}

// <, > and & each become "_". Names shaped like the writer's pages (q or P with digits, and the
// long q…s, q…fb and p…se forms) get a suffix even without a clash, while names that only look
// alike keep theirs. The second q0.htm, under Buttons, gets "_3" because "_2" is already taken.
TEST(MediaNames, NoNameHoldsMarkupOrTakesAPageOfTheWriter) {
    const struct {
        const char* found;
        const char* name;
    } cases[] = {
        {"/m/a<testList><TestName>X.gif", "a_testList__TestName_X.gif"},
        {"/m/Tom & Jerry.gif", "Tom _ Jerry.gif"},
        {"/prog/Buttons/B<&>/s1.gif", "B___/s1.gif"},
        {"/m/q0.htm", "q0_2.htm"},
        {"/m/P12.HTM", "P12_2.HTM"},
        {"/m/q3s20021203101010121212L.htm", "q3s20021203101010121212L_2.htm"},
        {"/m/q0fb20021203101010444444.htm", "q0fb20021203101010444444_2.htm"},
        {"/m/p0se20021203101010111111.htm", "p0se20021203101010111111_2.htm"},
        // Names no page of the writer's can have.
        {"/m/question.htm", "question.htm"},
        {"/m/q1.gif", "q1.gif"},
        {"/m/q_1.htm", "q_1.htm"},
        {"/m/p.htm", "p.htm"},
        {"/m/Buttons/q0.htm", "q0_3.htm"},
    };
    MediaNameMap map;
    for (const auto& c : cases) EXPECT_EQ(map.assign(c.found), c.name) << c.found;
    // A name that held markup is still told apart from a file really named so.
    EXPECT_EQ(map.assign("/n/a_testList__TestName_X.gif"), "a_testList__TestName_X_2.gif");
}

// In the bank scheme the name is the whole path: backslashes are dropped, slashes stay, names
// differing only in case are not renumbered, and q0.htm gets no suffix. Markup is still replaced,
// and a real file whose path equals a replaced name is numbered.
TEST(MediaNames, ABankListsAPathWithoutBackslashesUnlessItHoldsMarkup) {
    MediaNameMap map(MediaNameMap::Scheme::bank);
    EXPECT_EQ(map.assign("C:\\Media\\a.gif"), "C:Mediaa.gif");
    EXPECT_EQ(map.assign("/m/q0.htm"), "/m/q0.htm");
    EXPECT_EQ(map.assign("/m/Sun.gif"), "/m/Sun.gif");
    EXPECT_EQ(map.assign("/m/sun.gif"), "/m/sun.gif");
    EXPECT_EQ(map.assign("/m/a<testList>X.gif"), "/m/a_testList_X.gif");
    EXPECT_EQ(map.assign("/m/a_testList_X.gif"), "/m/a_testList_X_2.gif");
    EXPECT_EQ(map.lookup("/m/a<testList>X.gif"), "/m/a_testList_X.gif");
}

// A built web test in a temporary folder, with a page writer that records
// what it was given and writes control.htm.
struct WebBuild {
    // Supplies the temporary folder, the program folder and helpers that write media and question
    // files.
    ExportWorld w;
    std::string startPage = w.dir.file("site/My Quiz.htm");
    // The resource folder that resourceFolderName gives for this start page.
    std::string res = w.dir.file("site/MyQuizres/");
    // What the page writer was handed on the last build: the test name, the list markup and the
    // sizes of the two text lists.
    std::vector<std::string> pagesSeen;
    // Grows over every build of this WebBuild, since it is never cleared.
    std::string mediaSeen;
    std::string testName = "Tom's test";
    // Pages written after control.htm, when given.
    std::function<BuildResult(CheckedWriter&)> morePages;

    // The standard files must be in the program folder, and "site" must exist before the start
    // page can be written into it.
    WebBuild() {
        w.addStandardFiles();
        fs::create_directories(w.dir.path / "site");
    }
    // A gather that doesn't return "0" becomes failure(-1, its text), which keeps it apart from
    // build failures. A failing pageResult makes the writer stop before control.htm.
    BuildResult build(const std::vector<std::string>& questions, const std::string& style = "",
                      BuildResult pageResult = BuildResult::success()) {
        std::string list;
        for (const std::string& q : questions) list += "<qFile>" + q + "</qFile>";
        ExportState state;
        GatherRequest gather;
        gather.questionList = list;
        gather.programFolder = w.program;
        const std::string gathered = collectTestFiles(state, gather, nullptr);
        if (gathered != "0") return BuildResult::failure(-1, gathered);
        WebBuildRequest request;
        request.startPagePath = startPage;
        request.testName = testName;
        request.listMarkup = "<allowMarking>1</allowMarking>";
        request.programFolder = w.program;
        request.styleFolder = style;
        request.copyLabel = "Copying";
        request.startTexts = sampleTexts();
        // Sizes 17 and 19 let the writer's counts be checked.
        request.textsA.assign(17, "a");
        request.textsB.assign(19, "b");
        // A fixed seed makes every build repeatable.
        std::mt19937 random(1);
        RecordingProgress progress;
        return buildWebTest(state, request, &progress, [&](const WebPageContext& page) {
            pagesSeen = {page.testName, page.listMarkup, std::to_string(page.textsA.size()),
                         std::to_string(page.textsB.size())};
            // Media names are looked up for each found file in gathering order and joined with
            // ";".
            for (const std::string& found : page.state.foundFiles) mediaSeen += page.media.lookup(found) + ";";
            if (!pageResult.ok) return pageResult;
            const BuildResult control = page.writer.writeFile("control.htm", "<html></html>");
            // morePages runs only once control.htm has been written successfully.
            return control.ok && morePages ? morePages(page.writer) : control;
        }, random);
    }
    std::string read(const std::string& relative) const { return TestDir::read(res + relative); }
};

// Square's owl.gif overrides the standard one. Help2.gif is removed from the program folder and so
// is missing from the result. Standard files copied from the program folder hold their own name as
// bytes, as with Mark0.gif. tick.gif and cross.gif are found before any question picture, so they
// lead mediaSeen.
TEST(WebBuildTest, TheFolderHoldsTheStandardFilesTheMediaAndThePages) {
    WebBuild b;
    b.w.dir.write("program/Buttons/Square/owl.gif", "square owl");
    fs::remove(b.w.dir.path / "program/Buttons/Help2.gif");
    const std::string sun1 = b.w.media("one/sun.gif", "first sun");
    const std::string sun2 = b.w.media("two/sun.gif", "second sun");
    const std::string styled = b.w.media("program/Buttons/Square/s1.gif", "square s1");
    const std::string q1 = b.w.question("q1.mvq", ExportWorld::picture(sun1) + ExportWorld::picture(styled));
    const std::string q2 = b.w.question("q2.mvq", ExportWorld::picture(sun2));
    const BuildResult r = b.build({q1, q2}, "Square");
    ASSERT_TRUE(r.ok) << r.messageNumber << " " << r.path;
    // The style's file wins; a file missing everywhere is left out.
    EXPECT_EQ(b.read("Buttons/owl.gif"), "square owl");
    EXPECT_EQ(b.read("Buttons/Mark0.gif"), "Mark0.gif");
    EXPECT_FALSE(fs::exists(b.res + "Buttons/Help2.gif"));
    // Two suns from two folders are two files; a style picture keeps its folder.
    EXPECT_EQ(b.read("sun.gif"), "first sun");
    EXPECT_EQ(b.read("sun_2.gif"), "second sun");
    EXPECT_EQ(b.read("Square/s1.gif"), "square s1");
    EXPECT_EQ(b.mediaSeen, "tick.gif;cross.gif;sun.gif;Square/s1.gif;sun_2.gif;");
    EXPECT_EQ(b.pagesSeen, (std::vector<std::string>{"Tom's test", "<allowMarking>1</allowMarking>", "17", "19"}));
    EXPECT_EQ(b.read("blank.htm"), blankPageHtml());
    EXPECT_EQ(b.read("frame.htm"), framePageHtml("Tom's test"));
}

// The start page must link to files that really exist under the resource folder, and the frame
// page's sources must exist in it.
TEST(WebBuildTest, EveryLinkOfTheStartAndFramePagesResolvesAsWritten) {
    WebBuild b;
    const std::string q = b.w.question("q.mvq", "<t>x</t>");
    ASSERT_TRUE(b.build({q}).ok);
    const std::string start = TestDir::read(b.startPage);
    const std::string site = b.w.dir.file("site/");
    for (const std::string& link : {std::string("MyQuizres/frame.htm"), std::string("MyQuizres/Buttons/owl.gif")})
        EXPECT_NE(start.find(link), std::string::npos) << link;
    EXPECT_TRUE(fs::is_regular_file(site + "MyQuizres/frame.htm"));
    EXPECT_TRUE(fs::is_regular_file(site + "MyQuizres/Buttons/owl.gif"));
    for (const char* page : {"blank.htm", "control.htm"}) {
        EXPECT_NE(b.read("frame.htm").find(std::string("src=\"") + page + "\""), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(b.res + page)) << page;
    }
}

// The first build copies sun, moon and a Square picture; the rebuild uses only the sun. Moon and
// the Square folder go, the author's notes.txt stays, and the shorter new sun fully replaces the
// longer one.
TEST(WebBuildTest, ARebuildRemovesWhatItNoLongerWritesAndKeepsTheAuthorsFiles) {
    WebBuild b;
    const std::string sun = b.w.media("pics/sun.gif", "a long first version of the sun");
    const std::string moon = b.w.media("pics/moon.gif", "moon");
    const std::string style = b.w.media("program/Buttons/Square/s1.gif", "square s1");
    ASSERT_TRUE(b.build({b.w.question("q.mvq", ExportWorld::picture(sun) + ExportWorld::picture(moon) +
                                                    ExportWorld::picture(style))})
                    .ok);
    b.w.dir.write("site/MyQuizres/notes.txt", "the author's notes");
    b.w.media("pics/sun.gif", "short sun");
    ASSERT_TRUE(b.build({b.w.question("q.mvq", ExportWorld::picture(sun))}).ok);
    EXPECT_FALSE(fs::exists(b.res + "moon.gif"));
    EXPECT_FALSE(fs::exists(b.res + "Square"));
    EXPECT_EQ(b.read("notes.txt"), "the author's notes");
    // A copy replaces what was there.
    EXPECT_EQ(b.read("sun.gif"), "short sun");
    EXPECT_EQ(b.read("Buttons/tick.gif"), "tick.gif");
}

// A resource folder that already holds files the build never wrote is refused with foreignFolder,
// naming the folder. No start page is written and all four entries stay.
TEST(WebBuildTest, AFolderOfOtherFilesIsRefusedBeforeAnythingIsWritten) {
    WebBuild b;
    b.w.dir.write("site/MyQuizres/holiday.jpg", "someone's photo");
    b.w.dir.write("site/MyQuizres/Buttons/mine.gif", "mine");
    const BuildResult r = b.build({b.w.question("q.mvq", "<t>x</t>")});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageNumber, exportMessages::foreignFolder);
    EXPECT_EQ(r.path, b.res);
    EXPECT_FALSE(fs::exists(b.startPage));
    size_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(b.w.dir.path / "site"); it != fs::recursive_directory_iterator(); ++it)
        ++entries;
    EXPECT_EQ(entries, 4u);  // MyQuizres, its photo, Buttons, mine.gif
}

// The writer's failure and its path come back as the build result. The next successful build still
// removes moon.gif, left by the first build.
TEST(WebBuildTest, AFailedPageStopsTheBuildAndTheNextBuildStillCleansUp) {
    WebBuild b;
    const std::string moon = b.w.media("pics/moon.gif", "moon");
    ASSERT_TRUE(b.build({b.w.question("q.mvq", ExportWorld::picture(moon))}).ok);
    const BuildResult failed =
        b.build({b.w.question("q.mvq", "<t>x</t>")}, "", BuildResult::failure(exportMessages::writeFailed, "q0.htm"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.path, "q0.htm");
    ASSERT_TRUE(b.build({b.w.question("q.mvq", "<t>x</t>")}).ok);
    EXPECT_FALSE(fs::exists(b.res + "moon.gif"));
}

// A rebuild that fails, wherever it fails, leaves the earlier web test as it
// was (start page and folder, every file with its bytes) and nothing of its
// own beside it, and names the file it could not put in place.
TEST(WebBuildTest, AFailedRebuildLeavesTheEarlierTestAsItWas) {
    // A writer that writes q0.htm and then q1.htm with the given text, stopping at the first
    // failure.
    const auto twoPages = [](std::string second) {
        return [second](CheckedWriter& writer) {
            if (BuildResult r = writer.writeFile("q0.htm", "the new first page"); !r.ok) return r;
            return writer.writeFile("q1.htm", second);
        };
    };
    // 64 KiB is over the 16 KiB limit used below, so writing q1.htm fails.
    const std::string bigPage(64 * 1024, 'p');
    struct Case {
        const char* name;
        bool earlierTest;
        std::function<void(WebBuild&)> leftByTheAuthor;
        std::function<BuildResult(CheckedWriter&)> pages;
        // Applied only around the failing build, through FileSizeLimit.
        rlim_t sizeLimit;  // 0: none
        const char* failedAt;  // in the resource folder
    };
    const Case cases[] = {
        {"past a file-size limit", true, nullptr, twoPages(bigPage), 16 * 1024, "q1.htm"},
        {"a page that fails", true, nullptr,
         [&](CheckedWriter& writer) {
             const BuildResult first = twoPages("page")(writer);
             // Fails after both pages are written, naming q2.htm inside the writer's folder.
             return first.ok ? BuildResult::failure(exportMessages::writeFailed, writer.folder() + "q2.htm") : first;
         },
         0, "q2.htm"},
        // Found only when the new files are put in place: the old ones go back.
        {"a folder of the author's where a new page goes", true,
         [](WebBuild& b) { b.w.dir.write("site/MyQuizres/q2.htm/mine.txt", "the author's"); },
         [&](CheckedWriter& writer) {
             const BuildResult first = twoPages("page")(writer);
             return first.ok ? writer.writeFile("q2.htm", "a third page") : first;
         },
         0, "q2.htm"},
        {"a folder of pictures that leads elsewhere", true,
         [](WebBuild& b) {
             // Buttons becomes a link to a folder outside the site; the build must report
             // Buttons/blank.gif.
             fs::rename(b.res + "Buttons", b.w.dir.file("elsewhere"));
             fs::create_directory_symlink(b.w.dir.file("elsewhere"), b.res + "Buttons");
         },
         twoPages("page"), 0, "Buttons/blank.gif"},
        {"no earlier test, past a file-size limit", false, nullptr, twoPages(bigPage), 16 * 1024, "q1.htm"},
    };
    // Each case starts from a fresh WebBuild and its own temporary folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebBuild b;
        const std::string sun = b.w.media("pics/sun.gif", "the first sun");
        const std::string moon = b.w.media("pics/moon.gif", "moon");
        if (c.earlierTest) {
            // The earlier test has q0.htm and q1.htm, plus the author's notes added after it.
            b.morePages = twoPages("the first second page");
            ASSERT_TRUE(b.build({b.w.question("q.mvq", ExportWorld::picture(sun) + ExportWorld::picture(moon))}).ok);
            b.w.dir.write("site/MyQuizres/notes.txt", "the author's notes");
        }
        if (c.leftByTheAuthor) c.leftByTheAuthor(b);
        // The question changed: another test name, a new sun, no moon.
        b.testName = "Tom's second test";
        b.w.media("pics/sun.gif", "the second sun, longer than the first");
        const std::string question = b.w.question("q.mvq", ExportWorld::picture(sun));
        b.morePages = c.pages;
        // Snapshot of every file's bytes, folder and link under the whole temporary folder, taken
        // after the author's changes and before the failing build.
        const auto before = filesUnder(b.w.dir.path);
        BuildResult r;
        // The limit lasts only as long as this scope, that is, the failing build.
        if (c.sizeLimit) {
            const FileSizeLimit limit(c.sizeLimit);
            r = b.build({question});
        } else {
            r = b.build({question});
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageNumber, exportMessages::writeFailed);
        // The path is the full path in the resource folder.
        EXPECT_EQ(r.path, b.res + c.failedAt);
        EXPECT_EQ(filesUnder(b.w.dir.path), before);
    }
}

// A rebuild that succeeds leaves the start page and its folder beside each
// other and nothing else of its own; the author's files in the folder stay.
TEST(WebBuildTest, ARebuildLeavesOnlyTheTestBesideIt) {
    // mine.txt beside the start page and mine.gif inside Buttons are the author's. The rebuild
    // under a new name must leave only the start page, its folder and mine.txt in "site".
    WebBuild b;
    b.w.dir.write("site/mine.txt", "the author's");
    const std::string q = b.w.question("q.mvq", "<t>x</t>");
    ASSERT_TRUE(b.build({q}).ok);
    b.w.dir.write("site/MyQuizres/Buttons/mine.gif", "the author's picture");
    b.testName = "Another name";
    ASSERT_TRUE(b.build({q}).ok);
    std::set<std::string> beside;
    for (const auto& entry : fs::directory_iterator(b.w.dir.path / "site")) beside.insert(entry.path().filename().string());
    EXPECT_EQ(beside, (std::set<std::string>{"My Quiz.htm", "MyQuizres", "mine.txt"}));
    EXPECT_NE(TestDir::read(b.startPage).find("Another name"), std::string::npos);
    EXPECT_EQ(b.read("frame.htm"), framePageHtml("Another name"));
    EXPECT_EQ(b.read("Buttons/mine.gif"), "the author's picture");
}

// withoutPrivileges returns the lambda's number: 0 for success, 1 for writeFailed naming the
// folder itself, and 2 for any other failure. Only 1 passes.
TEST(WebBuildTest, AFolderTheUserMayNotWriteIsReportedNotPassedOver) {
    WebBuild b;
    const std::string q = b.w.question("q.mvq", "<t>x</t>");
    ExportState state;
    GatherRequest gather;
    gather.questionList = ExportWorld::fileList({q});
    gather.programFolder = b.w.program;
    ASSERT_EQ(collectTestFiles(state, gather, nullptr), "0");
    const int status = withoutPrivileges([&] {
        CheckedWriter writer(b.res);
        MediaNameMap media;
        const BuildResult r = prepareWebFolder(state, writer, media, b.w.program, "", "c", nullptr);
        return r.ok ? 0 : (r.messageNumber == exportMessages::writeFailed && r.path == b.res ? 1 : 2);
    });
    EXPECT_EQ(status, 1);
}

// blank.htm is turned into a link to a file outside. The rebuild must put a real file in its place
// and leave the outside file's bytes alone.
TEST(WebBuildTest, ALinkInTheFolderIsReplacedNotWrittenThrough) {
    WebBuild b;
    const std::string q = b.w.question("q.mvq", "<t>x</t>");
    ASSERT_TRUE(b.build({q}).ok);
    const std::string outside = b.w.media("outside.txt", "keep me");
    fs::remove(b.res + "blank.htm");
    fs::create_symlink(outside, b.res + "blank.htm");
    ASSERT_TRUE(b.build({q}).ok);
    EXPECT_EQ(TestDir::read(outside), "keep me");
    EXPECT_EQ(b.read("blank.htm"), blankPageHtml());
}

}  // namespace

namespace {

// Every name in standardWebFiles must be a regular file under data/Buttons in the source tree.
TEST(WebFolder, TheProgramShipsEveryStandardFile) {
    for (const char* name : standardWebFiles)
        EXPECT_TRUE(fs::is_regular_file(fs::path(MV_SOURCE_DIR) / "data/Buttons" / name)) << name;
}

}  // namespace
