// The builder's three builds over its window, with the dialogs answered,
// the player, the desktop and the progress window recorded: Preview, Build
// and Create Web Pages, the names they offer, what they ask and tell, where
// they write and what they leave alone.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QRadioButton>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

#include "../support/BuilderFixture.h"
#include "../support/ChooseFromMenu.h"
#include "../support/FailedWebRebuild.h"
#include "../support/FileSizeLimit.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingPrograms.h"
#include "../support/TabKeys.h"
#include "../support/PointerClick.h"
#include "builder/setMarkup.h"
#include "builder/setTexts.h"
#include "export/bank.h"
#include "export/pageWriter.h"
#include "export/webFolder.h"
#include "platform/Player.h"
#include "shared/Mvutils.h"
#include "shared/progress.h"
#include "shared/setFile.h"
#include "sharedui/languageApply.h"
#include "sharedui/progressWindow.h"

namespace fs = std::filesystem;

namespace {

using platform::Answer;

// The builder in a program folder of its own, with the real style Default,
// the standard pictures and the language file; the user's data and cache
// folders are the test's too.
class TesselBuilds : public BuilderInOwnFolder {
protected:
    void SetUp() override {
        const std::string real = platform::programFolder();
        const auto copying = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(real + "TesselTemplates", program.path / "TesselTemplates", copying);
        fs::copy(real + "Buttons", program.path / "Buttons", copying);
        BuilderInOwnFolder::SetUp();
        tessel->setProgressReport(&progress);
        sets().lastDir = dir.folder();
    }
    void TearDown() override {
        // Nothing of the set may be left to ask about.
        for (SetSlot& slot : sets().slots) slot.savedCount = slot.changeCount;
        BuilderInOwnFolder::TearDown();
    }
    // The next row of a table starts as a test does: a new builder, the
    // program folder whole again, the build's folder empty, nothing shown.
    void startAgain() {
        TearDown();
        for (const fs::path& folder : {dir.path, program.path / "TesselTemplates", program.path / "Buttons"}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        dialogs.shown.clear();
        dialogs.answers.clear();
        dialogs.fileNames.clear();
        dialogs.onShow = nullptr;
        progress = RecordingProgress();
        desktop.opened.clear();
        SetUp();
    }

    // Adds a question to the current set, typed as the question page stores
    // each control's value.
    int addQuestion(const std::vector<std::pair<std::string, std::string>>& typed) {
        const int n = sets().newQuestion(*tessel);
        for (const auto& [control, value] : typed) EXPECT_TRUE(sets().questionChange(control, value)) << control;
        return n;
    }
    // The set of one new question (question 1, a choice of two) and one
    // typed-answer question, named Maths.
    void typeSet() {
        sets().testChange("TestName", "Maths");
        sets().currentQuestion = 1;
        sets().questionChange("Title", "Two and two?");
        sets().questionChange("Text1", "Four");
        sets().questionChange("Text2", "Five");
        sets().questionChange("Select0", "");
        addQuestion({{"QuestionType", "7"}, {"Title", "Capital of France?"}, {"a10", "Paris"}});
    }
    void playerBesideTheProgram() { program.write("MVX", "#!/bin/sh\n"); }
    QString chosen(const std::string& relative) const { return QString::fromStdString(dir.file(relative)); }
    bool told(const QString& kind, int n) const {
        for (const QString& s : dialogs.shown)
            if (s.startsWith(kind + ": " + shownText(n))) return true;
        return false;
    }
    QStringList progressWords() const {
        QStringList words;
        for (const std::string& e : progress.events)
            if (e.rfind("step ", 0) != 0) words << QString::fromStdString(e);
        return words;
    }
    std::string progressAfter(const std::string& event) const {
        for (size_t i = 0; i + 1 < progress.events.size(); ++i)
            if (progress.events[i] == event) return progress.events[i + 1];
        return "(none)";
    }
    // The numbered questions of a bank's list.
    int questionsIn(const std::string& list) const {
        int count = 0;
        while (!getTag(list, "questionFile" + std::to_string(count)).empty()) ++count;
        return count;
    }
    std::string previewBank() const { return cache.file("mvTessel/singleq.mvb"); }

    RecordingProgress progress;
    RecordingDesktopServices desktop;
    RecordingPrograms programs;
    TestDir data, cache, elsewhere;
    ScopedEnv dataFolder{"MV_DATA_DIR", data.folder()};
    ScopedEnv cacheFolder{"MV_CACHE_DIR", cache.folder()};
};

TEST_F(TesselBuilds, BuildSavesTheSetWritesTheBankAndReportsEachStep) {
    typeSet();
    dialogs.fileNames = {chosen("Maths bank"), chosen("Maths")};
    tessel->BuildButton->click();

    // A set never saved offers an empty bank name, then asks for its own.
    ASSERT_GE(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0], "save: Save Question Bank As... in " + QString::fromStdString(dir.folder()));
    EXPECT_TRUE(dialogs.shown[1].startsWith("save: Save Tessel File... in ")) << dialogs.shown[1].toStdString();
    EXPECT_FALSE(set(0).modified());
    EXPECT_EQ(set(0).setPath, dir.file("Maths.mvs"));

    EXPECT_EQ(progressWords(), (QStringList{"begin " + shownText(setTexts::bankCaption) + " 100",
                                            "text " + shownText(setTexts::fillingBank),
                                            "text " + shownText(setTexts::creatingBank), "text " + shownText(46),
                                            "text " + shownText(47), "end"}));
    EXPECT_EQ(progressAfter("text " + text(setTexts::creatingBank)), "step 70");

    // No player on this machine: said once the bank is written, which stays.
    EXPECT_EQ(dialogs.shown.size(), 3);
    EXPECT_TRUE(told("message", setTexts::bankWithoutPlayer));
    const BankContents bank = readBankHeader(dir.file("Maths bank.mvb"));
    ASSERT_TRUE(bank.ok);
    EXPECT_EQ(getTag(bank.header, "testList"), set(0).setMarkup);
    EXPECT_EQ(questionsIn(getTag(bank.header, "questionFileList")), 2);
    EXPECT_EQ(questionsIn(getTag(bank.header, "preTestFileList")), 1);
    EXPECT_NE(getTag(bank.header, "preTestFileList").find("<mvString>Maths</mvString>"), std::string::npos);
}

TEST_F(TesselBuilds, TheDialogsOfferTheSetsNameAndTheChosenNameGetsItsExtension) {
    struct Case {
        std::string setPath;
        QString bank, web;
    };
    int run = 0;
    for (const Case& c : {Case{"", "", ""}, Case{dir.file("Quiz One.mvs"), "Quiz One", "QuizOne"}}) {
        set(0).setPath = c.setPath;
        dialogs.shown.clear();
        // A name with another extension: both get their own in its place. A
        // set never saved is asked its name after each, and Cancel builds it
        // as it is.
        const std::string n = std::to_string(++run);
        dialogs.fileNames = {chosen("out" + n + ".txt"), "", chosen("page" + n + ".html"), ""};
        if (!c.setPath.empty()) dialogs.fileNames = {chosen("out" + n + ".txt"), chosen("page" + n + ".html")};
        tessel->BuildButtonClick();
        tessel->CreateWebPagesCall();
        const QStringList bank = dialogs.shown.filter("save: Save Question Bank As... in ");
        const QStringList web = dialogs.shown.filter("save: Save Web Test");
        ASSERT_EQ(bank.size(), 1);
        ASSERT_EQ(web.size(), 1);
        EXPECT_TRUE(bank[0].endsWith(" in " + QString::fromStdString(dir.folder()) + c.bank)) << bank[0].toStdString();
        EXPECT_TRUE(web[0].endsWith(" in " + QString::fromStdString(dir.folder()) + c.web)) << web[0].toStdString();
        EXPECT_TRUE(fs::exists(dir.file("out" + n + ".mvb")));
        EXPECT_TRUE(fs::exists(dir.file("page" + n + ".htm")));
        EXPECT_FALSE(fs::exists(dir.file("out" + n + ".txt")));
    }
}

TEST_F(TesselBuilds, MissingMediaAreListedAndYesBuildsWithoutThemCancelNothing) {
    // The style's buttons take their pictures from the program's Buttons.
    fs::remove(program.file("Buttons/s1.gif"));
    set(0).setPath = dir.file("Quiz.mvs");
    for (const Answer answer : {Answer::cancel, Answer::yes}) {
        SCOPED_TRACE(answer == Answer::yes ? "yes" : "cancel");
        dialogs.shown.clear();
        progress.events.clear();
        dialogs.fileNames = {chosen("Quiz")};
        dialogs.answers = {answer};
        tessel->BuildButtonClick();
        const QStringList asked = dialogs.shown.filter("yesno: ");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith("yesno: " + shownText(setTexts::bankFilesMissing) + "\r\n\r\n"));
        EXPECT_TRUE(asked[0].contains("/Buttons/s1.gif")) << asked[0].toStdString();
        EXPECT_EQ(fs::exists(dir.file("Quiz.mvb")), answer == Answer::yes);
        EXPECT_EQ(progress.events.back(), "end");
    }
}

TEST_F(TesselBuilds, TheBankGoesToThePlayerTheDesktopKnowsOrTheOneBesideTheProgram) {
    struct Case {
        const char* what;
        bool registered, beside;
        Answer answer;
        bool handedOff, started, opened;
    };
    for (const Case& c : {Case{"no player", false, false, Answer::yes, false, false, false},
                          Case{"beside, No", false, true, Answer::no, false, false, false},
                          Case{"beside, Yes", false, true, Answer::yes, true, true, false},
                          Case{"registered", true, true, Answer::yes, false, false, true}}) {
        SCOPED_TRACE(c.what);
        desktop.handledTypes = c.registered ? QStringList{platform::bankMimeType} : QStringList{};
        c.beside ? playerBesideTheProgram() : void(fs::remove(program.file("MVX")));
        fs::remove(data.file("MVX.txt"));
        fs::remove(dir.file("Quiz.mvb"));
        set(0).setPath = dir.file("Quiz.mvs");
        programs.started.clear();
        desktop.opened.clear();
        dialogs.shown.clear();
        dialogs.fileNames = {chosen("Quiz")};
        dialogs.answers = {c.answer};  // open it?
        tessel->BuildButtonClick();
        ASSERT_TRUE(fs::exists(dir.file("Quiz.mvb")));
        EXPECT_EQ(told("message", setTexts::bankWithoutPlayer), !c.beside && !c.registered);
        EXPECT_EQ(told("yesno", setTexts::openBankInPlayer), c.beside || c.registered);
        EXPECT_EQ(fs::exists(data.file("MVX.txt")), c.handedOff);
        if (c.handedOff) {
            EXPECT_EQ(readKindFile(data.file("MVX.txt")), "<f>" + dir.file("Quiz.mvb") + "</f>");
        }
        EXPECT_EQ(programs.started, c.started ? QStringList{QString::fromStdString(program.file("MVX"))} : QStringList{});
        EXPECT_EQ(desktop.opened, c.opened ? QStringList{QUrl::fromLocalFile(chosen("Quiz.mvb")).toString()}
                                           : QStringList{});
    }
}

TEST_F(TesselBuilds, PreviewOpensTheQuestionAloneInThePlayerAtOnce) {
    typeSet();
    // The details page: no question to preview.
    sets().currentQuestion = -1;
    tessel->PreviewQuestion();
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // No player: said, and nothing is made.
    sets().currentQuestion = 2;
    tessel->PreviewQuestion();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shownText(setTexts::noPlayerForPreview)});
    EXPECT_TRUE(filesUnder(cache.path).empty());

    playerBesideTheProgram();
    dialogs.shown.clear();
    const std::string markupBefore = set(0).setMarkup;
    const bool modifiedBefore = set(0).modified();
    tessel->PreviewQuestion();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
    const BankContents bank = readBankHeader(previewBank());
    ASSERT_TRUE(bank.ok);
    EXPECT_EQ(getTag(bank.header, "testList").rfind("<questionPreview>1</questionPreview> <allowCheating>1</allowCheating> "
                                                    "<allowMarking>1</allowMarking> ",
                                                    0),
              0u);
    EXPECT_EQ(questionsIn(getTag(bank.header, "questionFileList")), 1);
    EXPECT_NE(getTag(bank.header, "questionFileList").find("Capital of France?"), std::string::npos);
    EXPECT_EQ(getTag(bank.header, "preTestFileList"), "");
    EXPECT_EQ(set(0).setMarkup, markupBefore);
    EXPECT_EQ(set(0).modified(), modifiedBefore);
    EXPECT_EQ(programs.started, QStringList{QString::fromStdString(program.file("MVX"))});
    EXPECT_EQ(readKindFile(data.file("MVX.txt")), "<f>" + previewBank() + "</f>");
    // A folder of the user's own, which no one else may read.
    EXPECT_EQ(fs::status(cache.path / "mvTessel").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(progress.events.empty());
}

TEST_F(TesselBuilds, PreviewTakesTheOldPreviewAwayAlsoWhenTheTemplatesFail) {
    playerBesideTheProgram();
    fs::create_directories(cache.path / "mvTessel");
    cache.write("mvTessel/singleq.mvb", "old");
    fs::remove(program.file("TesselTemplates/Default/mc4.mvq"));
    sets().currentQuestion = 1;
    tessel->PreviewQuestion();
    EXPECT_EQ(dialogs.shown, (QStringList{"message: " + shownText(setTexts::templateMissing) + " " +
                                              QString::fromStdString(program.file("TesselTemplates/Default/mc4.mvq")),
                                          "message: " + shownText(setTexts::fillingFailed)}));
    EXPECT_FALSE(fs::exists(previewBank()));
    EXPECT_TRUE(programs.started.isEmpty());
}

// The preview's folder was a fixed folder in the shared temporary folder,
// which another user could make first or point elsewhere by a link.
TEST_F(TesselBuilds, APreviewFolderThatIsALinkIsRefused) {
    playerBesideTheProgram();
    TestDir elsewhere;
    fs::create_directory_symlink(elsewhere.path, cache.path / "mvTessel");
    sets().currentQuestion = 1;
    tessel->PreviewQuestion();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shownText(setTexts::previewFolderMissing)});
    EXPECT_TRUE(filesUnder(elsewhere.path).empty());
    EXPECT_TRUE(programs.started.isEmpty());
}

// The preview had no step of its own for a bank that was not written: it
// opened the player on nothing.
TEST_F(TesselBuilds, APreviewBankThatIsNotWrittenIsReportedAndNothingOpens) {
    playerBesideTheProgram();
    fs::create_directories(cache.path / "mvTessel/singleq.mvb/inside");
    sets().currentQuestion = 1;
    tessel->PreviewQuestion();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], "message: " + shownText(setTexts::fileNotWritten) + "\r\n" +
                                    QString::fromStdString(previewBank()));
    EXPECT_TRUE(programs.started.isEmpty());
    EXPECT_FALSE(fs::exists(data.file("MVX.txt")));
}

// The bank was packed through "<chosen>.tmp" beside it, appended to and
// deleted, whoever's file that was.
TEST_F(TesselBuilds, AFileBesideTheBankIsLeftAlone) {
    set(0).setPath = dir.file("Quiz.mvs");
    dir.write("Quiz.tmp", "the author's notes");
    dialogs.fileNames = {chosen("Quiz")};
    tessel->BuildButtonClick();
    ASSERT_TRUE(readBankHeader(dir.file("Quiz.mvb")).ok);
    EXPECT_EQ(TestDir::read(dir.file("Quiz.tmp")), "the author's notes");
}

// The save dialogs asked nothing and the extension was put on afterwards:
// an existing bank or start page was replaced unseen.
TEST_F(TesselBuilds, AnExistingBankOrStartPageIsReplacedOnlyWhenTheAuthorSaysYes) {
    set(0).setPath = dir.file("Quiz.mvs");
    for (const auto& [file, web] : {std::pair{"Quiz.mvb", false}, {"Quiz.htm", true}}) {
        SCOPED_TRACE(file);
        dir.write(file, "keep");
        for (const Answer answer : {Answer::no, Answer::yes}) {
            dialogs.shown.clear();
            progress.events.clear();
            // Chosen with another extension: the file asked about is the one written.
            dialogs.fileNames = {chosen("Quiz.txt")};
            dialogs.answers = {answer, Answer::no};
            web ? tessel->CreateWebPagesCall() : tessel->BuildButtonClick();
            ASSERT_GE(dialogs.shown.size(), 2);
            EXPECT_EQ(dialogs.shown[1], "yesno: " + shownText(setTexts::replaceFile) + "\r\n" + chosen(file));
            EXPECT_EQ(TestDir::read(dir.file(file)) == "keep", answer == Answer::no);
            EXPECT_EQ(progress.events.empty(), answer == Answer::no);
        }
    }
}

TEST_F(TesselBuilds, AWebFolderTheBuildsDidNotMakeIsRefused) {
    set(0).setPath = dir.file("Quiz.mvs");
    dir.write("Quizres/mine.txt", "the author's");
    dialogs.fileNames = {chosen("Quiz")};
    tessel->CreateWebPagesCall();
    EXPECT_EQ(dialogs.shown.filter("message: "),
              QStringList{"message: " + shownText(setTexts::foreignWebFolder) + "\r\n" + chosen("Quizres/")});
    EXPECT_EQ(TestDir::read(dir.file("Quizres/mine.txt")), "the author's");
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The commands looked only at "no set at all": with a free slot current
// they built from an empty set.
TEST_F(TesselBuilds, WithAFreeSlotCurrentNoBuildDoesAnything) {
    playerBesideTheProgram();
    sets().currentSet = 3;
    sets().currentQuestion = 1;
    tessel->PreviewQuestion();
    tessel->BuildButtonClick();
    tessel->CreateWebPagesCall();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
    EXPECT_TRUE(progress.events.empty());
    EXPECT_TRUE(filesUnder(cache.path).empty());
}

// Under a file-size limit, as the builder takes it from its start, a write
// past it fails as on a full disk: a Save and both builds end in their
// messages, nothing is left beside their targets, and the set's changes stay.
TEST_F(TesselBuilds, WritesPastAFileSizeLimitFailAsOnAFullDisk) {
    typeSet();
    const std::string setPath = dir.file("Maths.mvs");
    set(0).setPath = setPath;
    const auto entries = [](const std::string& folder) { return std::distance(fs::directory_iterator(folder), {}); };
    {
        const FileSizeLimit limit(64);
        ASSERT_TRUE(chooseWithThePointer(tessel->menuBar(), {tessel->File->menuAction(), tessel->Save1}));
    }
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shownText(setTexts::saveFailed) + "\r\n" + QString::fromStdString(setPath)})
        << dialogs.shown.join("\n").toStdString();
    EXPECT_EQ(entries(dir.folder()), 0) << "nothing left beside the set";
    EXPECT_TRUE(set(0).modified());
    ASSERT_TRUE(chooseWithThePointer(tessel->menuBar(), {tessel->File->menuAction(), tessel->Save1}));
    ASSERT_FALSE(set(0).modified());

    // The builds write more than the set.
    const auto setSize = static_cast<rlim_t>(fs::file_size(setPath));
    const std::pair<const char*, QPushButton*> builds[] = {{"web", tessel->CreateWebPagesButton},
                                                           {"bank", tessel->BuildButton}};
    for (const auto& [name, button] : builds) {
        SCOPED_TRACE(name);
        const std::string folder = dir.file(std::string(name) + "/");
        fs::create_directories(folder);
        dialogs.shown.clear();
        dialogs.fileNames = {QString::fromStdString(folder + "Maths")};
        {
            const FileSizeLimit limit(setSize + 256);
            clickWithThePointer(button);
        }
        EXPECT_TRUE(told("message", setTexts::fileNotWritten)) << dialogs.shown.join("\n").toStdString();
        EXPECT_EQ(entries(folder), 0) << "nothing left beside the " << name;
    }
}

// A rebuild onto an earlier web test that fails late, at the control page,
// past a file-size limit as on a full disk: the author is told, and the
// earlier test stays exactly as it was, its start page and every file of its
// folder with their bytes, with nothing new beside them.
TEST_F(TesselBuilds, AFailedRebuildLeavesTheEarlierWebTestAsItWas) {
    typeSet();
    set(0).setPath = dir.file("Maths.mvs");
    const FailedWebRebuild rebuild = rebuildPastAFileSizeLimit(dialogs, tessel->CreateWebPagesButton, dir.file("web/"),
                                                               [&] { sets().testChange("TestName", "Maths again"); });
    ASSERT_TRUE(rebuild.builtFirst) << rebuild.said.toStdString();
    EXPECT_TRUE(told("message", setTexts::fileNotWritten)) << rebuild.said.toStdString();
    EXPECT_TRUE(rebuild.said.contains(QString::fromStdString(rebuild.controlPage))) << rebuild.said.toStdString();
    EXPECT_EQ(rebuild.after, rebuild.before);
}

TEST_F(TesselBuilds, CreateWebPagesBuildsTheTestAndOffersItFromTheBuildersServer) {
    typeSet();
    set(0).setPath = dir.file("Maths.mvs");
    dialogs.fileNames = {chosen("Maths")};
    dialogs.answers = {Answer::yes};  // open it
    tessel->CreateWebPagesButton->click();

    EXPECT_EQ(progressWords(), (QStringList{"begin " + shownText(setTexts::webCaption) + " 100",
                                            "text " + shownText(setTexts::fillingWeb),
                                            "text " + shownText(setTexts::preparingWebFolder),
                                            "text " + shownText(setTexts::copyingMedia),
                                            "text " + shownText(setTexts::writingStartPages),
                                            "text " + shownText(setTexts::writingTestPages), "end"}));
    EXPECT_EQ(progressAfter("text " + text(setTexts::preparingWebFolder)), "step 20");
    EXPECT_EQ(progressAfter("text " + text(setTexts::writingTestPages)), "step 65");

    EXPECT_TRUE(fs::exists(dir.file("Mathsres/q1.htm")));
    EXPECT_TRUE(fs::exists(dir.file("Mathsres/Buttons/s1.gif")) || fs::exists(dir.file("Mathsres/s1.gif")));
    const QStringList asked = dialogs.shown.filter("yesno: ");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("yesno: " + shownText(setTexts::openWebTest) + "\r\n\r\n" +
                                    shownText(setTexts::webTestAddress) + "\r\nhttp://127.0.0.1:"));
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl opened(desktop.opened[0]);
    EXPECT_EQ(opened.host(), "127.0.0.1");
    EXPECT_EQ(opened.path(), "/Maths.htm");
    EXPECT_TRUE(asked[0].endsWith(desktop.opened[0]));
}

// The spare entry of a set and the questions of a second question block
// are never built: a bank holds the questions the tree shows.
TEST_F(TesselBuilds, ABankHoldsOnlyTheQuestionsTheSetShows) {
    const auto titled = [](const std::string& number, const std::string& title) {
        return "<question" + number + ">" + setTagText(defaultQuestionMarkup(), "Title", title) + "</question" +
               number + ">";
    };
    const std::string spare = titled("0", "spare");
    struct Case {
        const char* what;
        std::string blocks;  // the set's question blocks
    };
    const Case cases[] = {
        {"question0 twice", "<questionFiles>" + spare + titled("1", "A") + titled("0", "spare again") + "</questionFiles>"},
        {"a second question block", "<questionFiles>" + spare + titled("1", "A") + "</questionFiles><questionFiles>" +
                                        spare + titled("1", "B") + "</questionFiles>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string markup = setTagText(defaultSetMarkup(), "TestName", "Twice");
        markup.replace(markup.find("<questionFiles> </questionFiles>"), 32, c.blocks);
        const std::string path = dir.file(std::string(c.what) + ".mvs");
        ASSERT_EQ(writeKindFile(path, setFileText(markup)), 1);
        tessel->CloseMenu->trigger();
        dialogs.fileNameLists.push_back({QString::fromStdString(path)});
        tessel->Open->trigger();
        ASSERT_TRUE(sets().hasCurrentSet());
        const std::string bank = std::string(c.what) + " bank";
        dialogs.fileNames = {chosen(bank)};
        tessel->BuildButton->click();
        const BankContents built = readBankHeader(dir.file(bank + ".mvb"));
        ASSERT_TRUE(built.ok);
        const std::string list = getTag(built.header, "questionFileList");
        EXPECT_EQ(questionsIn(list), 1);
        EXPECT_NE(list.find("<mvString>A</mvString>"), std::string::npos);
        for (const char* never : {"spare", "B"})
            EXPECT_EQ(list.find("<mvString>" + std::string(never) + "</mvString>"), std::string::npos) << never;
    }
}

// The builder's getting-started help, followed as it is written with the
// mouse and the keys on the window, gives a test of the author's questions
// alone: a new set already holds question 1, and New Question adds the next.
TEST_F(TesselBuilds, TheGettingStartedStepsFollowedAsWrittenBuildOnlyTheAuthorsQuestions) {
    // The help sends the author to Q1 for the first question, and to New
    // Question only after it.
    for (const char* page : {"S08Start.htm", "S09Start.htm", "LinksTL.html"}) {
        const std::string help = TestDir::read(realProgram + "TLHelp/" + page);
        const size_t firstQuestion = help.find("<b>Q1</b>");
        ASSERT_NE(firstQuestion, std::string::npos) << page;
        EXPECT_LT(firstQuestion, help.find("<b>New Question</b>")) << page;
    }

    ASSERT_TRUE(QTest::qWaitForWindowExposed(tessel.get()));
    QWindow* window = tessel->windowHandle();
    const auto click = [&](QWidget* widget, QPoint at = {}) {
        ASSERT_TRUE(widget->isVisible());
        if (at.isNull()) at = widget->rect().center();
        QTest::mouseClick(window, Qt::LeftButton, {}, widget->mapTo(tessel.get(), at));
    };
    const auto type = [&](QWidget* box, const QString& typed) {
        click(box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (const QChar ch : typed) QTest::keyClick(window, ch.toLatin1());
    };
    const auto chooseType = [&](int index) {
        tessel->QuestionType->setFocus();
        while (tessel->QuestionType->currentIndex() > index) QTest::keyClick(window, Qt::Key_Up);
        while (tessel->QuestionType->currentIndex() < index) QTest::keyClick(window, Qt::Key_Down);
    };

    // 1. The test's name and the examiner on the set's details page.
    type(tessel->TestName, "Capitals");
    type(tessel->ExaminerName, "Ms Reed");
    // 2. Q1 in the tree: a choice of two, the second right.
    QTreeWidget* tree = tessel->TestTree;
    click(tree->viewport(), tree->visualItemRect(tessel->questionNode(0, 1)).center());
    ASSERT_EQ(sets().currentQuestion, 1);
    chooseType(0);
    type(tessel->Title, "Capital of Italy?");
    type(tessel->Text[0], "Milan");
    type(tessel->Text[1], "Rome");
    click(tessel->Select[1], {4, tessel->Select[1]->height() / 2});
    EXPECT_EQ(getTag(set(0).questions[1], "SelectAnswer"), "1");
    // 3. New Question for the next one: an answer the learner types.
    click(tessel->NewQuestionButton2);
    ASSERT_EQ(sets().currentQuestion, 2);
    chooseType(7);
    type(tessel->Title, "Capital of France?");
    type(tessel->answer[0][0], "Paris");
    // 4. File > Save, then 5. Create Web Pages.
    dialogs.fileNames = {chosen("Capitals")};
    tessel->Save1->trigger();
    dialogs.fileNames = {chosen("Capitals test")};
    dialogs.answers = {Answer::no};  // not opened now
    click(tessel->CreateWebPagesButton);

    // The web test's question pages are numbered from 0.
    const std::string folder = "Capitalstestres/";
    ASSERT_TRUE(fs::exists(dir.file(folder + "q1.htm"))) << dialogs.shown.join("|").toStdString();
    EXPECT_FALSE(fs::exists(dir.file(folder + "q2.htm")));
    EXPECT_NE(TestDir::read(dir.file(folder + "q0.htm")).find("Capital of Italy?"), std::string::npos);
    EXPECT_NE(TestDir::read(dir.file(folder + "q1.htm")).find("Capital of France?"), std::string::npos);
}

// The control page's marks of each question page's answers: per question,
// per answer, the marks it scores (for a choice: if chosen, if not). They
// are the seventh value the page declares.
std::vector<std::vector<std::vector<std::string>>> pageMarks(const std::string& controlPage) {
    size_t at = 0;
    for (int n = 0; n < 7 && at != std::string::npos; ++n) at = controlPage.find("var ", at + 1);
    std::vector<std::vector<std::vector<std::string>>> marks;
    if (at == std::string::npos) return marks;
    int depth = 0;
    std::string number;
    for (size_t i = controlPage.find('[', at); i < controlPage.size(); ++i) {
        const char c = controlPage[i];
        if (c == '[') {
            if (++depth == 2) marks.emplace_back();
            if (depth == 3) marks.back().emplace_back();
        } else if (c == ']' || c == ',') {
            if (depth == 3 && !number.empty()) marks.back().back().push_back(number);
            number.clear();
            if (c == ']' && --depth == 0) break;
        } else if (c != ' ') {
            number += c;
        }
    }
    return marks;
}

// An author who answers with the arrow keys, question after question: each
// group of radio buttons (the right choice, a statement's true or false, an
// answer's type) is one Tab stop that lands on its checked button, on a new
// question and on one chosen again in the tree after another question's
// answer was moved by keys; the arrow keys move the check and what the
// question stores, and the web test marks the choice that showed checked.
TEST_F(TesselBuilds, EachAnswerGroupTakesTabOnItsCheckedButtonAndTheArrowKeysMoveWhatIsStored) {
    struct Move {
        int landsOn;               // the checked button Tab lands on
        std::vector<Qt::Key> keys;
        int checks;                // the button the keys leave checked
    };
    struct Case {
        const char* what;
        int qType;
        std::function<QList<QAbstractButton*>()> group;
        const char* tag;
        Move first, added, again;  // on question 1, on a new question 2, on question 1 chosen again
    };
    const Case cases[] = {
        {"right answer", 2, [this] { return QList<QAbstractButton*>(tessel->Select.begin(), tessel->Select.end()); },
         "SelectAnswer", {0, {Qt::Key_Down, Qt::Key_Down}, 2}, {0, {Qt::Key_Down}, 1}, {2, {Qt::Key_Down}, 3}},
        {"statement 1", 6, [this] { return QList<QAbstractButton*>{tessel->tf[0]->item(0), tessel->tf[0]->item(1)}; },
         "tf1", {1, {Qt::Key_Left}, 0}, {1, {Qt::Key_Left}, 0}, {0, {Qt::Key_Right}, 1}},
        {"answer type 1", 7, [this] { return QList<QAbstractButton*>{tessel->tType[0]->item(0), tessel->tType[0]->item(1)}; },
         "tType1", {0, {Qt::Key_Down}, 1}, {0, {Qt::Key_Down}, 1}, {1, {Qt::Key_Up}, 0}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) startAgain();
        first = false;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tessel.get()));
        QWindow* window = tessel->windowHandle();
        const auto click = [&](QWidget* widget, QPoint at) {
            QTest::mouseClick(window, Qt::LeftButton, {}, widget->mapTo(tessel.get(), at));
        };
        const auto chooseQuestion = [&](int n) {
            QTreeWidget* tree = tessel->TestTree;
            click(tree->viewport(), tree->visualItemRect(tessel->questionNode(0, n)).center());
            ASSERT_EQ(sets().currentQuestion, n);
        };
        const auto chooseType = [&] {
            ASSERT_TRUE(tabkeys::giveFocus(tessel->QuestionType));
            while (tessel->QuestionType->currentIndex() < c.qType) tabkeys::press(Qt::Key_Down);
            ASSERT_EQ(tessel->QuestionType->currentIndex(), c.qType);
        };
        const auto answerByKeys = [&](int n, const Move& move) {
            const QList<QAbstractButton*> group = c.group();
            ASSERT_TRUE(tabkeys::giveFocus(tessel->Title));
            for (int stop = 0; stop < 40 && !group.contains(tabkeys::focused()); ++stop) tabkeys::press(Qt::Key_Tab);
            ASSERT_EQ(tabkeys::focused(), group[move.landsOn]);
            EXPECT_TRUE(group[move.landsOn]->isChecked());
            for (Qt::Key key : move.keys) tabkeys::press(key);
            EXPECT_TRUE(group[move.checks]->isChecked());
            EXPECT_EQ(tabkeys::focused(), group[move.checks]);
            EXPECT_EQ(getTag(set(0).questions[static_cast<size_t>(n)], c.tag), std::to_string(move.checks));
        };

        chooseQuestion(1);
        chooseType();
        answerByKeys(1, c.first);
        click(tessel->NewQuestionButton2, tessel->NewQuestionButton2->rect().center());
        ASSERT_EQ(sets().currentQuestion, 2);
        chooseType();
        answerByKeys(2, c.added);
        chooseQuestion(1);
        answerByKeys(1, c.again);

        if (c.qType != 2) continue;
        // The web test's pages mark the choices that showed checked.
        dialogs.fileNames = {chosen("Keys test"), chosen("Keys")};
        dialogs.answers = {Answer::no};  // not opened now
        click(tessel->CreateWebPagesButton, tessel->CreateWebPagesButton->rect().center());
        const std::string control = TestDir::read(dir.file("Keystestres/control.htm"));
        ASSERT_FALSE(control.empty()) << dialogs.shown.join("|").toStdString();
        const std::vector<std::string> right{"1", "0"}, wrong{"0", "0"};
        using Marks = std::vector<std::vector<std::string>>;
        EXPECT_EQ(pageMarks(control), (std::vector<Marks>{{wrong, wrong, wrong, right}, {wrong, right, wrong, wrong}}));
    }
}

// A right answer beyond the choices a new question type shows leaves the
// group one Tab stop on its first choice, where the space bar answers.
TEST_F(TesselBuilds, FewerChoicesThanTheRightAnswerLeaveTheGroupReachableByTab) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tessel.get()));
    const auto chooseType = [&](int type) {
        ASSERT_TRUE(tabkeys::giveFocus(tessel->QuestionType));
        while (tessel->QuestionType->currentIndex() < type) tabkeys::press(Qt::Key_Down);
        while (tessel->QuestionType->currentIndex() > type) tabkeys::press(Qt::Key_Up);
        ASSERT_EQ(tessel->QuestionType->currentIndex(), type);
    };
    const auto tabToGroup = [&] {
        ASSERT_TRUE(tabkeys::giveFocus(tessel->Title));
        const auto inGroup = [&] {
            return std::find(tessel->Select.begin(), tessel->Select.end(), tabkeys::focused()) != tessel->Select.end();
        };
        for (int stop = 0; stop < 40 && !inGroup(); ++stop) tabkeys::press(Qt::Key_Tab);
    };
    QTreeWidget* tree = tessel->TestTree;
    QTest::mouseClick(tessel->windowHandle(), Qt::LeftButton, {},
                      tree->viewport()->mapTo(tessel.get(), tree->visualItemRect(tessel->questionNode(0, 1)).center()));
    ASSERT_EQ(sets().currentQuestion, 1);
    chooseType(2);  // four choices
    tabToGroup();
    tabkeys::press(Qt::Key_Down);
    tabkeys::press(Qt::Key_Down);
    ASSERT_TRUE(tessel->Select[2]->isChecked());
    chooseType(0);  // two choices: the third is hidden
    ASSERT_TRUE(tessel->Select[2]->isHidden());
    tabToGroup();
    ASSERT_EQ(tabkeys::focused(), tessel->Select[0]);
    tabkeys::press(Qt::Key_Space);
    EXPECT_TRUE(tessel->Select[0]->isChecked());
    EXPECT_EQ(getTag(set(0).questions[static_cast<size_t>(sets().currentQuestion)], "SelectAnswer"), "0");
}

// A set without a name ("0") is named by its save after its file; without a
// save (a set never saved, its name dialog cancelled), the test is named by
// the file name of no path at all.
TEST_F(TesselBuilds, AWebTestOfAnUnnamedSetIsNamedAfterTheSetFile) {
    struct Case {
        const char* what;
        QString setFile;
        std::string title;
    };
    for (const Case& c : {Case{"saved", chosen("Quiz One"), "Test: Quiz One"}, Case{"never saved", "", "Test: "}}) {
        SCOPED_TRACE(c.what);
        set(0).setPath.clear();
        set(0).setMarkup = setTagText(set(0).setMarkup, "TestName", "0");
        dialogs.fileNames = {chosen(std::string("web ") + c.what), c.setFile};
        tessel->CreateWebPagesCall();
        const std::string page = TestDir::read(dir.file(std::string("web ") + c.what + ".htm"));
        EXPECT_NE(page.find("<title>" + c.title + "</title>"), std::string::npos) << page.substr(0, 300);
    }
}

TEST_F(TesselBuilds, ATemplateProblemStopsBuildWithItsMessageAndWebWithoutAnother) {
    set(0).setPath = dir.file("Quiz.mvs");
    fs::remove(program.file("TesselTemplates/Default/pretest.mvq"));
    const QString missing = "message: " + shownText(setTexts::templateMissing) + " " +
                            QString::fromStdString(program.file("TesselTemplates/Default/pretest.mvq"));
    dialogs.fileNames = {chosen("Quiz")};
    tessel->BuildButtonClick();
    EXPECT_EQ(dialogs.shown.filter("message: "), (QStringList{missing, "message: " + shownText(setTexts::fillingFailed)}));
    EXPECT_EQ(progress.events.back(), "end");

    dialogs.shown.clear();
    progress.events.clear();
    dialogs.fileNames = {chosen("Quiz")};
    tessel->CreateWebPagesCall();
    EXPECT_EQ(dialogs.shown.filter("message: "), QStringList{missing});
    EXPECT_EQ(progress.events.back(), "end");
    EXPECT_FALSE(fs::exists(dir.file("Quiz.mvb")));
    EXPECT_FALSE(fs::exists(dir.file("Quiz.htm")));
}

// The builds write where the author chose, into the user's cache folder
// (the preview) and the user's data folder (the player's hand-off), and
// nowhere else: not beside the program, not in the working folder.
TEST_F(TesselBuilds, NothingIsWrittenBesideTheProgramOrInTheWorkingFolder) {
    typeSet();
    playerBesideTheProgram();
    TestDir working;
    const fs::path startedIn = fs::current_path();
    fs::current_path(working.path);
    const auto programBefore = filesUnder(program.path);

    sets().currentQuestion = 1;
    tessel->PreviewQuestion();
    dialogs.fileNames = {chosen("out/Maths"), chosen("sets/Maths"), chosen("out/Maths")};
    fs::create_directories(dir.path / "out");
    fs::create_directories(dir.path / "sets");
    dialogs.answers = {Answer::yes, Answer::no};  // open the bank; not the web test
    tessel->BuildButtonClick();
    tessel->CreateWebPagesCall();

    fs::current_path(startedIn);
    EXPECT_EQ(filesUnder(program.path), programBefore);
    EXPECT_TRUE(filesUnder(working.path).empty());
    EXPECT_TRUE(fs::exists(previewBank()));
    EXPECT_TRUE(fs::exists(dir.file("out/Maths.mvb")));
    EXPECT_TRUE(fs::exists(dir.file("out/Maths.htm")));
    EXPECT_EQ(filesUnder(data.path).size(), 1u);  // MVX.txt
}

// The progress window stays on top of every window: a message shown while
// it was up stood under it, where the author could not read it.
TEST_F(TesselBuilds, EveryMessageOfABuildFindsTheProgressWindowHidden) {
    playerBesideTheProgram();
    tessel->setProgressReport(nullptr);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        void (TTessel::*command)();
        std::deque<Answer> answers;
        int told;  // a text among those shown
    };
    const auto manyQuestions = [this] {
        for (int n = 2; n <= 31; ++n) addQuestion({{"Title", "Q" + std::to_string(n)}});
    };
    const auto spoil = [this](const char* templateFile) {
        return [this, templateFile] { fs::remove(program.file(std::string("TesselTemplates/Default/") + templateFile)); };
    };
    const std::vector<Case> cases{
        {"bank, a template missing", spoil("pretest.mvq"), &TTessel::BuildButtonClick, {}, setTexts::templateMissing},
        {"bank, files missing, Yes", [this] { fs::remove(program.file("Buttons/s1.gif")); },
         &TTessel::BuildButtonClick, {Answer::yes, Answer::no}, setTexts::openBankInPlayer},
        {"bank, files missing, Cancel", [this] { fs::remove(program.file("Buttons/s1.gif")); },
         &TTessel::BuildButtonClick, {Answer::cancel}, setTexts::bankFilesMissing},
        {"bank not written", [this] { fs::create_directories(dir.path / "Quiz.mvb/inside"); },
         &TTessel::BuildButtonClick, {}, setTexts::fileNotWritten},
        {"web, past question 29", manyQuestions, &TTessel::CreateWebPagesCall, {Answer::no}, setTexts::webQuestionLimit},
        {"web, a template missing", spoil("mc4.mvq"), &TTessel::CreateWebPagesCall, {}, setTexts::templateMissing},
        {"web, every question left out",
         [this] { sets().questionChange("qDisabled", "1"); }, &TTessel::CreateWebPagesCall, {},
         setTexts::noTestQuestion},
        {"preview, a template missing", spoil("mc4.mvq"), &TTessel::PreviewQuestion, {}, setTexts::fillingFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        tessel->setProgressReport(nullptr);
        set(0).setPath = dir.file("Quiz.mvs");
        sets().currentQuestion = 1;
        c.prepare();
        QStringList seenOver;
        dialogs.onShow = [this, &seenOver](QWidget*) {
            for (const TProgress* window : tessel->findChildren<TProgress*>())
                if (window->isVisible()) seenOver << dialogs.shown.back();
        };
        // Once the build goes on after a message, its progress shows again.
        bool progressWhileWriting = false;
        tessel->webPageWriter = [this, &progressWhileWriting](const WebPageContext& context) {
            for (const TProgress* window : tessel->findChildren<TProgress*>())
                progressWhileWriting = progressWhileWriting || window->isVisible();
            return writeWebTestPages(context);
        };
        dialogs.fileNames = {chosen("Quiz")};
        dialogs.answers = c.answers;
        (tessel.get()->*c.command)();
        EXPECT_TRUE(seenOver.isEmpty()) << seenOver.join(" / ").toStdString();
        EXPECT_TRUE(std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                [&](const QString& s) { return s.contains(shownText(c.told)); }))
            << dialogs.shown.join(" / ").toStdString();
        if (c.told == setTexts::webQuestionLimit) {
            EXPECT_TRUE(progressWhileWriting);
        }
        for (const TProgress* window : tessel->findChildren<TProgress*>()) EXPECT_FALSE(window->isVisible());
    }
}

// A web test of a set whose questions were all deleted was refused only once
// its start page and a folder without its control page were written, with
// a message that told the author to switch on a question.
TEST_F(TesselBuilds, AWebTestOfASetWithoutQuestionsSaysSoAndAsksForNothing) {
    playerBesideTheProgram();
    sets().currentQuestion = 1;
    dialogs.answers = {Answer::yes};  // delete it
    ASSERT_TRUE(sets().deleteQuestion(*tessel));
    dialogs.shown.clear();
    const bool modified = set(0).modified();
    dialogs.fileNames = {chosen("Quiz")};
    tessel->CreateWebPagesCall();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shownText(setTexts::setWithoutQuestions)});
    EXPECT_TRUE(filesUnder(dir.path).empty());
    EXPECT_EQ(set(0).modified(), modified);
    EXPECT_EQ(set(0).setPath, "");
}

// A set no build can be made of is refused before anything is asked: a set
// without questions (a bank of it held the pre-test page alone and said only
// that the player was missing), and any set while no graphic style is
// installed (the web build asked for its page's name and the set's first).
TEST_F(TesselBuilds, ABuildThatCannotBeMadeIsRefusedBeforeAnyDialog) {
    struct Case {
        const char* what;
        bool web;
        bool noQuestions;  // else: no graphic style
    };
    for (const Case& c : {Case{"bank, no questions", false, true}, Case{"web, no questions", true, true},
                          Case{"bank, no graphic style", false, false}, Case{"web, no graphic style", true, false}}) {
        SCOPED_TRACE(c.what);
        startAgain();
        playerBesideTheProgram();
        programs.started.clear();
        set(0).setPath.clear();  // a set never saved: its name would be asked too
        tessel->ExaminerName->setText("Ms Reed");
        if (c.noQuestions) {
            set(0).questions[1].clear();
        } else {
            tessel->styleNames.clear();
            fs::remove_all(program.file("TesselTemplates/Default"));
        }
        const auto programBefore = filesUnder(program.path);
        dialogs.fileNames = {chosen("Quiz"), chosen("Quiz set")};
        dialogs.answers = {Answer::yes, Answer::yes};
        c.web ? tessel->CreateWebPagesButton->click() : tessel->BuildButton->click();
        const QString said = c.noQuestions ? "message: " + shownText(setTexts::setWithoutQuestions)
                                           : "message: " + shownText(setTexts::noGraphicStyle) + "\r\n" +
                                                 QString::fromStdString(program.file("TesselTemplates/"));
        EXPECT_EQ(dialogs.shown, QStringList{said});
        EXPECT_TRUE(filesUnder(dir.path).empty());
        EXPECT_EQ(filesUnder(program.path), programBefore);
        EXPECT_TRUE(set(0).modified());
        EXPECT_EQ(set(0).setPath, "");
        EXPECT_TRUE(progress.events.empty());
        EXPECT_TRUE(programs.started.isEmpty());
    }
}

// A build that is refused, however far it came, leaves the folder it was
// given as it found it.
TEST_F(TesselBuilds, ARefusedBuildLeavesNothingInItsFolder) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool web;
        std::deque<Answer> answers;
        int told;
    };
    const auto spoil = [this](const char* templateFile) {
        return [this, templateFile] { fs::remove(program.file(std::string("TesselTemplates/Default/") + templateFile)); };
    };
    const auto failingPages = [this] {
        // The pages stop half way, as a full disk stops them.
        tessel->webPageWriter = [](const WebPageContext& context) {
            context.writer.writeFile("q0.htm", "<html></html>");
            return BuildResult::failure(exportMessages::writeFailed, context.writer.folder() + "q1.htm");
        };
    };
    const std::vector<Case> cases{
        {"web, no questions", [this] { set(0).questions[1].clear(); }, true, {},
         setTexts::setWithoutQuestions},
        {"web, every question left out", [this] { sets().questionChange("qDisabled", "1"); }, true, {},
         setTexts::noTestQuestion},
        {"web, a template missing", spoil("pretest.mvq"), true, {}, setTexts::templateMissing},
        {"web, no graphic style", [this] { tessel->styleNames.clear(); fs::remove_all(program.file("TesselTemplates/Default")); },
         true, {}, setTexts::noGraphicStyle},
        {"web, the pages fail", failingPages, true, {}, setTexts::fileNotWritten},
        {"web, stopped while copying", [this] { progress.cancelAfterSteps = 0; }, true, {},
         setTexts::webNotBuilt},
        {"web, a folder of the author's", [this] { dir.write("Quizres/mine.txt", "mine"); }, true, {},
         setTexts::foreignWebFolder},
        {"bank, a template missing", spoil("pretest.mvq"), false, {}, setTexts::templateMissing},
        {"bank, files missing, Cancel", [this] { fs::remove(program.file("Buttons/s1.gif")); }, false,
         {Answer::cancel}, setTexts::bankFilesMissing},
        {"bank not written", [this] { fs::create_directories(dir.path / "Quiz.mvb/inside"); }, false, {},
         setTexts::fileNotWritten},
        {"bank, a question of an unknown type", [this] { sets().questionChange("QuestionType", "12"); },
         false, {}, setTexts::unknownQuestionType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        // The set is saved beside the build's folder, not in it.
        TestDir setFolder;
        set(0).setPath = setFolder.file("Quiz.mvs");
        sets().currentQuestion = 1;
        c.prepare();
        const auto before = filesUnder(dir.path);
        dialogs.fileNames = {chosen("Quiz")};
        dialogs.answers = c.answers;
        c.web ? tessel->CreateWebPagesCall() : tessel->BuildButtonClick();
        EXPECT_EQ(filesUnder(dir.path), before);
        EXPECT_TRUE(std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                [&](const QString& s) { return s.contains(shownText(c.told)); }))
            << dialogs.shown.join(" / ").toStdString();
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
}

// A failed save moved the dialogs to the folder it could not write in.
TEST_F(TesselBuilds, TheDialogsFolderMovesOnlyWithASaveThatWorked) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> save;
    };
    const auto saveAs = [this](const std::string& folder) {
        dialogs.fileNames = {QString::fromStdString(folder + "Quiz")};
        tessel->SaveTestAs();
    };
    const auto firstSave = [this](const std::string& folder) {
        set(0).setPath.clear();
        dialogs.fileNames = {QString::fromStdString(folder + "Quiz")};
        tessel->SaveTest();
    };
    const auto bank = [this](const std::string& folder) {
        set(0).setPath = elsewhere.file("Quiz.mvs");
        dialogs.fileNames = {QString::fromStdString(folder + "Quiz")};
        tessel->BuildButtonClick();
    };
    const auto web = [this](const std::string& folder) {
        set(0).setPath = elsewhere.file("Quiz.mvs");
        dialogs.fileNames = {QString::fromStdString(folder + "Quiz")};
        dialogs.answers = {Answer::no};
        tessel->CreateWebPagesCall();
    };
    const auto unsavedBank = [this](const std::string& folder) {
        // Both the bank and the set are asked a name in that folder.
        set(0).setPath.clear();
        dialogs.fileNames = {QString::fromStdString(folder + "Quiz"), QString::fromStdString(folder + "Set")};
        tessel->BuildButtonClick();
    };
    const std::vector<Case> cases{{"Save As", saveAs},     {"the first Save", firstSave}, {"Build", bank},
                                  {"Create Web Pages", web}, {"Build of a set never saved", unsavedBank}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string start = dir.folder();
        const std::string gone = dir.file("gone/");  // a folder that is not there: nothing can be written in it
        TestDir good;
        sets().lastDir = start;
        const auto nextDialogFolder = [this] {
            dialogs.shown.clear();
            dialogs.fileNames.clear();
            tessel->FileOpen1Execute();
            return dialogs.shown.isEmpty() ? QString() : dialogs.shown.back();
        };
        const QString openIn = "open: " + tessel->OpenDialog->title + " in ";
        c.save(gone);
        EXPECT_EQ(nextDialogFolder(), openIn + QString::fromStdString(start));
        c.save(good.folder());
        EXPECT_EQ(nextDialogFolder(), openIn + QString::fromStdString(good.folder()));
        for (SetSlot& slot : sets().slots) slot.savedCount = slot.changeCount;
    }
}

}  // namespace
