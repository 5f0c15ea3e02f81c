// The list inspector's two builds over a recording editor: the web test and
// the question bank made from a list, the questions they ask, the unsaved
// question windows, the player hand-off, and failures reported as such.
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <unistd.h>

#include "../support/BlankQuestions.h"
#include "../support/OrganiserFixture.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingPrograms.h"
#include "../support/ScopedEnv.h"
#include "export/bank.h"
#include "organiser/listBuilds.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using platform::Answer;

// Installs a list inspector on OrganiserFixture's recording editor and pins the build clock. It
// records what the desktop is asked to open and which programs are started, so each test can check
// a build's dialogs, files and hand-offs.
class ListBuildsTest : public OrganiserFixture {
protected:
    // Each test gets a fresh inspector and a fixed build time, so the stamps a bank writes are the
    // same on every run.
    void SetUp() override {
        OrganiserFixture::SetUp();
        t = installListInspector(editor);
        setBuildClock([] { return BuildTime{2024, 3, 5, 14, 30, 7, 2}; });
    }
    void TearDown() override {
        // An empty clock function gives later tests the normal clock again.
        setBuildClock({});
        // Zeroes every slot's change count, so no open list counts as changed when the fixture is
        // torn down.
        for (ListSlot& list : t->lists.table) list.changeCount = 0;
    }
    std::string question(const std::string& name) { return writeBlankQuestion(dir, name); }
    // Writes count blank question files into dir and returns their paths in order.
    std::vector<std::string> questions(int count) { return writeBlankQuestions(dir, count); }
    // Opens a saved list file referring to these question files, each in the
    // given categories.
    void openList(const std::string& name, const std::vector<std::string>& files,
                  const std::vector<std::string>& categories = {}) {
        // Each file becomes one <mvQuestionRef> element, carrying the same categories; an empty
        // category list leaves the references as newReference makes them.
        std::string refs;
        for (const std::string& q : files)
            refs += "<mvQuestionRef>" + setReferenceCategories(newReference(q), categories) + "</mvQuestionRef>";
        // The references replace the questionFiles tag of a default list, so every other option
        // keeps its default value.
        const std::string markup = setTag(defaultListMarkup(editor.uiTexts), "questionFiles", refs);
        const std::string path = dir.file(name);
        // The markup gets the <mvTestList> root that the list reader expects.
        writeKindFile(path, "<mvTestList>" + markup + "</mvTestList>");
        t->openListFile(path, "x");
        // The helper expects to open the test's first list, so the new list must land in slot 0.
        ASSERT_EQ(t->lists.current, 0);
    }
    // Texts are stored as Cp1252 bytes, so they are converted before being matched against the
    // recorded dialog strings.
    QString shownText(int n) const { return platform::fromCp1252(text(n)); }
    // Recorded dialogs read "kind: text…". For example, kind "yesno" with n 365 matches any
    // recorded "yesno: " entry that begins with text 365, whatever follows it.
    bool shownStartingWith(const QString& kind, int n) const {
        for (const QString& s : dialogs.shown)
            if (s.startsWith(kind + ": " + shownText(n))) return true;
        return false;
    }
    // Counts the <mvQuestion> entries in the questionFileList tag of the bank's header. Each
    // search restarts one character past the last match, so two entries count as 2.
    int questionsInBank(const std::string& bank) const {
        const BankContents contents = readBankHeader(bank);
        // EXPECT rather than ASSERT, because googletest's ASSERT cannot be used in a function that
        // returns a value. An unreadable header is still reported as a failure.
        EXPECT_TRUE(contents.ok);
        const std::string list = getTag(contents.header, "questionFileList");
        int count = 0;
        for (size_t at = list.find("<mvQuestion>"); at != std::string::npos; at = list.find("<mvQuestion>", at + 1))
            ++count;
        return count;
    }

    // The inspector under test, replaced in SetUp for each test.
    TTest* t = nullptr;
    // Holds the addresses the builds ask the desktop to open, whether a browser start is reported
    // as working (starts), and which file types it claims to handle.
    RecordingDesktopServices desktop;
    // Holds which programs the builds started and the arguments of the last start.
    RecordingPrograms programs;
    TestDir data;
    // Members are built in declaration order, so data's folder exists before MV_DATA_DIR is
    // pointed at it. The variable is restored when the fixture ends.
    ScopedEnv dataFolder{"MV_DATA_DIR", data.folder()};
};

// Both builds run with no file names queued, and only the suggestions shown in the two save
// dialogs are checked. The web test's suggestion drops the space from the list's name ("QuizOne"),
// while the bank's keeps it ("Quiz One"). Both suggestions sit in the last question folder.
TEST_F(ListBuildsTest, SaveDialogsSuggestTheListsNameInTheLastQuestionFolder) {
    openList("Quiz One.mvl", questions(1));
    editor.lastQuestionDir = dir.folder();
    CreateWebPages(*t);
    CreateBank(*t);
    // Only the save dialogs are kept: the web test's comes first and the bank's second, in the
    // order the builds were called.
    const QStringList saves = dialogs.shown.filter("save: ");
    ASSERT_EQ(saves.size(), 2);
    EXPECT_TRUE(saves[0].endsWith(" in " + QString::fromStdString(dir.folder()) + "QuizOne")) << saves[0].toStdString();
    EXPECT_TRUE(saves[1].endsWith(" in " + QString::fromStdString(dir.folder()) + "Quiz One")) << saves[1].toStdString();
}

TEST_F(ListBuildsTest, WebTestTakesTheFirstThirtyAndTheBankAllThirtyFive) {
    openList("Quiz One.mvl", questions(35));
    // File names are taken in the order the dialogs are shown: the first goes to the web test in
    // out/, the second to the bank.
    dialogs.fileNames = {QString::fromStdString(dir.file("out/QuizOne")), QString::fromStdString(dir.file("Quiz One"))};
    // The web test's folder is made beforehand.
    std::filesystem::create_directories(dir.file("out"));
    // This answer is taken by the yes/no question with text 365 checked below.
    dialogs.answers = {Answer::yes};  // open the built test
    CreateWebPages(*t);
    // A message with text 391 appears for the web build. After the bank build, further down, it
    // does not.
    EXPECT_TRUE(shownStartingWith("message", 391));
    EXPECT_TRUE(shownStartingWith("yesno", 365));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("out/QuizOne.htm"))));
    // Pages count from 0.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("out/QuizOneres/q29.htm"))));
    // q29 is the thirtieth page. q30 would be a thirty-first, so it must not exist even though the
    // list holds 35 questions.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("out/QuizOneres/q30.htm"))));
    // Opened from the editor's own server on this computer, not from the disk.
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl opened(desktop.opened[0]);
    // Only the scheme, host and path are fixed. The port changes from run to run, as the next test
    // shows.
    EXPECT_EQ(opened.scheme(), "http");
    EXPECT_EQ(opened.host(), "127.0.0.1");
    EXPECT_EQ(opened.path(), "/QuizOne.htm");

    // Cleared so that only the bank build's own dialogs are checked.
    dialogs.shown.clear();
    CreateBank(*t);
    EXPECT_FALSE(shownStartingWith("message", 391));
    // The bank takes every question the list holds.
    EXPECT_EQ(questionsInBank(dir.file("Quiz One.mvb")), 35);
    // No player anywhere: said after the bank was written.
    EXPECT_TRUE(shownStartingWith("message", 370));
}

// The test's address changes with each run of the editor: it is shown with
// the question, and again when no browser starts, so that the author can
// open it by hand.
TEST_F(ListBuildsTest, TheBuiltTestsAddressIsShownAndABrowserThatDoesNotStartIsReported) {
    // answer is the reply to the open-now question; browserStarts is what the desktop reports for
    // the open; reported is whether a warning is expected.
    struct Case {
        Answer answer;
        bool browserStarts;
        bool reported;
    };
    openList("Quiz One.mvl", questions(1));
    int run = 0;
    // The three cases are: Yes with a browser that starts, Yes with one that fails (the only case
    // warned about), and No.
    for (const Case& c : {Case{Answer::yes, true, false}, Case{Answer::yes, false, true}, Case{Answer::no, true, false}}) {
        desktop.opened.clear();
        desktop.starts = c.browserStarts;
        dialogs.shown.clear();
        // Each run writes into its own folder (run1, run2, run3), so no run builds over an earlier
        // run's output.
        const std::string folder = dir.file("run" + std::to_string(++run));
        std::filesystem::create_directories(folder);
        dialogs.fileNames = {QString::fromStdString(folder + "/QuizOne")};
        dialogs.answers = {c.answer};  // open it now?
        CreateWebPages(*t);
        const QStringList asked = dialogs.shown.filter("yesno: " + shownText(365));
        // Exactly one open-now question per build. On failure, the whole dialog record is printed.
        ASSERT_EQ(asked.size(), 1) << dialogs.shown.join("\n").toStdString();
        // The address of the page the server gives, as a browser takes it.
        const QStringList words = asked[0].split(QRegularExpression("\\s+"));
        const QStringList addresses = words.filter(QRegularExpression("^http://127\\.0\\.0\\.1:\\d+/QuizOne\\.htm$"));
        ASSERT_EQ(addresses.size(), 1) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(shownText(263))) << asked[0].toStdString();
        // On Yes, the desktop is asked for that same address even when the browser then fails to
        // start. On No, nothing is opened.
        EXPECT_EQ(desktop.opened, c.answer == Answer::yes ? QStringList{addresses[0]} : QStringList{});
        const QStringList warned = dialogs.shown.filter("warning: ");
        if (!c.reported) {
            EXPECT_EQ(warned, QStringList{});
            continue;
        }
        ASSERT_EQ(warned.size(), 1);
        EXPECT_TRUE(warned[0].startsWith("warning: " + shownText(264))) << warned[0].toStdString();
        // The warning starts with text 264 and ends with a line break and the address alone on the
        // last line, where the author can copy it.
        EXPECT_TRUE(warned[0].endsWith("\r\n" + addresses[0])) << warned[0].toStdString();
    }
}

TEST_F(ListBuildsTest, BankBuildLeavesEveryQuestionFileAsItWas) {
    const std::vector<std::string> files = questions(3);
    std::vector<std::string> before;
    // The bytes of every question file are kept so they can be compared after the build.
    for (const std::string& f : files) before.push_back(TestDir::read(f));
    // The second category holds an apostrophe and angle brackets.
    openList("Maths.mvl", files, {"Algebra", "Tom's <b>"});
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    CreateBank(*t);
    // Byte-for-byte: the build must not rewrite any question file, not even to add the list's
    // categories.
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(TestDir::read(files[i]), before[i]) << files[i];
    // The categories went into the bank's questions instead.
    const std::string header = readBankHeader(dir.file("Maths.mvb")).header;
    // Only the plain category is looked for in the header.
    EXPECT_NE(header.find("<cat>Algebra</cat>"), std::string::npos);
}

TEST_F(ListBuildsTest, MissingQuestionIsListedAndNeverCreated) {
    std::vector<std::string> files = questions(3);
    // The middle reference now points at a file that is gone.
    std::filesystem::remove(files[1]);
    openList("Maths.mvl", files);
    const QString bank = QString::fromStdString(dir.file("Maths"));
    // One bank name per CreateBank call below.
    dialogs.fileNames = {bank, bank};
    dialogs.answers = {Answer::no};  // do not build without it
    CreateBank(*t);
    // The yes/no question with text 366 lists the missing files before anything is written.
    ASSERT_TRUE(shownStartingWith("yesno", 366));
    // Named last, with nothing after it.
    EXPECT_TRUE(dialogs.shown.filter("yesno: ").first().endsWith("\r\n\r\n" + QString::fromStdString(files[1])));
    // No leaves no bank behind.
    EXPECT_FALSE(QFileInfo::exists(bank + ".mvb"));
    // Asking about the missing file did not create it.
    EXPECT_FALSE(std::filesystem::exists(files[1]));

    dialogs.answers = {Answer::yes};  // build without it
    CreateBank(*t);
    // Yes builds from the two files that exist.
    EXPECT_EQ(questionsInBank(dir.file("Maths.mvb")), 2);
    // Even a finished build does not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(files[1]));
}

// A list kept outside its questions' folder, opened after that folder was
// renamed: the tree shows every question as missing. Both builds name the
// missing files and, after Yes, refuse for that reason and write nothing. A
// list that really holds only pre-test pages keeps its own reason.
TEST_F(ListBuildsTest, AListWhoseQuestionsWereAllMissingBuildsNothing) {
    // Names for the text numbers of the two refusals and the two missing-files questions.
    constexpr int noQuestionFound = 261, onlyPreTestPages = 259, webFilesMissing = 326, bankFilesMissing = 366;
    struct Case {
        const char* what;
        std::vector<bool> preTest;  // per reference
        bool folderRenamed;
        // refusal is the message both builds should show, except that for pre-test pages alone
        // only the web test refuses.
        int refusal;      // of both builds; the web test's only for pre-test pages alone
        bool bankBuilt;
    };
    // Cases 1 and 2 lose their questions to the rename and must build nothing. In case 3 every
    // file is present, but all are pre-test pages: the web test refuses and the bank is still
    // built.
    const Case cases[] = {
        {"every question missing", {false, false, false}, true, noQuestionFound, false},
        {"a pre-test page and the questions missing", {true, false}, true, noQuestionFound, false},
        {"pre-test pages alone, all there", {true, true}, false, onlyPreTestPages, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder (case1/, case2/, …) with its own Questions folder, so one
        // case's rename leaves the others' files alone.
        const std::string folder = "case" + std::to_string(++n) + "/";
        std::filesystem::create_directories(dir.file(folder + "Questions"));
        std::string refs;
        for (size_t i = 0; i < c.preTest.size(); ++i) {
            const std::string q = question(folder + "Questions/Q" + std::to_string(i + 1) + ".mvq");
            // Each reference gets its pre-test flag, "1" or "0", from the case.
            refs += "<mvQuestionRef>" + setTag(newReference(q), "mvFilePreTest", c.preTest[i] ? "1" : "0") +
                    "</mvQuestionRef>";
        }
        const std::string list = dir.file(folder + "Quiz.mvl");
        writeKindFile(list, "<mvTestList>" + setTag(defaultListMarkup(editor.uiTexts), "questionFiles", refs) +
                                "</mvTestList>");
        // The rename happens after the list is written, so its references still name the old
        // folder.
        if (c.folderRenamed) std::filesystem::rename(dir.file(folder + "Questions"), dir.file(folder + "Moved"));
        t->openListFile(list, "x");
        dialogs.shown.clear();
        // The same base name is given twice: once for the web test, once for the bank.
        dialogs.fileNames = {QString::fromStdString(dir.file(folder + "Quiz")), QString::fromStdString(dir.file(folder + "Quiz"))};
        dialogs.answers = {Answer::yes};  // build without the missing files
        CreateWebPages(*t);
        // The missing-files question comes only when the folder was renamed.
        EXPECT_EQ(shownStartingWith("yesno", webFilesMissing), c.folderRenamed);
        EXPECT_TRUE(shownStartingWith("message", c.refusal));
        // Only one refusal may be shown: a list whose questions went missing must not be reported
        // as holding only pre-test pages, nor the reverse.
        EXPECT_FALSE(shownStartingWith("message", c.refusal == noQuestionFound ? onlyPreTestPages : noQuestionFound));
        EXPECT_FALSE(shownStartingWith("yesno", 365));
        // Neither the web test's page nor its "res" folder is written after a refusal.
        EXPECT_FALSE(std::filesystem::exists(dir.file(folder + "Quiz.htm")));
        EXPECT_FALSE(std::filesystem::exists(dir.file(folder + "Quizres")));

        dialogs.shown.clear();
        dialogs.answers = {Answer::yes};
        CreateBank(*t);
        EXPECT_EQ(shownStartingWith("yesno", bankFilesMissing), c.folderRenamed);
        // The bank refuses with noQuestionFound exactly when it is not built, so in case 3 only
        // the web test refuses.
        EXPECT_EQ(shownStartingWith("message", noQuestionFound), !c.bankBuilt);
        EXPECT_EQ(std::filesystem::exists(dir.file(folder + "Quiz.mvb")), c.bankBuilt);
        // With no bank written, the yes/no question with text 371 is not asked.
        EXPECT_FALSE(shownStartingWith("yesno", 371));
    }
}

TEST_F(ListBuildsTest, NewerQuestionIsNamedAndLeftOutOfBothBuilds) {
    std::vector<std::string> files = questions(2);
    // The second question is overwritten with markup whose version is 2.
    writeKindFile(files[1], "<mvQuestion><qSettings><version>2</version></qSettings></mvQuestion>");
    openList("Maths.mvl", files);
    // One file name per build, both in dir.
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths")), QString::fromStdString(dir.file("Maths"))};
    CreateWebPages(*t);
    CreateBank(*t);
    // Text 327 is the web build's notice and 367 the bank's. Each notice appears once, names the
    // newer file, and ends with a line break and the following text (328 and 368).
    for (int newer : {327, 367}) {
        const QStringList told = dialogs.shown.filter("message: " + shownText(newer));
        ASSERT_EQ(told.size(), 1) << newer;
        EXPECT_TRUE(told[0].contains(QString::fromStdString(files[1])));
        EXPECT_TRUE(told[0].endsWith("\r\n" + shownText(newer + 1)));
    }
    // Both builds went on without it.
    EXPECT_TRUE(shownStartingWith("yesno", 365));
    // The bank holds only the question that is not newer.
    EXPECT_EQ(questionsInBank(dir.file("Maths.mvb")), 1);
}

TEST_F(ListBuildsTest, BankStampsTheListWithoutCountingAChange) {
    openList("Maths.mvl", questions(1));
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    CreateBank(*t);
    const ListSlot& list = t->lists.table[0];
    // The first six fields of the pinned clock, each after the first padded to two digits, are
    // joined without separators.
    EXPECT_EQ(getTag(list.markup, "creationdate"), "20240305143007");
    // Hour 14 of the pinned clock is shown on a 12-hour clock with lower-case "pm".
    EXPECT_NE(getTag(list.markup, "creationDisplayDate").find("2:30 pm, "), std::string::npos);
    // The stamps change the list's markup in memory without raising its change count.
    EXPECT_EQ(list.changeCount, 0);
    // The file gets them with its next save.
    EXPECT_NE(getTag(readKindFile(list.path), "creationdate"), "20240305143007");
}

TEST_F(ListBuildsTest, TheBanksDateNamesItsDayAndMonthInTheProgramsLocale) {
    openList("Maths.mvl", questions(1));
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    // The current default locale is kept so it can be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CreateBank(*t);
    // Put back straight after the build, so later tests run under the earlier default.
    QLocale::setDefault(before);
    // The day and month names follow the French locale, while "pm" and the order of the parts stay
    // as in the pinned format.
    EXPECT_EQ(getTag(t->lists.table[0].markup, "creationDisplayDate"), "2:30 pm, mardi 5 mars, 2024");
}

TEST_F(ListBuildsTest, UnsavedQuestionWindowsYesNoCancel) {
    struct Case {
        Answer answer;
        bool built;
        bool savedAfter;
    };
    // Cancel neither builds nor saves. No builds and leaves both windows unsaved. Yes saves both
    // windows and then builds.
    for (const Case& c : {Case{Answer::cancel, false, false}, Case{Answer::no, true, false}, Case{Answer::yes, true, true}}) {
        const std::vector<std::string> files = questions(2);
        // Each case opens the list again: the end of the loop closes it, so it lands in slot 0
        // each time.
        openList("Maths.mvl", files);
        // The second window opened stands in front, as in the editor.
        RecordingEditor::QuestionWindow* first = editor.openQuestionWindow(files[0]);
        RecordingEditor::QuestionWindow* second = editor.openQuestionWindow(files[1]);
        ASSERT_TRUE(first && second);
        first->changed = true;
        second->changed = true;
        // Any bank from an earlier case is removed, so the existence check reflects this case
        // only.
        std::filesystem::remove(dir.file("Maths.mvb"));
        dialogs.shown.clear();
        dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
        dialogs.answers = {c.answer};
        CreateBank(*t);
        ASSERT_TRUE(shownStartingWith("yesnocancel", 398));
        // The question ends with the two windows' names, each on its own line, Q1 before Q2.
        EXPECT_TRUE(dialogs.shown.filter("yesnocancel: ").first().endsWith("\r\nQ1\r\nQ2"));
        EXPECT_EQ(std::filesystem::exists(dir.file("Maths.mvb")), c.built);
        // savedAfter holds only when neither window is still modified.
        EXPECT_EQ(!first->modified() && !second->modified(), c.savedAfter);
        // The windows are dropped and the change count zeroed so CloseFile closes without asking.
        // The next case then starts with no lists open.
        editor.questionWindows.clear();
        t->lists.table[0].changeCount = 0;
        t->CloseFile();
    }
}

TEST_F(ListBuildsTest, UntitledListIsSavedFirstAndCancellingStopsTheBuild) {
    t->NewFile();
    ASSERT_EQ(t->lists.current, 0);
    // The new list is untitled, so the bank build must save it first.
    CreateBank(*t);
    ASSERT_GE(dialogs.shown.size(), 2);
    // Text 323 comes first, then the save dialog. No file name is queued, so that save is
    // cancelled.
    EXPECT_TRUE(dialogs.shown[0].startsWith("message: " + shownText(323)));
    EXPECT_TRUE(dialogs.shown[1].startsWith("save: "));
    // Exactly two dialogs: once the save is cancelled, the build asks for no output name.
    EXPECT_EQ(dialogs.shown.size(), 2);  // no output dialog after the cancelled save
}

TEST_F(ListBuildsTest, PlayerIsStartedWithTheHandOffInTheUsersDataFolder) {
    TestDir program;
    // The program folder holds the player file MVX and a Buttons folder with two images.
    program.write("MVX", "player");
    program.write("Buttons/tick.gif", "GIF89a-tick");
    program.write("Buttons/cross.gif", "GIF89a-cross");
    // MV_PROGRAM_DIR points at that folder for this test only.
    const ScopedEnv programFolder("MV_PROGRAM_DIR", program.folder());
    openList("Maths.mvl", questions(1));
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    // Yes to the start-the-player question checked below.
    dialogs.answers = {Answer::yes};
    CreateBank(*t);
    ASSERT_TRUE(shownStartingWith("yesno", 371)) << dialogs.shown.join("|").toStdString();
    // The hand-off file MVX.txt goes into the data folder and holds the bank's full path inside
    // <f> tags.
    EXPECT_EQ(readKindFile(data.file("MVX.txt")), "<f>" + dir.file("Maths.mvb") + "</f>");
    EXPECT_EQ(programs.started, QStringList{QString::fromStdString(program.file("MVX"))});
    // The player is started with no arguments, so it finds the bank through the hand-off file
    // alone.
    EXPECT_TRUE(programs.lastArguments.isEmpty());
    // Nothing was written beside the program.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program.path), {}), 2);
}

TEST_F(ListBuildsTest, RegisteredBankTypeOpensTheBankThroughTheDesktop) {
    // The desktop now claims the bank's type, so the player is not needed.
    desktop.handledTypes << bankMimeType;
    openList("Maths.mvl", questions(1));
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    dialogs.answers = {Answer::yes};
    CreateBank(*t);
    ASSERT_EQ(desktop.opened.size(), 1);
    // The desktop gets a local file address whose path is the bank's.
    EXPECT_EQ(QUrl(desktop.opened[0]).toLocalFile().toStdString(), dir.file("Maths.mvb"));
    EXPECT_TRUE(programs.started.isEmpty());
    // Neither the player nor its hand-off file is used.
    EXPECT_FALSE(std::filesystem::exists(data.file("MVX.txt")));
}

TEST_F(ListBuildsTest, FailedBuildsSayWhyAndNeverThatTheySucceeded) {
    openList("Maths.mvl", questions(1));
    // A folder of the web test's name that the editor did not write.
    dir.write("out/Mathsres/mine.txt", "the author's");
    // The owner may read and enter the locked folder but not write to it, so the bank cannot be
    // written there.
    std::filesystem::create_directories(dir.file("locked"));
    std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The web test goes into out/, beside the author's folder; the bank goes into the locked
    // folder.
    dialogs.fileNames = {QString::fromStdString(dir.file("out/Maths")), QString::fromStdString(dir.file("locked/Maths"))};
    // Two Yes answers are queued, in case either build asks.
    dialogs.answers = {Answer::yes, Answer::yes};
    CreateWebPages(*t);
    CreateBank(*t);
    // The web build refuses to use a "res" folder it did not write.
    EXPECT_TRUE(shownStartingWith("message", exportMessages::foreignFolder));
    // The author's file is left as it was.
    EXPECT_EQ(TestDir::read(dir.file("out/Mathsres/mine.txt")), "the author's");
    if (::geteuid() != 0) {  // root writes anywhere
        // The bank build reports the failed write, and neither the player question nor message 370
        // follows it.
        EXPECT_TRUE(shownStartingWith("message", exportMessages::writeFailed));
        EXPECT_FALSE(shownStartingWith("yesno", 371));
        EXPECT_FALSE(shownStartingWith("message", 370));
    }
    // Neither build offers to open anything.
    EXPECT_FALSE(shownStartingWith("yesno", 365));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

}  // namespace
