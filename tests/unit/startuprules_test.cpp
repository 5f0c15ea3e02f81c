// The editor's start-up rules: the command line, hand-off entries, the
// question windows of the last run and the screen check.
#include <gtest/gtest.h>

#include "editor/startUpRules.h"
#include "shared/openFilesRecord.h"

namespace {

using Strings = std::vector<std::string>;

TEST(CommandLine, AVerbThenADocumentFewerIsAPlainStart) {
    struct Case {
        Strings arguments;
        bool plain;
        std::string verb, document;
    };
    const Case cases[] = {
        {{}, true, "", ""},
        {{"/q/a.mvq"}, true, "", ""},  // one argument is still a plain start
        {{"openShellCall", "/q/a.mvq"}, false, "openShellCall", "/q/a.mvq"},
        {{"printShellCall", "/q/a.mvq", "extra"}, false, "printShellCall", "/q/a.mvq"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.plain, c.plain) << c.arguments.size();
        EXPECT_EQ(line.verb, c.verb);
        EXPECT_EQ(line.document, c.document);
    }
}

TEST(HandOff, EntriesRoundTripAndMalformedOnesAreRefused) {
    EXPECT_EQ(handOffEntry("openShellCall", "/q/a.mvq"), "<p1>openShellCall</p1><p2>/q/a.mvq</p2>");
    struct Case {
        std::string message;
        bool taken;
    };
    const Case cases[] = {
        {handOffEntry("openShellCall", "/q/a.mvq"), true},
        {handOffEntry("otherVerb1", "/q/ab"), true},  // carried, though it does nothing
        {handOffEntry("shortVerb", "/q/a.mvq"), false},
        {handOffEntry("openShellCall", "a.mv"), false},
        {"", false},
        {"<p1>openShellCall</p1>", false},
    };
    for (const Case& c : cases) {
        HandOffEntry entry;
        EXPECT_EQ(parseHandOffEntry(c.message, entry), c.taken) << c.message;
    }
}

TEST(HandOff, TheVerbAndTheExtensionChooseTheAction) {
    using A = DocumentAction;
    struct Case {
        std::string verb, document;
        A action;
    };
    const Case cases[] = {
        {"openShellCall", "/q/a.mvq", A::openQuestion},  {"openShellCall", "/q/A.MVQ", A::openQuestion},
        {"openShellCall", "/q/a.mvl", A::openList},      {"printShellCall", "/q/a.mvq", A::printQuestion},
        {"printShellCall", "/q/a.MvL", A::printList},    {"openShellCall", "/q/a.txt", A::nothing},
        {"editShellCall", "/q/a.mvq", A::nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(documentAction(c.verb, c.document), c.action) << c.verb << " " << c.document;
}

TEST(LastQuestionFiles, InOrderUpToAShortEntryAndTwentyAtMost) {
    EXPECT_EQ(lastQuestionFiles("<f>/q/A.mvq</f><f>/q/B.mvq</f><f>/q/C.mvq</f><f>ab</f><f>/q/D.mvq</f>"),
              (Strings{"/q/A.mvq", "/q/B.mvq", "/q/C.mvq"}));
    EXPECT_EQ(lastQuestionFiles(""), Strings{});
    std::string many;
    for (int i = 0; i < 25; ++i) many += "<f>/q/" + std::to_string(i) + ".mvq</f>";
    const Strings files = lastQuestionFiles(many);
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(files.back(), "/q/19.mvq");
}

// A path is whatever the file system allows: the records of open documents
// and the hand-off entries give every one back whole, with what follows it.
TEST(StoredPaths, EveryRecordAndEntryGivesAnyPathBackWhole) {
    const std::string paths[] = {
        "/q/plain.mvq",
        "/x/tm</f>mvs",          // a file "f>mvs" in a folder "tm<"
        "/x/tm</p2>mvs",         // the same with the hand-off's element
        "/x/tm</e><e>1</e>.mvs", // a flag of its own
        "/x/R&D/a.mvs",
        "/x/a&lt;b&amp;c&gt;.mvs",  // what a stored value's marks look like
        "/x/<f>a.mvs",
        "/x/a<b>c.mvs",
        "/x/ spaced /a.mvs ",
        "/x/\xa3\xe9.mvs",
    };
    for (const std::string& path : paths) {
        const std::vector<RecordedFile> files =
            readOpenFilesRecord(openFilesRecord(std::vector<OpenFileEntry>{{path, false}, {"/next.mvs", true}}), 20);
        ASSERT_EQ(files.size(), 2u) << path;
        EXPECT_EQ(files[0].path, path);
        EXPECT_EQ(files[0].expandedFlag, "0") << path;
        EXPECT_EQ(files[1].path, "/next.mvs") << path;
        EXPECT_EQ(files[1].expandedFlag, "1") << path;

        // The active window is the first of the windows and comes back last.
        EXPECT_EQ(lastQuestionFiles(lastQuestionFilesRecord(Strings{"/next.mvq", path})), (Strings{path, "/next.mvq"}));

        HandOffEntry entry;
        ASSERT_TRUE(parseHandOffEntry(handOffEntry(openVerb, path), entry)) << path;
        EXPECT_EQ(entry.verb, openVerb);
        EXPECT_EQ(entry.document, path);
    }
}

// Records written before, plain paths as they were, read as they always did.
TEST(StoredPaths, RecordsOfPlainPathsReadAsBefore) {
    struct Case {
        std::string stored;
        Strings paths;
    };
    const Case cases[] = {
        {"<f>/q/a.mvs</f><e>1</e><f>/q/b.mvs</f><e>0</e>", {"/q/a.mvs", "/q/b.mvs"}},
        {"<f>/q/Tom & Jerry.mvs</f><e>1</e>", {"/q/Tom & Jerry.mvs"}},
        {"<f>/q/x < y.mvs</f><e>1</e>", {"/q/x < y.mvs"}},
        {"<f>/q/x>y.mvs</f><e>1</e>", {"/q/x>y.mvs"}},
    };
    for (const Case& c : cases) {
        Strings read;
        for (const RecordedFile& file : readOpenFilesRecord(c.stored, 20)) read.push_back(file.path);
        EXPECT_EQ(read, c.paths) << c.stored;
        // Written again, they are the same bytes.
        std::vector<OpenFileEntry> entries;
        for (const RecordedFile& file : readOpenFilesRecord(c.stored, 20))
            entries.push_back({file.path, file.expandedFlag == "1"});
        EXPECT_EQ(openFilesRecord(entries), c.stored);
    }
    EXPECT_EQ(lastQuestionFilesRecord(Strings{"/q/b.mvq", "/q/a & b.mvq"}), "<f>/q/a & b.mvq</f><f>/q/b.mvq</f>");
}

TEST(ScreenCheck, EightHundredBySixHundredIsEnough) {
    struct Case {
        int width, height;
        bool tooSmall;
    };
    const Case cases[] = {{800, 600, false}, {800, 599, true}, {799, 600, true}, {1920, 1080, false}, {640, 480, true}};
    for (const Case& c : cases) EXPECT_EQ(screenTooSmall(c.width, c.height), c.tooSmall) << c.width << "x" << c.height;
}

}  // namespace
