// The question window's menus and trying a question: play, pause, mark,
// cheat and reset, from the window's own items and from the main window's
// toolbar.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "../support/EditorFixture.h"
#include "editor/inspect.h"
#include "editor/objectTables.h"
#include "editor/templateChooser.h"
#include "objects/AnswerEdit.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvtext.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/templateFilling.h"

namespace {

class PlayTest : public EditorFixture {
protected:
    QAction* item(const char* name) const { return w->findChild<QAction*>(name); }
    int alive(const auto& table) const {
        int n = 0;
        for (const auto* object : table) n += object && object->alive ? 1 : 0;
        return n;
    }
};

// Cheat's pause, recorded instead of waited.
struct NoCheatWait {
    std::function<void(int)> saved = std::move(TMDIChild::cheatWait);
    std::vector<int> waits;
    std::function<void()> during;
    NoCheatWait() {
        TMDIChild::cheatWait = [this](int ms) {
            waits.push_back(ms);
            if (during) during();
        };
    }
    ~NoCheatWait() { TMDIChild::cheatWait = std::move(saved); }
};

}  // namespace

TEST_F(PlayTest, TheWindowsItemsHaveTheirNamesShortcutsAndFirstStates) {
    struct Case {
        const char* name;
        const char* keys;
        bool enabled;
    };
    const Case cases[] = {
        {"NewTest1", "", true},          {"Close1", "", true},         {"Save1", "Ctrl+S", true},
        {"SaveAs1", "", true},           {"PageSetup1", "", true},     {"Print1", "", true},
        {"Undo", "Ctrl+Z", true},       {"Redo", "Ctrl+Shift+Z", false}, {"Delete1", "Del", true},
        {"Cut", "Ctrl+X", false},        {"Copy", "Ctrl+C", false},    {"Paste", "Ctrl+V", false},
        {"Duplicate", "Ctrl+D", false},  {"SelectAll", "Ctrl+A", true}, {"TextArea1", "Ctrl+1", true},
        {"CreateShape1", "Ctrl+2", true}, {"CreatePicture1", "Ctrl+3", true}, {"Field1", "Ctrl+4", true},
        {"CreateButton1", "Ctrl+5", true}, {"Play1", "Ctrl+P", true},  {"Pause1", "Ctrl+L", false},
        {"Mark1", "Ctrl+M", false},      {"Cheat1", "Ctrl+T", false},  {"Reset1", "Ctrl+R", false},
        {"History1", "Ctrl+H", true},
    };
    // A window as it opens, before anything was done in it (setting it up
    // offers Undo at once).
    TMDIChild* fresh = MainForm->openQuestionFile("", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* action = fresh->findChild<QAction*>(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), QKeySequence(c.keys));
        EXPECT_EQ(action->isEnabled(), c.enabled);
    }
    // The menus the language file names, and the main window's Drag Item
    // among the Create items.
    for (const char* menu : {"File1", "Reopen", "Edit1", "Create1", "Control1", "View1", "LangChoices", "Help1"})
        EXPECT_NE(fresh->findChild<QMenu*>(menu), nullptr) << menu;
    EXPECT_TRUE(fresh->Create1->actions().contains(MainForm->DragCreate));
    EXPECT_EQ(MainForm->DragCreate->shortcut(), QKeySequence("Ctrl+7"));
}

TEST_F(PlayTest, TheResultsOfAQuestionWithoutAnswerObjects) {
    const std::string closing = text(35) + " 0.00\r\n" + text(36) + " 0.00\r\n" + text(37) + ": 0.00";
    struct Case {
        const char* resultsText;  // nullptr: the question has none
        std::string head;
    };
    const Case cases[] = {
        {nullptr, "\r\n\r\n"},
        {"-empty45646-", ""},
        {"Hi", "Hi\r\n\r\n"},
        {"x < y & <b>", "x < y & <b>\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultsText ? c.resultsText : "none");
        TMDIChild* win = MainForm->openQuestionFile("", false);
        win->settingsMarkup = removeTag(win->settingsMarkup, "ResultsText");
        if (c.resultsText) win->changeSetting("ResultsText", c.resultsText);
        win->PlayClick();
        win->MarkAnswer();
        EXPECT_EQ(win->lastResults, c.head + closing);
        EXPECT_EQ(Inspector->Results->toPlainText().toStdString(),
                  QString::fromStdString(c.head + closing).replace("\r\n", "\n").toStdString());
        win->PauseClick();
        win->savedPosition = win->historyPosition;
    }
}

TEST_F(PlayTest, PlayFromEitherPlaceLeavesNothingThatEdits) {
    const std::function<void()> routes[] = {
        [this] { w->Play1->trigger(); },
        [] { MainForm->PlayButton->click(); },
    };
    w->CreateNewTextArea();
    // The drag command is an advanced one.
    MainForm->setAdvancedOptionsVisible(true);
    QApplication::setActiveWindow(MainForm);
    w->setFocus();
    for (const auto& play : routes) {
        play();
        ASSERT_EQ(w->playMode, 1);
        EXPECT_FALSE(w->Play1->isEnabled());
        for (QAction* a : {w->Pause1, w->Mark1, w->Cheat1, w->Reset1}) EXPECT_TRUE(a->isEnabled());
        for (QAction* a : w->editingCommands->actions()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(MainForm->DragCreate->isEnabled());
        // The shortcuts are off with their items.
        QTest::keyClick(w, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_7, Qt::ControlModifier);
        EXPECT_EQ(alive(w->textSlots), 1);
        EXPECT_EQ(alive(w->dragSlots), 0);
        w->PauseClick();
        ASSERT_EQ(w->playMode, 0);
        // Back as they were: Undo follows the history, Copy the selection.
        EXPECT_TRUE(w->Undo->isEnabled());
        EXPECT_FALSE(w->Copy->isEnabled());
        EXPECT_TRUE(w->NewTextArea1->isEnabled());
        EXPECT_TRUE(MainForm->DragCreate->isEnabled());
    }
    QTest::keyClick(w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(alive(w->textSlots), 2);
}

TEST_F(PlayTest, PausingTakesTheAnswersBackHidesTheFeedbackAndStopsTheSound) {
    w->CreateNewTextField();
    w->CreateNewFeedback();
    w->changeSetting("FeedbackCriteria", "5");  // shown whatever the score
    w->PlayClick();
    mvField* field = w->fieldSlots[0];
    ASSERT_NE(field->answerEdit, nullptr);
    field->answerEdit->setText("Paris");
    w->MarkAnswer();
    EXPECT_FALSE(w->lastResults.empty());
    EXPECT_NE(w->feedbackSlots[0]->panel, nullptr);
    device.commands.clear();
    w->PauseClick();
    EXPECT_TRUE(w->lastResults.empty());
    EXPECT_TRUE(Inspector->Results->toPlainText().isEmpty());
    // In design the box shows as the author lays it out, not as feedback.
    EXPECT_EQ(w->feedbackSlots[0]->playMode, 0);
    w->PlayClick();
    EXPECT_TRUE(w->fieldSlots[0]->answerEdit->text().isEmpty());
    EXPECT_EQ(w->feedbackSlots[0]->panel, nullptr);
}

TEST_F(PlayTest, CheatShowsTheAnswersForASecondThenTheUsersOwn) {
    w->CreateNewTextField();
    w->changeSetting("FieldAnswer1", "Paris");
    w->PlayClick();
    mvField* field = w->fieldSlots[0];
    field->answerEdit->setText("Rome");
    NoCheatWait wait;
    QString shown;
    wait.during = [&] {
        shown = field->answerEdit->text();
        // A key pressed while the answers show is not taken.
        QCoreApplication::postEvent(field->answerEdit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    };
    w->Cheat1->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(wait.waits, std::vector<int>{1000});
    EXPECT_EQ(shown, "Paris");
    EXPECT_EQ(field->answerEdit->text(), "Rome");
    // The toolbar button shows them while it is held down.
    QTest::mousePress(MainForm->CheatButton, Qt::LeftButton);
    EXPECT_EQ(field->answerEdit->text(), "Paris");
    QTest::mouseRelease(MainForm->CheatButton, Qt::LeftButton);
    EXPECT_EQ(field->answerEdit->text(), "Rome");
}

TEST_F(PlayTest, AnotherWindowShowsItsOwnResultsWhenActivated) {
    w->PlayClick();
    w->MarkAnswer();
    const QString marked = Inspector->Results->toPlainText();
    ASSERT_FALSE(marked.isEmpty());
    TMDIChild* other = MainForm->openQuestionFile("", false);
    other->fActivate();
    EXPECT_TRUE(Inspector->Results->toPlainText().isEmpty());
    w->fActivate();
    EXPECT_EQ(Inspector->Results->toPlainText(), marked);
}

TEST_F(PlayTest, UndoAndRedoWaitWhileATextIsTypedInPlaceAndPlayStoresTheTyping) {
    w->CreateNewTextArea();
    w->CreateNewShape();
    w->undo();  // the shape again, so that Redo has a step to go to
    mvText* area = w->textSlots[0];
    area->setSelected(true);
    area->startInPlaceEdit();
    ASSERT_EQ(w->textEditState(), 2);
    area->memo->setPlainText("typed");
    const int at = w->historyPosition;
    w->Undo->trigger();
    w->Redo->trigger();
    EXPECT_EQ(w->historyPosition, at);
    EXPECT_EQ(w->textEditState(), 2);
    // Trying the question takes what was typed first, as its own step.
    w->PlayClick();
    EXPECT_EQ(getTagText(area->markup, "mvString"), "typed");
    EXPECT_EQ(w->historyPosition, at + 1);
}

TEST_F(PlayTest, TheBundledQuestionIsAnsweredMarkedAndGivesItsFeedback) {
    TMDIChild* capitals = MainForm->openQuestionFile(platform::programFolder() + "Examples/Capitals.mvq", false);
    ASSERT_NE(capitals, nullptr);
    ASSERT_NE(capitals->fieldSlots[0], nullptr);
    ASSERT_NE(capitals->buttonSlots[1], nullptr);
    capitals->PlayClick();
    capitals->fieldSlots[0]->answerEdit->setText("Paris");
    // The first sentence is true (the left half), the second false.
    mvButton* seine = capitals->buttonSlots[0];
    mvButton* lyon = capitals->buttonSlots[1];
    seine->tfMouseDown(10);
    seine->tfMouseUp(10);
    const int right = lyon->stateImages[0]->width() - 10;
    lyon->tfMouseDown(right);
    lyon->tfMouseUp(right);
    capitals->MarkAnswer();
    const std::string ending = text(37) + ": 3.00";
    EXPECT_EQ(capitals->lastResults.substr(capitals->lastResults.size() - ending.size()), ending);
    EXPECT_NE(capitals->feedbackSlots[0]->panel, nullptr);  // all right
    EXPECT_EQ(capitals->feedbackSlots[1]->panel, nullptr);  // the last resort stays hidden
    capitals->PauseClick();
}

// Every question the program ships with answer buttons (the examples, the
// templates and each graphic style's question templates) holds the size of
// each button's picture as the editor writes it when it builds the button:
// a web test built from one unsaved splits a true/false button where Play
// does and puts its marks by the picture.
TEST_F(PlayTest, TheShippedQuestionsHoldTheSizesOfTheirButtonPictures) {
    namespace fs = std::filesystem;
    int buttons = 0;
    for (const char* folder : {"Examples", "Templates", "TesselTemplates"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(platform::programFolder() + folder)) {
            if (entry.path().extension() != ".mvq") continue;
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            std::string stored = getTag(readKindFile(path), "mvQuestion");
            const std::vector<std::string> blocks = takeBlocks(stored, "mvButton", 60);
            if (blocks.empty()) continue;
            TMDIChild* window = MainForm->openQuestionFile(path, false);
            ASSERT_NE(window, nullptr);
            size_t built = 0;
            for (const mvButton* button : window->buttonSlots) {
                if (!button || !button->alive) continue;
                const std::string id = getTagText(button->markup, "id");
                const auto block = std::find_if(blocks.begin(), blocks.end(),
                                                [&id](const std::string& b) { return getTagText(b, "id") == id; });
                ASSERT_NE(block, blocks.end()) << id;
                EXPECT_EQ(getTag(*block, "buttonWidth"), getTag(button->markup, "buttonWidth")) << id;
                EXPECT_EQ(getTag(*block, "buttonHeight"), getTag(button->markup, "buttonHeight")) << id;
                EXPECT_NE(getTag(*block, "buttonWidth"), "") << id;
                ++built;
            }
            EXPECT_EQ(built, blocks.size());
            buttons += static_cast<int>(built);
            window->close();
        }
    }
    // The example's two true/false buttons and the style's 19 choices and statements.
    EXPECT_EQ(buttons, 21);
}

// Layer 0 is drawn on top, so a filled shape under a shipped question's text
// must stand on a higher layer than the text, or the text is hidden.
TEST_F(PlayTest, EveryShippedTextLiesAboveTheFilledShapesItOverlaps) {
    namespace fs = std::filesystem;
    const auto rectOf = [](const std::string& block, const char* prefix) {
        const std::string p(prefix);
        return QRect(getTagInt(block, p + "Left", 0), getTagInt(block, p + "Top", 0), getTagInt(block, p + "Width", 0),
                     getTagInt(block, p + "Height", 0));
    };
    int pairs = 0;
    for (const char* folder : {"Examples", "Templates", "TesselTemplates"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(platform::programFolder() + folder)) {
            if (entry.path().extension() != ".mvq") continue;
            SCOPED_TRACE(entry.path().string());
            std::string stored = getTag(readKindFile(entry.path().string()), "mvQuestion");
            std::string shapesMarkup = stored;
            const std::vector<std::string> texts = takeBlocks(stored, "mvText", 60);
            const std::vector<std::string> shapes = takeBlocks(shapesMarkup, "mvShape", 60);
            for (const std::string& text : texts) {
                for (const std::string& shape : shapes) {
                    if (getTagInt(shape, "ShapeTransparent", 0) == 1) continue;
                    if (!rectOf(text, "text").intersects(rectOf(shape, "Shape"))) continue;
                    ++pairs;
                    EXPECT_LT(getTagInt(text, "TextLayer", 6), getTagInt(shape, "ShapeLayer", 6))
                        << getTagText(text, "textName") << " under " << getTagText(shape, "ShapeName");
                }
            }
        }
    }
    EXPECT_GT(pairs, 0);
}

// Every value the author types passes the typing filter, so an accepted
// answer typed with an accented letter is stored without it, as files and
// the player know it. A student who types the same answer is marked right.
TEST_F(PlayTest, AnAnswerTypedWithAnAccentedLetterIsMarkedRight) {
    w->CreateNewTextField();
    mvField* field = w->fieldSlots[0];
    ASSERT_NE(field, nullptr);
    w->changeSetting("FieldAnswer1", "Stra\xDF" "e");
    w->changeSetting("FieldMarkIfCorrect", "1");
    w->changeSetting("FieldMarkIfIncorrect", "0");
    EXPECT_EQ(getTagText(field->markup, "FieldAnswer1"), "Strae");
    struct Case {
        const char* typed;
        const char* score;
    };
    const Case cases[] = {
        {"Stra\xDF" "e", "1.00"},
        {"  STRA\xDF" "E  ", "1.00"},
        {"Strae", "1.00"},
        {"Strasse", "0.00"},
        // Nothing is left of it to compare: it is wrong, not unanswered.
        {"\xDF", "0.00"},
    };
    w->PlayClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // As a paste or the keyboard's compose key leaves it in the box.
        field->answerEdit->setText(platform::fromCp1252(c.typed));
        w->MarkAnswer();
        const std::string ending = text(37) + ": " + c.score;
        ASSERT_GE(w->lastResults.size(), ending.size());
        EXPECT_EQ(w->lastResults.substr(w->lastResults.size() - ending.size()), ending);
        ASSERT_NE(field->markImage, nullptr);
        EXPECT_EQ(field->markImage->pixmap().toImage(),
                  (std::string(c.score) == "1.00" ? w->tickPicture() : w->crossPicture()).toImage());
    }
    w->PauseClick();
}

// The "Title and question" template's question text is a box over most of
// the page, and the author places the answer buttons on it. While the
// question is tried the text does nothing with a click, so the click reaches
// the button under it, as the pointer finds it in the window; in design the
// text still lies over the buttons of its layer.
TEST_F(PlayTest, ButtonsPlacedOnATemplatesTextAreChosenByClicksWhileTheQuestionIsTried) {
    dialogs.whileShown.push_back([](QDialog* dialog) {
        auto* chooser = static_cast<TTemplateDialog*>(dialog);
        const auto rows = chooser->TemplateGrid->findItems("Title and question", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        chooser->TemplateGrid->setCurrentItem(rows.front());
        chooser->OKButton->click();
    });
    TMDIChild* win = newQuestionFromTemplate(*form);
    ASSERT_NE(win, nullptr);
    mvText* question = nullptr;
    for (mvText* t : win->textSlots)
        if (t && getTagText(t->markup, "textName") == "Question") question = t;
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->label, nullptr);
    const QRect textBox = question->label->geometry();
    for (int i = 0; i < 2; ++i) {
        win->CreateNewButton();
        win->changeSetting("buttonLeft", std::to_string(textBox.left() + 40));
        win->changeSetting("buttonTop", std::to_string(textBox.top() + 20 + 50 * i));
    }
    win->deselectAll();
    win->arrangeLayers();
    const std::array<mvButton*, 2> buttons{win->buttonSlots[0], win->buttonSlots[1]};
    const auto centreOf = [](mvButton* b) { return b->stateImages[0]->geometry().center(); };
    for (mvButton* b : buttons) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(textBox.contains(b->stateImages[0]->geometry()));
        EXPECT_EQ(win->childAt(centreOf(b)), question->frame);
    }

    win->Play1->trigger();
    QWindow* screen = form->windowHandle();
    ASSERT_NE(screen, nullptr);
    for (mvButton* b : buttons) {
        const QPoint at = win->mapTo(form.get(), centreOf(b));
        QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(b->state, 1);
    }
    win->Mark1->trigger();
    const auto count = [&](const std::string& line) {
        int n = 0;
        for (size_t at = win->lastResults.find(line); at != std::string::npos; at = win->lastResults.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(text(100) + "\r\n"), 2) << win->lastResults;
    EXPECT_EQ(count(text(101)), 0) << win->lastResults;
    // Pictures of the tried question and of its results, when MV_SHOTS_DIR
    // names a folder (run by hand).
    if (const QString folder = qEnvironmentVariable("MV_SHOTS_DIR"); !folder.isEmpty()) {
        win->subWindow()->grab().save(QDir(folder).filePath("buttons-on-a-text-chosen.png"));
        Inspector->grab().save(QDir(folder).filePath("buttons-on-a-text-marked.png"));
    }
    win->Pause1->trigger();
    for (mvButton* b : buttons) EXPECT_EQ(win->childAt(centreOf(b)), question->frame);
}

// ---------------------------------------------------------------------------
// Answer buttons answered with the pointer. Each press and release is given
// to the main window, so the toolkit itself finds the control under the
// pointer, as it does for a student's clicks.

namespace {

enum class Spot { trueHalf, falseHalf, button };

// Answers as the results and the pictures give them: none, true (or chosen)
// and false.
constexpr int noAnswer = 0;
constexpr int trueAnswer = 1;
constexpr int falseAnswer = 2;
constexpr int chosenAnswer = 1;

class PlayButtonsTest : public PlayTest {
protected:
    // A question with a select button "Choice" and a true/false button
    // "Pair", with the standard pictures or with pictures of the author's
    // own, of other sizes.
    TMDIChild* questionWithButtons(bool ownPictures) {
        TMDIChild* win = MainForm->openQuestionFile("", false);
        const auto make = [&](int type, const char* name, int top) {
            win->CreateNewButton();
            win->changeSetting("buttonType", std::to_string(type));
            win->changeSetting("ButtonName", name);
            win->changeSetting("buttonLeft", "100");
            win->changeSetting("buttonTop", std::to_string(top));
            if (!ownPictures) return;
            const int keys = type == 0 ? 3 : 7;
            for (int n = 1; n <= keys; ++n) {
                const std::string key = (type == 0 ? "s" : "tf") + std::to_string(n);
                QImage picture(type == 0 ? 44 : 130, 44, QImage::Format_RGB32);
                picture.fill(QColor::fromHsv(40 * n, 200, 200));
                const std::string file = dir.file(key + ".bmp");
                EXPECT_TRUE(picture.save(QString::fromStdString(file), "BMP"));
                win->changeSetting(key, file);
            }
        };
        make(0, "Choice", 100);
        make(1, "Pair", 250);
        win->deselectAll();
        EXPECT_EQ(choice(win)->stateImages[0]->width(), ownPictures ? 44 : 32);
        EXPECT_EQ(pair(win)->stateImages[0]->width(), ownPictures ? 130 : 96);
        return win;
    }
    static mvButton* choice(TMDIChild* win) { return win->buttonSlots[0]; }
    static mvButton* pair(TMDIChild* win) { return win->buttonSlots[1]; }

    // A point of the question page over a spot of the button.
    static QPoint pointOn(TMDIChild* win, Spot spot) {
        const QRect pairBounds = pair(win)->stateImages[0]->geometry();
        switch (spot) {
        case Spot::trueHalf: return QPoint(pairBounds.left() + pairBounds.width() / 4, pairBounds.center().y());
        case Spot::falseHalf: return QPoint(pairBounds.left() + pairBounds.width() * 3 / 4, pairBounds.center().y());
        case Spot::button: return choice(win)->stateImages[0]->geometry().center();
        }
        return {};
    }
    // The pointer moved to a point of the question page, pressed and released.
    void clickOnPage(TMDIChild* win, QPoint at) {
        QWindow* screen = form->windowHandle();
        ASSERT_NE(screen, nullptr);
        const QPoint inWindow = win->mapTo(form.get(), at);
        QTest::mouseMove(screen, inWindow);
        QTest::mousePress(screen, Qt::LeftButton, Qt::NoModifier, inWindow);
        QTest::mouseRelease(screen, Qt::LeftButton, Qt::NoModifier, inWindow);
    }

    // What the results say of the button named `name`, or -1 when they do
    // not name it.
    int reportedAnswer(const std::string& results, const std::string& name) const {
        for (int heading : {98, 102}) {
            const std::string line = text(heading) + " " + name + "\r\n";
            const size_t at = results.find(line);
            if (at == std::string::npos) continue;
            const size_t start = at + line.size();
            const std::string answer = results.substr(start, results.find("\r\n", start) - start);
            const std::pair<int, int> answers[] = {{100, chosenAnswer}, {101, noAnswer}, {104, noAnswer},
                                                   {105, trueAnswer},   {106, falseAnswer}};
            for (const auto& [n, value] : answers)
                if (answer == text(n)) return value;
        }
        return -1;
    }
    // What the button's pictures show; -1 for true and false at once.
    static int shownAnswer(const mvButton* b) {
        if (b->buttonType == 0) return b->stateImages[2]->isVisible() ? chosenAnswer : noAnswer;
        const bool onTrue = b->stateImages[3]->isVisible();
        const bool onFalse = b->stateImages[4]->isVisible();
        if (onTrue && onFalse) return -1;
        return onTrue ? trueAnswer : onFalse ? falseAnswer : noAnswer;
    }
};

}  // namespace

// A changed or cleared answer counts as the picture shows it: Mark reports
// and scores the last answer given, never the first.
TEST_F(PlayButtonsTest, EveryChangeOfAnAnswerGivenWithThePointerIsWhatMarkReports) {
    struct Case {
        const char* what;
        std::vector<Spot> clicks;
        const char* button;
        int answer;
    };
    const Case cases[] = {
        {"true then false", {Spot::trueHalf, Spot::falseHalf}, "Pair", falseAnswer},
        {"true twice", {Spot::trueHalf, Spot::trueHalf}, "Pair", noAnswer},
        {"false then true", {Spot::falseHalf, Spot::trueHalf}, "Pair", trueAnswer},
        {"false, true, true", {Spot::falseHalf, Spot::trueHalf, Spot::trueHalf}, "Pair", noAnswer},
        {"chosen", {Spot::button}, "Choice", chosenAnswer},
        {"chosen then cleared", {Spot::button, Spot::button}, "Choice", noAnswer},
        {"chosen, cleared, chosen", {Spot::button, Spot::button, Spot::button}, "Choice", chosenAnswer},
    };
    for (const bool ownPictures : {false, true}) {
        TMDIChild* win = questionWithButtons(ownPictures);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ownPictures ? ", the author's pictures" : ", the standard pictures"));
            win->Play1->trigger();
            for (Spot spot : c.clicks) clickOnPage(win, pointOn(win, spot));
            win->Mark1->trigger();
            const mvButton* button = std::string(c.button) == "Pair" ? pair(win) : choice(win);
            EXPECT_EQ(shownAnswer(button), c.answer);
            EXPECT_EQ(reportedAnswer(win->lastResults, c.button), c.answer) << win->lastResults;
            // Only a given answer earns a tick or a cross.
            EXPECT_EQ(button->markImage != nullptr, c.answer != noAnswer);
            win->Pause1->trigger();
        }
    }
}

// After Mark the tick or cross lies over the button's lower right corner; a
// click there is the button's, as anywhere else on it.
TEST_F(PlayButtonsTest, AClickOnTheMarkOverAButtonsCornerReachesTheButton) {
    struct Case {
        const char* what;
        Spot first;
        const char* button;
        int answerAfterCorner;
    };
    const Case cases[] = {
        {"select button", Spot::button, "Choice", noAnswer},
        // The corner lies on the false half.
        {"true/false button", Spot::trueHalf, "Pair", falseAnswer},
    };
    TMDIChild* win = questionWithButtons(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mvButton* button = std::string(c.button) == "Pair" ? pair(win) : choice(win);
        win->Play1->trigger();
        clickOnPage(win, pointOn(win, c.first));
        win->Mark1->trigger();
        ASSERT_NE(button->markImage, nullptr);
        const QRect corner = button->markImage->geometry() & button->stateImages[0]->geometry();
        ASSERT_FALSE(corner.isEmpty());
        clickOnPage(win, corner.center());
        EXPECT_EQ(shownAnswer(button), c.answerAfterCorner);
        win->Mark1->trigger();
        EXPECT_EQ(reportedAnswer(win->lastResults, c.button), c.answerAfterCorner) << win->lastResults;
        win->Pause1->trigger();
    }
}

// The tick or cross beside an answer field lies over what stands to the
// field's right; a click there reaches that object.
TEST_F(PlayButtonsTest, AClickOnAFieldsMarkReachesTheButtonUnderIt) {
    TMDIChild* win = questionWithButtons(false);
    win->CreateNewTextField();
    win->changeSetting("FieldAnswer1", "Paris");
    mvField* field = win->fieldSlots[0];
    ASSERT_NE(field, nullptr);
    // The field ends just left of the select button, so its mark covers the
    // button's upper left part.
    const QRect button = choice(win)->stateImages[0]->geometry();
    win->changeSetting("FieldTop", std::to_string(button.top() + 14));
    win->changeSetting("FieldWidth", "100");
    win->changeSetting("FieldLeft", std::to_string(button.left() - 100 - 2));
    win->deselectAll();
    win->Play1->trigger();
    ASSERT_NE(field->answerEdit, nullptr);
    // Typed as the keyboard gives it, to the window whose field has the focus.
    field->answerEdit->setFocus(Qt::MouseFocusReason);
    for (const char ch : std::string("Rome")) QTest::keyClick(form->windowHandle(), ch);
    win->Mark1->trigger();
    ASSERT_NE(field->markImage, nullptr);
    const QRect over = field->markImage->geometry() & choice(win)->stateImages[0]->geometry();
    ASSERT_FALSE(over.isEmpty());
    clickOnPage(win, over.center());
    EXPECT_EQ(shownAnswer(choice(win)), chosenAnswer);
    win->Mark1->trigger();
    EXPECT_EQ(reportedAnswer(win->lastResults, "Choice"), chosenAnswer) << win->lastResults;
    win->Pause1->trigger();
}
