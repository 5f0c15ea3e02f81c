// New Question's template chooser: what it lists, and what each way of
// closing it opens.
#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/EditorFixture.h"
#include "editor/inspect.h"
#include "editor/templateChooser.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using Names = std::vector<std::string>;

Names namesOf(const std::vector<TemplateFile>& list) {
    Names names;
    for (const TemplateFile& t : list) names.push_back(t.name);
    return names;
}

// Each case lists a folder's file names and expects the display names in row order, with "Blank
// question" as the blank row's text: sorting ignores case, only a final ".mvq" in any case counts
// and is stripped (so "c.x.mvq" gives "c.x"), a template named like the blank row is dropped,
// names equal but for case put capitals first ("A" before "a"), and an empty folder gives no rows.
TEST(TemplateList, NamesAndOrder) {
    struct Case {
        Names files;
        Names expected;
    };
    const Case cases[] = {
        {{"b.mvq", "A.mvq", "c.x.mvq"}, {"A", "b", "c.x"}},
        // only question files, whatever the case of their extension
        {{"notes.txt", "x.mvqq", "mvq", "Upper.MVQ", "lower.mvq"}, {"lower", "Upper"}},
        // a template named like the blank row is not offered twice
        {{"Blank question.mvq", "Quiz.mvq"}, {"Quiz"}},
        // names equal but for case stand in a fixed order
        {{"a.mvq", "B.mvq", "A.mvq"}, {"A", "a", "B"}},
        {{}, {}},
    };
    // The blank row's own text never appears in the result; it names only what to drop.
    for (const Case& c : cases) EXPECT_EQ(namesOf(templateList(c.files, "Blank question")), c.expected);
}

// The display name loses its extension, but the file name to open is kept as found, capital ".MVQ"
// included.
TEST(TemplateList, KeepsTheFileNameToOpen) {
    EXPECT_EQ(templateList({"Quiz.MVQ"}, "Blank"), (std::vector<TemplateFile>{{"Quiz", "Quiz.MVQ"}}));
}

std::vector<QString> rowsOf(const QListWidget* grid) {
    std::vector<QString> rows;
    for (int i = 0; i < grid->count(); ++i) rows.push_back(grid->item(i)->text());
    return rows;
}

// startsWithBlankQuestion returns false, so each test starts with no question window open and
// MDIChildCount counts only what New Question opens.
class TemplateChooser : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }

    // A program folder of the test's own holding the shipped language file
    // and the given templates, each a copy of a shipped one.
    void useProgramFolder(const Names& templateFiles) {
        // The copied language file lets the form load its texts from the test's folder. Every
        // template is a byte copy of "Title and question.mvq", so only the file names differ.
        const std::string shipped = platform::programFolder();
        std::filesystem::create_directories(program.path / "EdLang");
        std::filesystem::create_directories(program.path / "Templates");
        std::filesystem::copy_file(osPath(shipped + "EdLang/English.mvc"), program.path / "EdLang/English.mvc");
        for (const std::string& name : templateFiles)
            std::filesystem::copy_file(osPath(shipped + "Templates/Title and question.mvq"),
                                       program.path / "Templates" / name);
        // Tests that need the chooser to list this folder rebuild the form after this call.
        qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.path.string()));
    }
    void TearDown() override {
        EditorFixture::TearDown();
        // Unset after the base teardown so later tests read the shipped program folder again.
        qunsetenv("MV_PROGRAM_DIR");
    }
    // Runs New Question; `act` is what the author does in the chooser.
    TMDIChild* newQuestion(std::function<void(TTemplateDialog*)> act) {
        // The queued callback runs while the chooser is shown; the queue passes a plain QDialog,
        // hence the cast. newQuestionFromTemplate returns the opened window, or nullptr when
        // nothing opens.
        dialogs.whileShown.push_back([act](QDialog* form) { act(static_cast<TTemplateDialog*>(form)); });
        return newQuestionFromTemplate(*form);
    }
    static void choose(TTemplateDialog* d, const QString& row) {
        const auto found = d->TemplateGrid->findItems(row, Qt::MatchExactly);
        // A failed ASSERT here leaves only this helper, not the test; the row text must match
        // exactly one item.
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        d->TemplateGrid->setCurrentItem(found.front());
    }
    // Text areas and shapes: what the shipped templates hold.
    static int objectCount(TMDIChild* w) {
        // Counts the non-null entries in the text and shape slot tables: a blank question gives 0,
        // "Title and question" 2, "Framed question" 3.
        const auto used = [](const auto& table) {
            return std::count_if(table.begin(), table.end(), [](const auto* o) { return o != nullptr; });
        };
        return static_cast<int>(used(w->textSlots) + used(w->shapeSlots));
    }

    TestDir program;
};

// With the shipped folder, row 0 is text 290 converted from cp1252, and the initial choice is that
// same text.
TEST_F(TemplateChooser, ListsTheBlankRowFirstThenTheShippedTemplates) {
    TTemplateDialog* d = templateDialog();
    d->fillTemplateList();
    EXPECT_EQ(rowsOf(d->TemplateGrid), (std::vector<QString>{platform::fromCp1252(text(290)), "Framed question",
                                                               "Title and question"}));
    EXPECT_EQ(d->choice, text(290));
    EXPECT_EQ(d->windowTitle(), "New Question");
    EXPECT_EQ(d->OKButton->text(), "OK");
    EXPECT_EQ(d->CancelButton->text(), "Cancel");
}

// The rebuilt form lists the test's folder: "readme.txt" is dropped, and the blank row reads
// "Blank question" from the copied English file.
TEST_F(TemplateChooser, SortsTheFolderWithoutRegardToCase) {
    useProgramFolder({"b.mvq", "A.mvq", "c.x.mvq", "readme.txt"});
    form.reset();
    form = std::make_unique<TMainForm>(nullptr, &device);
    TTemplateDialog* d = templateDialog();
    d->fillTemplateList();
    EXPECT_EQ(rowsOf(d->TemplateGrid), (std::vector<QString>{"Blank question", "A", "b", "c.x"}));
}

// The window opened from a template is untitled and stays out of the recent list. Closing it must
// leave the template's bytes unchanged.
TEST_F(TemplateChooser, ATemplateOpensUntitledAndStaysAsItWas) {
    const std::string path = platform::programFolder() + "Templates/Title and question.mvq";
    const std::string before = TestDir::read(path);
    ASSERT_FALSE(before.empty());
    TMDIChild* w = newQuestion([](TTemplateDialog* d) {
        choose(d, "Title and question");
        d->OKButton->click();
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(form->MDIChildCount(), 1);
    EXPECT_TRUE(w->filePath.empty());
    EXPECT_EQ(objectCount(w), 2);
    EXPECT_EQ(std::count(form->recentQuestions.begin(), form->recentQuestions.end(), path), 0);
    w->subWindow()->close();
    EXPECT_EQ(TestDir::read(path), before);
}

TEST_F(TemplateChooser, DoubleClickOpensTheRow) {
    TMDIChild* w = newQuestion([](TTemplateDialog* d) {
        choose(d, "Framed question");
        QListWidgetItem* row = d->TemplateGrid->currentItem();
        // The signal is emitted directly rather than by simulating a mouse click, so the test
        // checks the handler's connection.
        emit d->TemplateGrid->itemDoubleClicked(row);
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(objectCount(w), 3);
}

TEST_F(TemplateChooser, RowZeroIsAlwaysABlankQuestion) {
    // Even when the blank row's text names a template, and a file of that
    // name lies in the working folder, row 0 opens a blank question.
    TTemplateDialog* d = templateDialog();
    // The dialog was made before this text change, yet its rows show the new text, so the list is
    // filled when the dialog is shown.
    form->uiTexts[290] = "Title and question";
    const std::string named = dir.write("Title and question", TestDir::read(platform::programFolder() +
                                                                             "Templates/Title and question.mvq"));
    const QString kept = QDir::currentPath();
    // The current folder is changed only for the New Question call and restored right after it,
    // before any expectation runs.
    QDir::setCurrent(QString::fromStdString(dir.path.string()));
    TMDIChild* w = newQuestion([](TTemplateDialog* d) { d->OKButton->click(); });
    QDir::setCurrent(kept);
    // The shipped template of the same name is left out of the rows, as in TemplateList.
    EXPECT_EQ(rowsOf(d->TemplateGrid), (std::vector<QString>{"Title and question", "Framed question"}));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->filePath.empty());
    EXPECT_EQ(objectCount(w), 0);
    // Confirms that the same-named file was really written, so the case is a real test.
    EXPECT_FALSE(named.empty());
}

TEST_F(TemplateChooser, CancelOpensNothing) {
    const std::function<void(TTemplateDialog*)> ways[] = {
        [](TTemplateDialog* d) { d->CancelButton->click(); },
        [](TTemplateDialog* d) {
            choose(d, "Framed question");
            d->CancelButton->click();
            // Cancel replaces a chosen row with the cancel marker.
            EXPECT_EQ(d->choice, TTemplateDialog::cancelMarker);
        },
        [](TTemplateDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](TTemplateDialog*) {},  // closed from its title bar
    };
    // Each way closes the chooser with no window opened, and after all four the count is still 0.
    for (const auto& way : ways) EXPECT_EQ(newQuestion(way), nullptr);
    EXPECT_EQ(form->MDIChildCount(), 0);
}

// The first showing is cancelled with "Framed question" selected; the second must start again on
// row 0 with text 290, and OK there opens an empty question.
TEST_F(TemplateChooser, EachShowingStartsOnTheBlankRow) {
    newQuestion([](TTemplateDialog* d) {
        choose(d, "Framed question");
        d->CancelButton->click();
    });
    TMDIChild* w = newQuestion([this](TTemplateDialog* d) {
        EXPECT_EQ(d->choice, text(290));
        EXPECT_EQ(d->TemplateGrid->currentRow(), 0);
        d->OKButton->click();
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(objectCount(w), 0);
}

TEST_F(TemplateChooser, ATemplateGoneSinceListingOpensNothing) {
    useProgramFolder({"Gone.mvq"});
    form.reset();
    form = std::make_unique<TMainForm>(nullptr, &device);
    EXPECT_EQ(newQuestion([this](TTemplateDialog* d) {
                  choose(d, "Gone");
                  // The template is removed after listing but before OK, so opening it fails and
                  // no window opens.
                  std::filesystem::remove(program.path / "Templates/Gone.mvq");
                  d->OKButton->click();
              }),
              nullptr);
    EXPECT_EQ(form->MDIChildCount(), 0);
}

}  // namespace

// Uses the fixture's defaults, including its open window `w` and the Inspector.
class ToolWindowTexts : public EditorFixture {};

// Making the chooser loads its texts after `w`'s "windowSize" is set to index 2; the Inspector's
// combo box and `w`'s settings markup must still show 2.
TEST_F(ToolWindowTexts, AWindowMadeLaterTakesItsTextsAndLeavesTheOpenWindowsAsTheyShow) {
    w->changeSetting("windowSize", "2");
    auto* size = Inspector->findChild<QComboBox*>("windowSize");
    ASSERT_NE(size, nullptr);
    ASSERT_EQ(size->currentIndex(), 2);
    TTemplateDialog* chooser = templateDialog();
    EXPECT_EQ(size->currentIndex(), 2);
    EXPECT_EQ(getTag(w->settingsMarkup, "windowSize"), "2");
    EXPECT_EQ(chooser->windowTitle(), "New Question");
    EXPECT_EQ(chooser->OKButton->text(), "OK");
}

// Runs the full FileNew1Execute path. The chooser opens the template by its kept file name
// "Upper.MVQ", giving an untitled window with objects.
TEST_F(TemplateChooser, ATemplateWhoseExtensionIsInCapitalsOpensFromNewQuestion) {
    useProgramFolder({"Upper.MVQ"});
    dialogs.whileShown.push_back([](QDialog* form) {
        auto* d = static_cast<TTemplateDialog*>(form);
        choose(d, "Upper");
        d->OKButtonClick();
    });
    MainForm->FileNew1Execute();
    ASSERT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_GT(objectCount(MainForm->MDIChildren(0)), 0);
    EXPECT_TRUE(MainForm->MDIChildren(0)->filePath.empty());
}
