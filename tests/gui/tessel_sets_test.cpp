// The builder's window over its open sets: the File menu with its dialogs
// answered by the test, File > Reopen and its settings, drops in the tree,
// deleting a question, and the spoken messages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "../support/BuilderFixture.h"
#include "../support/TypeIntoSaveDialog.h"
#include "builder/setMarkup.h"
#include "builder/setTexts.h"
#include "platform/SettingsStore.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

namespace {

using TesselSets = BuilderFixture;

// A set file with that name and those question titles.
std::string writeSet(const TestDir& dir, const std::string& file, const std::string& name,
                     const std::vector<std::string>& titles) {
    std::string markup = setTagText(defaultSetMarkup(), "TestName", name);
    QuestionRow row;
    row[0] = defaultQuestionMarkup();
    for (size_t i = 0; i < titles.size(); ++i) row[i + 1] = setTagText(defaultQuestionMarkup(), "Title", titles[i]);
    markup = setTag(markup, "questionFiles", questionFilesText(row));
    const std::string path = dir.file(file);
    EXPECT_EQ(writeKindFile(path, setFileText(markup)), 1);
    return path;
}

QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Types the titles into the questions of the current set, adding one
// question after the first for each further title.
void typeQuestions(BuilderFixture& f, TTessel& tessel, const QStringList& titles) {
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i == 0) f.choose(tessel.questionNode(tessel.sets.currentSet, 1));
        else tessel.NewQuestionButton2->click();
        tessel.Title->setPlainText(titles[i]);
    }
}

TEST_F(TesselSets, SaveThroughTheFileMenuWritesTheSetUnderTheChosenName) {
    tessel->TestName->setText("");
    dialogs.fileNames.push_back(QString::fromStdString(dir.file("Rivers")));
    tessel->Save1->trigger();

    const std::string path = dir.file("Rivers.mvs");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("save: Save Tessel File... in ")) << dialogs.shown[0].toStdString();
    EXPECT_TRUE(dialogs.shown[0].endsWith("/Tessel 1")) << dialogs.shown[0].toStdString();
    const SetFileReading saved = readSetFile(path);
    ASSERT_EQ(saved.status, SetFileStatus::ok);
    EXPECT_EQ(getTagText(saved.markup, "TestName"), "Rivers");
    EXPECT_EQ(saved.entries.size(), 2u);
    EXPECT_EQ(set(0).setPath, path);
    EXPECT_FALSE(set(0).modified());
    EXPECT_EQ(tessel->rootNode(0)->text(0), shownText(55) + ": Rivers");
    EXPECT_EQ(tessel->TestName->text(), "Rivers");
    // The name the save gave the set is no edit of the author's.
    EXPECT_FALSE(set(0).modified());
    EXPECT_EQ(menuTexts(tessel->Reopen), QStringList{"Rivers"});
    EXPECT_EQ(tessel->settings().readString("RecentFiles", "lastFile0", ""), path);

    // A second save writes without asking.
    tessel->ExaminerName->setText("Ms Reed");
    tessel->Save1->trigger();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(getTagText(readSetFile(path).markup, "ExaminerName"), "Ms Reed");
}

// A name holding a double quote, typed into the set's save dialog, is the
// name written, in the folder typed or shown, its extension added when it
// has none; one that cannot be stored is refused naming it. No other file
// is written.
TEST_F(TesselSets, SaveAsWritesANameHoldingAQuoteAsTyped) {
    saveUnderNamesHoldingAQuote(
        dialogs, dir, ".mvs", [this](const std::string& folder) { tessel->sets.lastDir = folder; },
        [this] { tessel->SaveAs1->trigger(); }, shownText(setTexts::nameNotStorable));
}

// A name holding a double quote, typed into the set's save dialog, stays
// the name saved whatever the author then does in the dialog's list: the
// folder gone into holds it, a file picked instead is the one replaced.
TEST_F(TesselSets, SaveAsKeepsANameHoldingAQuoteThroughTheList) {
    saveAfterWorkingTheList(
        dialogs, dir, ".mvs", [this](const std::string& folder) { tessel->sets.lastDir = folder; },
        [this] { tessel->SaveAs1->trigger(); });
}

TEST_F(TesselSets, SaveAsOntoAnExistingFileAsksFirst) {
    const std::string existing = writeSet(dir, "Old.mvs", "Old", {"q"});
    const std::string before = TestDir::read(existing);
    dialogs.fileNames.push_back(QString::fromStdString(dir.file("Old.txt")));
    dialogs.answers.push_back(platform::Answer::no);
    tessel->SaveAs1->trigger();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1], "yesno: " + shownText(setTexts::replaceFile) + "\r\n" + QString::fromStdString(existing));
    EXPECT_EQ(TestDir::read(existing), before);
    EXPECT_EQ(set(0).setPath, "");

    dialogs.fileNames.push_back(QString::fromStdString(dir.file("Old.txt")));
    dialogs.answers.push_back(platform::Answer::yes);
    tessel->SaveAs1->trigger();
    EXPECT_EQ(set(0).setPath, existing);
    EXPECT_EQ(getTagText(readSetFile(existing).markup, "TestName"), "Old");
}

TEST_F(TesselSets, OpenShowsEveryOpenedSetInTheTree) {
    const std::string rivers = writeSet(dir, "Rivers.mvs", "Rivers", {"Nile", "Amazon"});
    const std::string towns = writeSet(dir, "Towns.mvs", "0", {"Paris"});
    dialogs.fileNameLists.push_back({QString::fromStdString(rivers), QString::fromStdString(towns),
                                     QString::fromStdString(dir.write("notes.txt", "x"))});
    tessel->Open->trigger();

    ASSERT_EQ(tessel->TestTree->topLevelItemCount(), 3);
    EXPECT_EQ(nodeTexts(1), (QStringList{shownText(55) + ": Rivers", "Q1: Nile", "Q2: Amazon"}));
    EXPECT_EQ(nodeTexts(2), (QStringList{shownText(55) + ": ", "Q1: Paris"}));
    EXPECT_EQ(sets().currentSet, 2);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(2));
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->TestDetails);
    EXPECT_EQ(menuTexts(tessel->Reopen), (QStringList{"Towns", "Rivers"}));

    // The same file again only shows its set.
    dialogs.fileNameLists.push_back({QString::fromStdString(rivers)});
    tessel->Open->trigger();
    EXPECT_EQ(tessel->TestTree->topLevelItemCount(), 3);
    EXPECT_EQ(sets().currentSet, 1);
    EXPECT_EQ(tessel->TestName->text(), "Rivers");
}

TEST_F(TesselSets, CloseAsksAboutChangesAndTheTreeFollowsTheSlots) {
    tessel->NewFileM->trigger();
    tessel->NewFileM->trigger();
    choose(tessel->rootNode(1));
    tessel->TestName->setText("Middle");

    dialogs.answers.push_back(platform::Answer::cancel);
    tessel->CloseMenu->trigger();
    EXPECT_EQ(dialogs.shown.back(), "yesnocancel: " + shownText(setTexts::saveNewSet));
    EXPECT_EQ(tessel->TestTree->topLevelItemCount(), 3);

    dialogs.answers.push_back(platform::Answer::no);
    tessel->CloseMenu->trigger();
    ASSERT_EQ(tessel->TestTree->topLevelItemCount(), 2);
    EXPECT_EQ(sets().currentSet, 0);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(0));
    for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(nodeTexts(slot), (QStringList{shownText(55), "Q1:  "}));

    tessel->CloseMenu->trigger();
    tessel->CloseMenu->trigger();
    EXPECT_EQ(tessel->TestTree->topLevelItemCount(), 0);
    EXPECT_EQ(sets().currentSet, -1);
    EXPECT_FALSE(tessel->TestName->isEnabled());
    EXPECT_FALSE(tessel->NewQuestionButton1->isEnabled());
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->TestDetails);
}

// The close query names an unnamed set it saves; when the author then
// cancels at a later set, the details page on view shows that name, and
// what is typed there goes on from it.
TEST_F(TesselSets, ASetNamedByTheCloseQueryShowsItsNameOnTheDetailsPageAfterACancel) {
    tessel->ExaminerName->setText("Ms Reed");
    tessel->NewFileM->trigger();
    tessel->ExaminerName->setText("Mr Lake");
    choose(tessel->rootNode(0));
    ASSERT_EQ(tessel->TestName->text(), "");

    dialogs.answers = {platform::Answer::yes, platform::Answer::cancel};
    dialogs.fileNames = {QString::fromStdString(dir.file("Quiz"))};
    EXPECT_FALSE(tessel->close());
    ASSERT_EQ(set(0).setPath, dir.file("Quiz.mvs"));
    EXPECT_EQ(nodeTexts(0).value(0), shownText(55) + ": Quiz");
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->TestDetails);
    EXPECT_EQ(tessel->TestName->text(), "Quiz");
    EXPECT_EQ(tessel->ExaminerName->text(), "Ms Reed");
    EXPECT_FALSE(set(0).modified());

    tessel->TestName->end(false);
    tessel->TestName->insert(" One");
    EXPECT_EQ(getTagText(set(0).setMarkup, "TestName"), "Quiz One");
    EXPECT_EQ(nodeTexts(0).value(0), shownText(55) + ": Quiz One");
}

TEST_F(TesselSets, DroppingAQuestionMovesItAndShowsIt) {
    typeQuestions(*this, *tessel, {"A", "B", "C"});
    const int changes = set(0).changeCount;
    tessel->TestTree->dropHandler(tessel->questionNode(0, 1), tessel->questionNode(0, 3));

    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1: B", "Q2: C", "Q3: A"}));
    EXPECT_EQ(set(0).changeCount, changes + 1);
    // The moved question is the one on show, and edits reach it.
    EXPECT_EQ(sets().currentQuestion, 3);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->questionNode(0, 3));
    EXPECT_EQ(tessel->Title->toPlainText(), "A");
    tessel->Title->setPlainText("A moved");
    EXPECT_EQ(getTagText(set(0).questions[3], "Title"), "A moved");
    EXPECT_EQ(getTagText(set(0).questions[1], "Title"), "B");

    // Onto its own set's node, a question goes first.
    tessel->TestTree->dropHandler(tessel->questionNode(0, 2), tessel->rootNode(0));
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1: C", "Q2: B", "Q3: A moved"}));
    EXPECT_EQ(sets().currentQuestion, 1);
    EXPECT_EQ(tessel->Title->toPlainText(), "C");

    // A set node, or a question dropped on itself, changes nothing.
    tessel->TestTree->dropHandler(tessel->rootNode(0), tessel->questionNode(0, 2));
    tessel->TestTree->dropHandler(tessel->questionNode(0, 2), tessel->questionNode(0, 2));
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1: C", "Q2: B", "Q3: A moved"}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TesselSets, DroppingAQuestionOnAnotherSetCopiesItAfterAsking) {
    typeQuestions(*this, *tessel, {"A", "B"});
    tessel->NewFileM->trigger();
    typeQuestions(*this, *tessel, {"X", "Y"});
    choose(tessel->questionNode(0, 2));
    const SetSlot source = set(0);

    dialogs.answers.push_back(platform::Answer::no);
    tessel->TestTree->dropHandler(tessel->questionNode(0, 2), tessel->questionNode(1, 1));
    EXPECT_EQ(dialogs.shown, QStringList{"yesno: " + shownText(setTexts::copyQuestion)});
    EXPECT_EQ(nodeTexts(1), (QStringList{shownText(55), "Q1: X", "Q2: Y"}));
    EXPECT_EQ(sets().currentSet, 0);
    EXPECT_EQ(sets().currentQuestion, 2);
    EXPECT_EQ(tessel->Title->toPlainText(), "B");

    dialogs.answers.push_back(platform::Answer::yes);
    tessel->TestTree->dropHandler(tessel->questionNode(0, 2), tessel->questionNode(1, 1));
    EXPECT_EQ(nodeTexts(1), (QStringList{shownText(55), "Q1: X", "Q2: B", "Q3: Y"}));
    EXPECT_EQ(set(0).questions, source.questions);
    // The copy is the question on show, in the set it was copied into.
    EXPECT_EQ(sets().currentSet, 1);
    EXPECT_EQ(sets().currentQuestion, 2);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->questionNode(1, 2));
    tessel->Title->setPlainText("B copied");
    EXPECT_EQ(getTagText(set(1).questions[2], "Title"), "B copied");
    EXPECT_EQ(getTagText(set(1).questions[3], "Title"), "Y");
    EXPECT_EQ(getTagText(set(0).questions[2], "Title"), "B");

    // Onto the other set's node, the copy goes first.
    choose(tessel->questionNode(0, 1));
    dialogs.answers.push_back(platform::Answer::yes);
    tessel->TestTree->dropHandler(tessel->questionNode(0, 1), tessel->rootNode(1));
    EXPECT_EQ(nodeTexts(1), (QStringList{shownText(55), "Q1: A", "Q2: X", "Q3: B copied", "Q4: Y"}));
    EXPECT_EQ(sets().currentQuestion, 1);
}

TEST_F(TesselSets, DeletingAQuestionRenumbersTheRestAndShowsTheDetails) {
    typeQuestions(*this, *tessel, {"A", "B", "C"});
    choose(tessel->questionNode(0, 2));
    dialogs.answers.push_back(platform::Answer::no);
    tessel->DeleteQuestionButton->click();
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1: A", "Q2: B", "Q3: C"}));
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->Questions);

    dialogs.answers.push_back(platform::Answer::yes);
    tessel->DeleteQuestionButton->click();
    EXPECT_EQ(dialogs.shown.back(), "yesno: " + shownText(setTexts::deleteQuestion));
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1: A", "Q2: C"}));
    EXPECT_EQ(sets().currentQuestion, -1);
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->TestDetails);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(0));
}

TEST_F(TesselSets, TheReopenMenuListsTheStoredSetsThatStillExist) {
    const std::string rivers = writeSet(dir, "Rivers.mvs", "Rivers", {"Nile"});
    const std::string towns = writeSet(dir, "Towns & Cities.mvs", "Towns", {"Paris"});
    tessel->settings().writeString("RecentFiles", "lastFile0", dir.file("Gone.mvs"));
    tessel->settings().writeString("RecentFiles", "lastFile1", towns);
    tessel->settings().writeString("RecentFiles", "lastFile2", rivers);
    tessel->readStoredOptions();
    ASSERT_EQ(menuTexts(tessel->Reopen), (QStringList{"Towns && Cities", "Rivers"}));

    tessel->Reopen->actions()[1]->trigger();
    EXPECT_EQ(nodeTexts(1), (QStringList{shownText(55) + ": Rivers", "Q1: Nile"}));
    EXPECT_EQ(sets().currentSet, 1);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(1));
    // Reopening leaves the list as it was.
    EXPECT_EQ(menuTexts(tessel->Reopen), (QStringList{"Towns && Cities", "Rivers"}));

    std::filesystem::remove(towns);
    tessel->Reopen->actions()[0]->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shownText(setTexts::recentSetMissing)});
    EXPECT_EQ(tessel->TestTree->topLevelItemCount(), 2);
    EXPECT_EQ(menuTexts(tessel->Reopen), (QStringList{"Towns && Cities", "Rivers"}));
}

// A set of a newer version, in the test's folder.
std::string writeNewerSet(const TestDir& dir, const std::string& file) {
    const std::string path = dir.file(file);
    EXPECT_EQ(writeKindFile(path, setFileText(setTag(defaultSetMarkup(), "version", "2"))), 1);
    return path;
}

// The names of the set's controls and File commands that are off.
QStringList setControlsOff(const TTessel& t) {
    QStringList off;
    for (const QAction* command : {t.Save1, t.SaveAs1, t.CloseMenu})
        if (!command->isEnabled()) off << command->objectName();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             t.TestName, t.ExaminerName, t.allowCheating, t.allowPrinting, t.allowFinishedQuestionViewing,
             t.GraphicStyle, t.NewQuestionButton1, t.NewQuestionButton2, t.DeleteQuestionButton,
             t.PreviewQuestionButton, t.BuildButton, t.CreateWebPagesButton})
        if (!control->isEnabled()) off << control->objectName();
    return off;
}

// A refused set leaves none current and the set's controls off. Choosing a
// set or a question in the tree then makes one current, and its controls
// come back with it.
TEST_F(TesselSets, ChoosingANodeAfterARefusedSetBringsTheSetsControlsBack) {
    const std::string newer = writeNewerSet(dir, "Newer.mvs");
    const QString newerName = QString::fromStdString(newer);
    const std::function<void()> refusals[] = {
        [&] {
            dialogs.fileNameLists.push_back({newerName});
            tessel->Open->trigger();
        },
        // The refused file stays among the recent sets.
        [&] { tessel->Reopen->actions().value(0)->trigger(); },
    };
    for (const auto& refuse : refusals) {
        for (const bool question : {false, true}) {
            SCOPED_TRACE(question ? "a question chosen" : "a set chosen");
            refuse();
            ASSERT_EQ(sets().currentSet, -1);
            ASSERT_EQ(setControlsOff(*tessel).size(), 15) << setControlsOff(*tessel).join(", ").toStdString();
            choose(question ? tessel->questionNode(0, 1) : tessel->rootNode(0));
            EXPECT_EQ(sets().currentSet, 0);
            EXPECT_EQ(tessel->TestPages->currentWidget(), question ? tessel->Questions : tessel->TestDetails);
            EXPECT_TRUE(setControlsOff(*tessel).isEmpty()) << setControlsOff(*tessel).join(", ").toStdString();
        }
    }
}

// A set refused for its version, or one that could not be saved, is named in
// its message: a set of the last run, or one a later start handed over, is
// not one the author just chose.
TEST_F(TesselSets, TheNewerVersionAndFailedSaveMessagesNameTheirFile) {
    const std::string newer = writeNewerSet(dir, "Newer.mvs");
    const std::string unwritable = dir.file("gone/Quiz.mvs");  // its folder is not there
    struct Case {
        const char* what;
        std::function<void()> act;
        int textNumber;
        std::string file;
    };
    const std::vector<Case> cases{
        {"Save",
         [&] {
             set(0).setPath = unwritable;
             tessel->Save1->trigger();
         },
         setTexts::saveFailed, unwritable},
        {"Open",
         [&] {
             dialogs.fileNameLists.push_back({QString::fromStdString(newer)});
             tessel->Open->trigger();
         },
         setTexts::newerVersion, newer},
        {"Reopen", [&] { tessel->Reopen->actions().value(0)->trigger(); }, setTexts::newerVersion, newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        c.act();
        EXPECT_EQ(dialogs.shown.filter("message: "),
                  QStringList{"message: " + shownText(c.textNumber) + "\r\n" + QString::fromStdString(c.file)});
    }
}

// A set file as a damaged or crafted one holds it: the options of a new
// set, named "Maths", whose question block (ahead of most of them) holds
// that text, or the entries as they are, numbered from 0.
std::string setMarkupHolding(const std::string& block) {
    std::string markup = defaultSetMarkup();
    const auto put = [&markup](const std::string& from, const std::string& to) {
        markup.replace(markup.find(from), from.size(), to);
    };
    put("<questionFiles> </questionFiles>", "<questionFiles>" + block + "</questionFiles>");
    put("<TestName>0</TestName>", "<TestName>Maths</TestName>");
    return markup;
}
std::string setFileHolding(const TestDir& dir, const std::string& block) {
    const std::string path = dir.file("Crafted.mvs");
    EXPECT_EQ(writeKindFile(path, setFileText(setMarkupHolding(block))), 1);
    return path;
}
std::string craftedSet(const TestDir& dir, const std::vector<std::string>& entries) {
    std::string block;
    for (size_t n = 0; n < entries.size(); ++n)
        block += "<question" + std::to_string(n) + ">" + entries[n] + "</question" + std::to_string(n) + ">";
    return setFileHolding(dir, block);
}

// What the details page shows of the current set.
QStringList detailsShown(const TTessel& tessel) {
    return {tessel.TestName->text(), tessel.ExaminerName->text(),
            tessel.allowCheating->isChecked() ? "cheating" : "no cheating",
            tessel.allowPrinting->isChecked() ? "printing" : "no printing",
            tessel.allowFinishedQuestionViewing->isChecked() ? "reviewing" : "no reviewing",
            tessel.GraphicStyle->currentText()};
}

TEST_F(TesselSets, WhatAnEntryHoldsNeitherHidesNorChangesTheSetAndEverySaveKeepsItWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;  // question0 first
        bool moveLastFirst;                // the author drags the last question first before saving
    };
    const std::string q = defaultQuestionMarkup();
    const Case cases[] = {
        {"the spare entry holds the end of question1", {q + "</question1>", q, q}, false},
        {"an entry holds a newer version", {q, "<version>2</version>" + q}, false},
        {"an entry switches cheating on", {"<allowCheating>1</allowCheating>" + q, q}, false},
        {"an entry holds the end of the question block", {q, q + "</questionFiles>", q}, false},
        {"an entry holds an unclosed date", {q, "<creationdate>2099" + q, q}, false},
        {"a moved entry holds the end of question1", {q, q, q + "</question1>" + q}, true},
        {"an entry holds the end of the set", {q, "</mvTessel>" + q}, false},
    };
    tessel->sets.clock = [] { return BuildTime{2024, 3, 5, 14, 30, 7, 2}; };
    tessel->CloseMenu->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QString::fromStdString(craftedSet(dir, c.entries));
        dialogs.fileNameLists.push_back({path});
        tessel->Open->trigger();
        dialogs.shown.clear();
        ASSERT_TRUE(sets().hasCurrentSet());
        const int slot = sets().currentSet;
        const int count = static_cast<int>(c.entries.size()) - 1;
        EXPECT_EQ(questionCount(set(slot).questions), count);
        for (size_t n = 0; n < c.entries.size(); ++n) EXPECT_EQ(set(slot).questions[n], c.entries[n]);
        const QStringList details = detailsShown(*tessel);
        EXPECT_EQ(details, (QStringList{"Maths", "", "no cheating", "printing", "reviewing", "Default"}));

        if (c.moveLastFirst) tessel->TestTree->dropHandler(tessel->questionNode(slot, count), tessel->rootNode(slot));
        tessel->NewQuestionButton2->click();
        tessel->Title->setPlainText("Added");
        const QuestionRow edited = set(slot).questions;
        dialogs.shown.clear();  // the open dialog is recorded too
        tessel->Save1->trigger();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
        EXPECT_FALSE(set(slot).modified());
        const std::string firstSave = TestDir::read(path.toStdString());

        // The builder opens what it saved, and saving that changes nothing.
        tessel->CloseMenu->trigger();
        dialogs.fileNameLists.push_back({path});
        tessel->Open->trigger();
        ASSERT_TRUE(sets().hasCurrentSet());
        EXPECT_EQ(set(sets().currentSet).questions, edited);
        EXPECT_EQ(nodeTexts(sets().currentSet).size(), count + 2);
        choose(tessel->rootNode(sets().currentSet));
        EXPECT_EQ(detailsShown(*tessel), details);
        tessel->Save1->trigger();
        EXPECT_EQ(TestDir::read(path.toStdString()), firstSave);
        tessel->CloseMenu->trigger();
    }
}

TEST_F(TesselSets, OpenAndSaveKeepEveryQuestionOfASetInNumberOrder) {
    // Sets written by another program or by hand: each entry by its number
    // as written and the title it holds ("spare" for question0).
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        QStringList shown;  // the question nodes, in order
    };
    const Case cases[] = {
        {"as the builder writes it", {{"0", "spare"}, {"1", "A"}, {"2", "B"}, {"3", "C"}}, {"Q1: A", "Q2: B", "Q3: C"}},
        {"no question0", {{"1", "A"}, {"2", "B"}, {"3", "C"}}, {"Q1: A", "Q2: B", "Q3: C"}},
        {"a gap after question3",
         {{"0", "spare"}, {"1", "A"}, {"2", "B"}, {"3", "C"}, {"5", "E"}},
         {"Q1: A", "Q2: B", "Q3: C", "Q4: E"}},
        {"out of order", {{"0", "spare"}, {"3", "C"}, {"1", "A"}, {"2", "B"}}, {"Q1: A", "Q2: B", "Q3: C"}},
        {"out of order without question0", {{"9", "I"}, {"2", "B"}}, {"Q1: B", "Q2: I"}},
        {"a number twice", {{"0", "spare"}, {"1", "A"}, {"2", "B"}, {"2", "again"}, {"3", "C"}},
         {"Q1: A", "Q2: B", "Q3: C", "Q4: again"}},
        {"numbers past a hundred", {{"0", "spare"}, {"1", "A"}, {"150", "X"}, {"100", "Z"}, {"101", "Y"}},
         {"Q1: A", "Q2: Z", "Q3: X", "Q4: Y"}},
    };
    const std::string spare = setTagText(defaultQuestionMarkup(), "Title", "spare");
    tessel->sets.clock = [] { return BuildTime{2024, 3, 5, 14, 30, 7, 2}; };
    tessel->CloseMenu->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string block;
        bool spareInFile = false;
        for (const auto& [number, title] : c.entries) {
            spareInFile = spareInFile || number == "0";
            block += "<question" + number + ">" + setTagText(defaultQuestionMarkup(), "Title", title) + "</question" +
                     number + ">";
        }
        const QString path = QString::fromStdString(setFileHolding(dir, block));
        dialogs.fileNameLists.push_back({path});
        tessel->Open->trigger();
        ASSERT_TRUE(sets().hasCurrentSet());
        const QStringList nodes = QStringList{shownText(55) + ": Maths"} + c.shown;
        EXPECT_EQ(nodeTexts(sets().currentSet), nodes);
        // The spare entry is the file's own, or a new question's.
        EXPECT_EQ(set(sets().currentSet).questions[0], spareInFile ? spare : defaultQuestionMarkup());
        const QuestionRow opened = set(sets().currentSet).questions;

        dialogs.shown.clear();  // the open dialog is recorded too
        tessel->Save1->trigger();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
        EXPECT_FALSE(set(sets().currentSet).modified());
        const std::string firstSave = TestDir::read(path.toStdString());
        const SetFileReading saved = readSetFile(path.toStdString());
        ASSERT_EQ(saved.entries.size(), static_cast<size_t>(c.shown.size()) + 1);
        for (size_t n = 0; n < saved.entries.size(); ++n) EXPECT_EQ(saved.entries[n], opened[n]) << n;

        // Reopened, the set holds every question the save wrote, and a
        // second save writes the same bytes.
        tessel->CloseMenu->trigger();
        dialogs.fileNameLists.push_back({path});
        tessel->Open->trigger();
        ASSERT_TRUE(sets().hasCurrentSet());
        EXPECT_EQ(nodeTexts(sets().currentSet), nodes);
        EXPECT_EQ(set(sets().currentSet).questions, opened);
        tessel->Save1->trigger();
        EXPECT_EQ(TestDir::read(path.toStdString()), firstSave);
        tessel->CloseMenu->trigger();
    }
}

// Sets written by another program, by hand or crafted: whatever stands
// between entries, every whole entry is shown while the set has room; what
// cannot be shown is named when the set is opened, before a save leaves it
// out (or, for a second question block, while a save keeps it); and a set
// that no save could write back is refused when it is opened.
TEST_F(TesselSets, OpenTellsWhatASetCannotShowAndSaveWritesOnlyWhatTheBuilderOpens) {
    const auto titled = [](const std::string& number, const std::string& title) {
        return "<question" + number + ">" + setTagText(defaultQuestionMarkup(), "Title", title) + "</question" +
               number + ">";
    };
    std::string hundredAndOne = titled("0", "spare");  // questions 1 to 100, then 7 again
    QStringList hundredShown;
    for (int n = 1; n <= 100; ++n) {
        hundredAndOne += titled(std::to_string(n), "T" + std::to_string(n));
        hundredShown << QString("Q%1: T%1").arg(n);
    }
    hundredAndOne += titled("7", "again");
    struct Case {
        const char* name;
        std::string markup;   // the set file's markup
        QStringList shown;    // the question nodes; none when the set is refused
        int openText;         // the message on opening, or 0
        int reopenText;       // the message on opening the saved set, or 0
    };
    const Case cases[] = {
        {"a word between entries", setMarkupHolding(titled("0", "spare") + "junk" + titled("1", "A") + titled("2", "B")),
         {"Q1: A", "Q2: B"}, 0, 0},
        {"a comment between entries", setMarkupHolding(titled("0", "spare") + "<!-- old -->" + titled("1", "A")),
         {"Q1: A"}, 0, 0},
        {"non-breaking spaces between entries",
         setMarkupHolding("\xA0" + titled("0", "spare") + "\xA0" + titled("1", "A") + "\xA0"), {"Q1: A"}, 0, 0},
        {"a hundred questions and one more", setMarkupHolding(hundredAndOne), hundredShown, setTexts::entriesLeftOut, 0},
        {"an entry that never ends", setMarkupHolding(titled("0", "spare") + titled("1", "A") + "<question2>B"),
         {"Q1: A"}, setTexts::entriesLeftOut, 0},
        {"a version 1 inside the display date, the set's own 2",
         "<creationDisplayDate>x<version>1</version></creationDisplayDate><questionFiles><question1><qType>2</qType>"
         "<Title>A</Title></question1></questionFiles><TestName>T</TestName><creator>tl1</creator><version>2</version>",
         {}, setTexts::newerVersion, 0},
        // Writing the date anew takes out the element that closed <x>; the
        // set's own version would then be the 2 inside it.
        {"elements that hold one another",
         "<x><creationdate></x><version>1</version></creationdate><version>2</version><TestName>T</TestName>", {},
         setTexts::notASet, 0},
        {"a second question block", setMarkupHolding(titled("0", "spare") + titled("1", "A")) +
                                        "<questionFiles>" + titled("0", "spare") + titled("1", "B") + titled("2", "C") +
                                        "</questionFiles>",
         {"Q1: A"}, setTexts::furtherQuestionBlocks, setTexts::furtherQuestionBlocks},
        {"question0 twice", setMarkupHolding(titled("0", "spare") + titled("1", "A") + titled("0", "spare again")),
         {"Q1: A"}, 0, 0},
    };
    tessel->sets.clock = [] { return BuildTime{2024, 3, 5, 14, 30, 7, 2}; };
    tessel->CloseMenu->trigger();
    const auto messages = [this] { return dialogs.shown.filter("message: "); };
    const auto message = [this](int textNumber, const std::string& path) {
        return QStringList{"message: " + shownText(textNumber) + "\r\n" + QString::fromStdString(path)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("Crafted.mvs");
        ASSERT_EQ(writeKindFile(path, setFileText(c.markup)), 1);
        const std::string file = TestDir::read(path);
        dialogs.shown.clear();
        dialogs.fileNameLists.push_back({QString::fromStdString(path)});
        tessel->Open->trigger();
        EXPECT_EQ(messages(), c.openText ? message(c.openText, path) : QStringList{});
        const bool opened = !c.shown.isEmpty();
        ASSERT_EQ(sets().hasCurrentSet(), opened);
        if (!opened) {
            EXPECT_EQ(TestDir::read(path), file);
            EXPECT_EQ(tessel->TestTree->topLevelItemCount(), 0);
            continue;
        }
        const int slot = sets().currentSet;
        EXPECT_EQ(nodeTexts(slot).mid(1), c.shown);
        const QuestionRow shown = set(slot).questions;

        dialogs.shown.clear();
        tessel->Save1->trigger();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
        // The set's own reader finds in the saved file every question shown.
        const SetFileReading saved = readSetFile(path);
        ASSERT_EQ(saved.status, SetFileStatus::ok);
        EXPECT_FALSE(saved.leavesEntriesOut());
        ASSERT_EQ(saved.entries.size(), static_cast<size_t>(c.shown.size()) + 1);
        for (size_t n = 0; n < saved.entries.size(); ++n) EXPECT_EQ(saved.entries[n], shown[n]) << n;
        const std::string firstSave = TestDir::read(path);

        // Reopened, the set shows the same, telling only of what the save
        // kept unshown, and saves the same bytes.
        tessel->CloseMenu->trigger();
        dialogs.shown.clear();
        dialogs.fileNameLists.push_back({QString::fromStdString(path)});
        tessel->Open->trigger();
        EXPECT_EQ(messages(), c.reopenText ? message(c.reopenText, path) : QStringList{});
        ASSERT_TRUE(sets().hasCurrentSet());
        EXPECT_EQ(nodeTexts(sets().currentSet).mid(1), c.shown);
        tessel->Save1->trigger();
        EXPECT_EQ(TestDir::read(path), firstSave);
        tessel->CloseMenu->trigger();
    }
}

// A damaged set whose elements hold one another, but which a save can
// write back, opens without a word; Save As keeps the author's edit in the
// new file and leaves the damaged one as it was.
TEST_F(TesselSets, SaveAsKeepsTheEditsOfADamagedSetThatOpens) {
    const std::string damaged = dir.file("Damaged.mvs");
    const std::string question = setTagText(defaultQuestionMarkup(), "Title", "Old title");
    ASSERT_EQ(writeKindFile(damaged, setFileText("<x><creationdate></x><version>1</version></creationdate>"
                                                 "<questionFiles><question0>" +
                                                 defaultQuestionMarkup() + "</question0><question1>" + question +
                                                 "</question1></questionFiles><TestName>T</TestName>")),
              1);
    const std::string file = TestDir::read(damaged);
    tessel->CloseMenu->trigger();
    dialogs.shown.clear();
    dialogs.fileNameLists.push_back({QString::fromStdString(damaged)});
    tessel->Open->trigger();
    EXPECT_EQ(dialogs.shown.filter("message: "), QStringList{});
    ASSERT_TRUE(sets().hasCurrentSet());
    choose(tessel->questionNode(sets().currentSet, 1));
    tessel->Title->setPlainText("Rivers of Europe");
    ASSERT_TRUE(set(sets().currentSet).modified());

    dialogs.fileNames.push_back(QString::fromStdString(dir.file("Rescued")));
    tessel->SaveAs1->trigger();
    EXPECT_EQ(dialogs.shown.filter("message: "), QStringList{});
    EXPECT_FALSE(set(sets().currentSet).modified());
    EXPECT_EQ(TestDir::read(damaged), file);
    tessel->CloseMenu->trigger();

    dialogs.fileNameLists.push_back({QString::fromStdString(dir.file("Rescued.mvs"))});
    tessel->Open->trigger();
    ASSERT_TRUE(sets().hasCurrentSet());
    EXPECT_EQ(nodeTexts(sets().currentSet), (QStringList{shownText(55) + ": T", "Q1: Rivers of Europe"}));
}

TEST_F(TesselSets, TheSaveDateNamesItsDayAndMonthInTheProgramsLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    tessel->sets.clock = [] { return BuildTime{2024, 8, 13, 14, 30, 7, 2}; };
    dialogs.fileNames.push_back(QString::fromStdString(dir.file("Dates")));
    tessel->Save1->trigger();
    QLocale::setDefault(before);
    const std::string markup = readSetFile(dir.file("Dates.mvs")).markup;
    // Stored in the files' code page: "û" is one byte.
    EXPECT_EQ(getTagText(markup, "creationDisplayDate"), "2:30 pm, mardi 13 ao\xFBt, 2024");
    EXPECT_EQ(getTag(markup, "creationdate"), "20240813143007");
}

class TesselAudio : public BuilderInOwnFolder {
protected:
    // The sound device opened the file and played it.
    bool played(const std::string& open) const {
        const auto& c = device.commands;
        return std::find(c.begin(), c.end(), open) != c.end() && !c.empty() && c.back().rfind("play ", 0) == 0;
    }
};

TEST_F(TesselAudio, MessagesSpeakTheirKeysWhileAudioMessagesIsOnAndTellMeRepeatsTheLast) {
    // An MP3 file starts with a frame's sync bytes.
    const std::string sound = program.write("TLSounds/s26.mp3", std::string("\xFF\xF3", 2) + "frame");
    const std::string open = "open " + sound;
    choose(tessel->questionNode(0, 1));

    tessel->setAudioMessages(true);
    tessel->DeleteQuestionButton->click();
    EXPECT_TRUE(played(open));
    EXPECT_EQ(tessel->lastAudioKey, "s26");

    tessel->AudioMessages->trigger();
    EXPECT_FALSE(tessel->AudioMessages->isChecked());
    EXPECT_FALSE(tessel->settings().readBool("playMessages", true));
    device.commands.clear();
    tessel->DeleteQuestionButton->click();
    EXPECT_TRUE(device.commands.empty());
    tessel->PlayLastAudioMessage->trigger();
    EXPECT_TRUE(played(open));

    // A key of two characters is remembered but names no sound.
    device.commands.clear();
    tessel->audioMessage("s2");
    tessel->PlayLastAudioMessage->trigger();
    EXPECT_TRUE(device.commands.empty());

    tessel->AudioMessages->trigger();
    EXPECT_TRUE(tessel->AudioMessages->isChecked());
    EXPECT_TRUE(tessel->settings().readBool("playMessages", false));
}

}  // namespace
