// The builder's two pages as the window shows them: a new set's details,
// the question page of every question type, what an edit stores, the style
// preview, and the captions the language file gives every control.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <set>
#include <utility>

#include "sharedui/aboutWindow.h"
#include "../support/BuilderFixture.h"
#include "../support/TabKeys.h"
#include "builder/setMarkup.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"
#include "shared/languageFile.h"
#include "sharedui/languageApply.h"

namespace {

using TesselPages = BuilderFixture;

std::string questionTag(const SetSlot& set, int n, const char* tag) {
    return getTagText(set.questions[static_cast<size_t>(n)], tag);
}

TEST_F(TesselPages, ANewSetShowsItsDetailsWithOneQuestionInTheTree) {
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1:  "}));
    EXPECT_TRUE(tessel->rootNode(0)->isExpanded());
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(0));
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->TestDetails);
    EXPECT_EQ(sets().currentQuestion, -1);
    EXPECT_EQ(tessel->TestName->text(), "");
    EXPECT_EQ(tessel->ExaminerName->text(), "");
    EXPECT_FALSE(tessel->allowCheating->isChecked());
    EXPECT_TRUE(tessel->allowPrinting->isChecked());
    EXPECT_TRUE(tessel->allowFinishedQuestionViewing->isChecked());
    EXPECT_EQ(tessel->GraphicStyle->currentText(), "Default");
    EXPECT_FALSE(tessel->StyleImage->isHidden());
    EXPECT_EQ(tessel->StyleImage->pixmap().size(), QSize(270, 100));
    for (QWidget* control : std::initializer_list<QWidget*>{
             tessel->TestName, tessel->ExaminerName, tessel->allowCheating, tessel->allowPrinting,
             tessel->allowFinishedQuestionViewing, tessel->GraphicStyle, tessel->NewQuestionButton1,
             tessel->NewQuestionButton2, tessel->DeleteQuestionButton, tessel->PreviewQuestionButton,
             tessel->BuildButton, tessel->CreateWebPagesButton})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // Filling the page is no edit.
    EXPECT_FALSE(set(0).modified());
}

TEST_F(TesselPages, DetailsEditsReachTheSetAndItsNode) {
    tessel->TestName->setText("Rivers \"of\"  Europe");
    EXPECT_EQ(getTagText(set(0).setMarkup, "TestName"), "Rivers of Europe");
    EXPECT_EQ(tessel->rootNode(0)->text(0), shownText(55) + ": Rivers of Europe");
    EXPECT_EQ(tessel->TestName->text(), "Rivers \"of\"  Europe");
    tessel->allowCheating->click();
    EXPECT_EQ(getTag(set(0).setMarkup, "allowCheating"), "1");
    tessel->TestName->clear();
    EXPECT_EQ(getTagText(set(0).setMarkup, "TestName"), "");
    EXPECT_EQ(tessel->rootNode(0)->text(0), shownText(55) + ": ");
    EXPECT_EQ(set(0).changeCount - set(0).savedCount, 3);
}

// Question n of set 0 holding these tags, chosen in the tree.
void showQuestionWith(BuilderFixture& f, TTessel& tessel, std::string markup) {
    OpenSets& sets = tessel.sets;
    sets.slot(0).questions[1] = std::move(markup);
    f.choose(tessel.rootNode(0));
    f.choose(tessel.questionNode(0, 1));
}

TEST_F(TesselPages, TheQuestionPageShowsThePageRowsAndLabelsOfItsType) {
    struct Case {
        const char* qType;  // nullptr: no qType tag
        int item;           // QuestionType's item
        int page;           // 0 Select, 1 TF, 2 Field
        int rows;
        const char* title;  // TitleLabel
        const char* row;    // Text1Label..Text4Label, before the digit
    };
    const Case cases[] = {
        {"0", 0, 0, 2, "Question", "Choice"},       {"1", 1, 0, 3, "Question", "Choice"},
        {"2", 2, 0, 4, "Question", "Choice"},       {"3", 3, 1, 1, "Instructions", "Statement"},
        {"4", 4, 1, 2, "Instructions", "Statement"}, {"5", 5, 1, 3, "Instructions", "Statement"},
        {"6", 6, 1, 4, "Instructions", "Statement"}, {"7", 7, 2, 1, "Instructions", "Question"},
        {"8", 8, 2, 2, "Instructions", "Question"}, {"9", 9, 2, 3, "Instructions", "Question"},
        {"10", 10, 2, 4, "Instructions", "Question"}, {"-1", -1, 0, 1, "Question", "Choice"},
        {"12", -1, 0, 1, "Question", "Choice"},     {nullptr, 2, 0, 4, "Question", "Choice"},
        {"3", 3, 1, 1, "Instructions", "Statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qType ? c.qType : "no qType");
        const std::string markup = c.qType ? setTag(defaultQuestionMarkup(), "qType", c.qType)
                                           : removeTag(defaultQuestionMarkup(), "qType");
        showQuestionWith(*this, *tessel, markup);
        ASSERT_EQ(tessel->TestPages->currentWidget(), tessel->Questions);
        EXPECT_EQ(tessel->QuestionType->currentIndex(), c.item);
        EXPECT_EQ(tessel->OptionPages->currentIndex(), c.page);
        EXPECT_EQ(tessel->TitleLabel->text(), c.title);
        for (int k = 1; k <= 4; ++k) {
            const size_t row = static_cast<size_t>(k - 1);
            EXPECT_EQ(tessel->TextLabel[row]->text(), QString(c.row) + " " + QString::number(k));
            for (QWidget* control : std::initializer_list<QWidget*>{
                     tessel->TextLabel[row], tessel->Text[row], tessel->Select[row], tessel->tf[row],
                     tessel->ScrollText[row], tessel->tType[row]})
                EXPECT_EQ(control->isHidden(), k > c.rows) << control->objectName().toStdString();
        }
    }
    // Showing a question is no edit.
    EXPECT_FALSE(set(0).modified());
}

TEST_F(TesselPages, QuestionEditsReachTheQuestionAndItsNode) {
    choose(tessel->questionNode(0, 1));
    ASSERT_EQ(sets().currentQuestion, 1);
    // The new question: four choices, the first chosen, every statement true.
    EXPECT_TRUE(tessel->Select[0]->isChecked());
    EXPECT_EQ(tessel->tf[3]->itemIndex(), 1);
    EXPECT_EQ(tessel->tType[0]->itemIndex(), 0);

    tessel->Title->setPlainText("Which  river\nis longest?");
    EXPECT_EQ(questionTag(set(0), 1, "Title"), "Which riveris longest?");
    EXPECT_EQ(tessel->questionNode(0, 1)->text(0), "Q1: Which riveris longest?");
    EXPECT_EQ(tessel->Title->toPlainText(), "Which  river\nis longest?");
    tessel->Select[2]->click();
    EXPECT_EQ(questionTag(set(0), 1, "SelectAnswer"), "2");
    tessel->answer[0][4]->setText(" Nile ");
    EXPECT_EQ(questionTag(set(0), 1, "a14"), "Nile");
    tessel->tType[2]->item(1)->click();
    EXPECT_EQ(questionTag(set(0), 1, "tType3"), "1");
    tessel->QuestionType->setCurrentIndex(3);
    EXPECT_EQ(questionTag(set(0), 1, "qType"), "3");
    EXPECT_EQ(tessel->OptionPages->currentWidget(), tessel->TFPage);
    EXPECT_TRUE(tessel->Text[1]->isHidden());
    tessel->tf[0]->item(0)->click();
    EXPECT_EQ(questionTag(set(0), 1, "tf1"), "0");
    EXPECT_EQ(set(0).changeCount - set(0).savedCount, 6);

    // Shown again, the question has what was stored.
    choose(tessel->rootNode(0));
    choose(tessel->questionNode(0, 1));
    EXPECT_EQ(tessel->Title->toPlainText(), "Which riveris longest?");
    EXPECT_TRUE(tessel->Select[2]->isChecked());
    EXPECT_FALSE(tessel->Select[0]->isChecked());
    EXPECT_EQ(tessel->answer[0][4]->text(), "Nile");
    EXPECT_EQ(tessel->tf[0]->itemIndex(), 0);
    EXPECT_EQ(tessel->QuestionType->currentIndex(), 3);
}

// Wherever a row's accepted answers are scrolled to (at rest, a step or a
// page at a time, the slider dragged to any point, an answer brought into
// view), each answer shows whole or not at all, three at a time.
TEST_F(TesselPages, TheAnswersAcceptedShowOnlyWholeAnswers) {
    showQuestionWith(*this, *tessel, setTag(defaultQuestionMarkup(), "qType", "10"));
    ASSERT_EQ(tessel->OptionPages->currentWidget(), tessel->FieldPage);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        QScrollArea* box = tessel->ScrollText[k];
        QScrollBar* bar = box->verticalScrollBar();
        ASSERT_TRUE(box->isVisible());
        // The answers that show, each of them whole.
        const auto shown = [&] {
            std::set<size_t> whole;
            const QRect view = box->viewport()->rect();
            for (size_t i = 0; i < 5; ++i) {
                QLineEdit* answer = tessel->answer[k][i];
                const QRect at(answer->mapTo(box->viewport(), QPoint(0, 0)), answer->size());
                EXPECT_TRUE(view.contains(at) || !view.intersects(at))
                    << "answer " << i + 1 << " cut at " << bar->value() << ": " << at.top() << ".." << at.bottom()
                    << " in 0.." << view.bottom();
                if (view.contains(at)) whole.insert(i);
            }
            return whole;
        };
        std::set<size_t> seen = shown();
        EXPECT_EQ(seen, (std::set<size_t>{0, 1, 2}));
        for (int steps = 0; bar->value() < bar->maximum() && steps < 10; ++steps) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            const std::set<size_t> now = shown();
            EXPECT_EQ(now.size(), 3u);
            seen.insert(now.begin(), now.end());
        }
        EXPECT_EQ(seen.size(), 3u + 2u) << "every answer can be scrolled into view";
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(shown().size(), 3u);
        for (int point = bar->minimum(); point <= bar->maximum(); ++point) {
            bar->setSliderPosition(point);
            EXPECT_EQ(shown().size(), 3u) << "dragged to " << point;
        }
        for (size_t i : {4, 0, 3, 1}) {
            box->ensureWidgetVisible(tessel->answer[k][i]);
            EXPECT_TRUE(shown().count(i)) << "answer " << i + 1 << " brought into view";
        }
    }
}

TEST_F(TesselPages, NewQuestionAddsItsNodeAndShowsIt) {
    tessel->NewQuestionButton1->click();
    EXPECT_EQ(nodeTexts(0), (QStringList{shownText(55), "Q1:  ", "Q2:"}));
    EXPECT_EQ(sets().currentQuestion, 2);
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->questionNode(0, 2));
    EXPECT_EQ(tessel->TestPages->currentWidget(), tessel->Questions);
    EXPECT_EQ(tessel->QuestionType->currentIndex(), 2);
    EXPECT_EQ(set(0).changeCount - set(0).savedCount, 1);
}

// The question and its choices are typed one after another: Tab goes from
// the question to the first choice and on, typing a tab into none of them,
// and Ctrl+Tab types nothing either.
TEST_F(TesselPages, TabGoesFromTheQuestionToEachChoiceInTurn) {
    choose(tessel->questionNode(0, 1));
    ASSERT_TRUE(tabkeys::giveFocus(tessel->Title));
    tabkeys::type("Which river is longest?");
    tabkeys::press(Qt::Key_Tab);
    EXPECT_EQ(tabkeys::focused(), tessel->Text[0]);
    tabkeys::type("Nile");
    tabkeys::press(Qt::Key_Tab, Qt::ControlModifier);
    tabkeys::press(Qt::Key_Tab);
    EXPECT_EQ(tabkeys::focused(), tessel->Text[1]);
    tabkeys::type("Amazon");
    // A new question's boxes hold a blank, which the typing goes before.
    EXPECT_EQ(tessel->Title->toPlainText(), "Which river is longest? ");
    EXPECT_EQ(tessel->Text[0]->toPlainText(), "Nile ");
    EXPECT_EQ(tessel->Text[1]->toPlainText(), "Amazon ");
    EXPECT_EQ(questionTag(set(0), 1, "Title"), "Which river is longest?");
}

// Every box of the details page, and of the question page with all four
// rows of choices or of questions with their accepted answers.
TEST_F(TesselPages, TabLeavesEveryBoxAndCtrlTabTypesIntoNone) {
    const QList<QWidget*> details = tabkeys::shownBoxes(tessel.get());
    for (const char* name : {"TestName", "ExaminerName"})
        EXPECT_TRUE(tabkeys::namesOf(details).contains(name)) << name;
    tabkeys::expectTabLeavesEachBox(details);
    struct Case {
        const char* qType;
        QStringList boxes;
    };
    for (const Case& c : {Case{"2", {"Title", "Text1", "Text2", "Text3", "Text4"}},
                          Case{"10", {"Title", "Text1", "Text4", "a10", "a14", "a40", "a44"}}}) {
        SCOPED_TRACE(std::string("qType ") + c.qType);
        showQuestionWith(*this, *tessel, setTag(defaultQuestionMarkup(), "qType", c.qType));
        const QList<QWidget*> boxes = tabkeys::shownBoxes(tessel.get());
        for (const QString& name : c.boxes)
            EXPECT_TRUE(tabkeys::namesOf(boxes).contains(name)) << name.toStdString();
        tabkeys::expectTabLeavesEachBox(boxes);
    }
}

// A click of the left button on `widget` at `at`, given to its window.
void clickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), at));
}

// The boxes a question of this type shows for typing, in the order Tab
// reaches them: the question (or instructions), the rows' texts, then the
// rows' accepted answers.
QList<QWidget*> typingBoxes(TTessel& tessel, int qType) {
    const QuestionLayout layout = layoutForQuestionType(qType);
    QList<QWidget*> boxes{tessel.Title};
    for (size_t k = 0; k < static_cast<size_t>(layout.rows); ++k) boxes << tessel.Text[k];
    if (layout.page == 2)
        for (size_t k = 0; k < static_cast<size_t>(layout.rows); ++k)
            for (QLineEdit* answer : tessel.answer[k]) boxes << answer;
    return boxes;
}

// Whether `w` shows that it has the focus and does something with the keys
// typed there: a box takes the text, the type list picks an item, a button
// is pressed by the space bar. And it lies in sight, not scrolled away.
bool showsFocusAndTakesKeys(QWidget* w) {
    const bool takesKeys = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
    if (!takesKeys || !w->isVisible()) return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(p))
            return box->viewport()->rect().contains(QRect(w->mapTo(box->viewport(), QPoint(0, 0)), w->size()));
    return true;
}

// An author who types the question and its rows with Tab between them: Tab
// from the question reaches, in order, each box the type shows, and every
// stop on the way shows its focus and takes what is typed there; the words
// typed land in the boxes they were typed into.
TEST_F(TesselPages, TabFromTheQuestionStopsOnlyWhereTheFocusShowsAndTypingLands) {
    for (int qType = 0; qType <= 10; ++qType) {
        SCOPED_TRACE("qType " + std::to_string(qType));
        showQuestionWith(*this, *tessel, setTag(defaultQuestionMarkup(), "qType", std::to_string(qType)));
        const QList<QWidget*> boxes = typingBoxes(*tessel, qType);
        ASSERT_TRUE(tabkeys::giveFocus(tessel->Title));
        QList<QWidget*> typedInto;
        // The page's controls end at its command buttons.
        for (int stop = 0; stop < 60 && tabkeys::focused() != tessel->NewQuestionButton2; ++stop) {
            QWidget* at = tabkeys::focused();
            ASSERT_NE(at, nullptr);
            EXPECT_TRUE(showsFocusAndTakesKeys(at))
                << "stop " << stop << " on " << at->metaObject()->className() << " "
                << at->objectName().toStdString();
            if (boxes.contains(at)) {
                typedInto << at;
                tabkeys::type("w" + QString::number(boxes.indexOf(at)));
            }
            tabkeys::press(Qt::Key_Tab);
        }
        EXPECT_EQ(tabkeys::focused(), tessel->NewQuestionButton2);
        EXPECT_EQ(tabkeys::namesOf(typedInto), tabkeys::namesOf(boxes));
        for (int i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(questionTag(set(0), 1, boxes[i]->objectName().toLatin1().constData()),
                      "w" + std::to_string(i))
                << boxes[i]->objectName().toStdString();
    }
}

// An author going over a question again with Tab, forward and back: each
// answer list is left scrolled to its last answer by the first round, yet
// every answer the focus comes to from outside its list is brought into
// sight, and what is typed there lands in that answer.
TEST_F(TesselPages, AnAnswerTabbedToFromOutsideItsListComesIntoSight) {
    const auto tour = [this](Qt::Key key, QWidget* from, QWidget* to,
                             const QList<QWidget*>& boxes, const QString& word) {
        ASSERT_TRUE(tabkeys::giveFocus(from));
        for (int stop = 0; stop < 60; ++stop) {
            QWidget* at = tabkeys::focused();
            ASSERT_NE(at, nullptr);
            EXPECT_TRUE(showsFocusAndTakesKeys(at)) << word.toStdString() << " stop " << stop << " on "
                                                    << at->objectName().toStdString();
            if (boxes.contains(at)) {
                tabkeys::press(Qt::Key_A, Qt::ControlModifier);
                tabkeys::type(word + QString::number(boxes.indexOf(at)));
            }
            if (at == to) break;
            tabkeys::press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        ASSERT_EQ(tabkeys::focused(), to);
        for (int i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(questionTag(set(0), 1, boxes[i]->objectName().toLatin1().constData()),
                      (word + QString::number(i)).toStdString())
                << boxes[i]->objectName().toStdString();
    };
    for (int qType = 7; qType <= 10; ++qType) {
        SCOPED_TRACE("qType " + std::to_string(qType));
        showQuestionWith(*this, *tessel, setTag(defaultQuestionMarkup(), "qType", std::to_string(qType)));
        const QList<QWidget*> boxes = typingBoxes(*tessel, qType);
        tour(Qt::Key_Tab, tessel->Title, tessel->NewQuestionButton2, boxes, "first");
        tour(Qt::Key_Tab, tessel->Title, tessel->NewQuestionButton2, boxes, "again");
        // Back from the question's command buttons: each list is entered at
        // its last answer while it shows its first.
        for (QScrollArea* list : tessel->ScrollText) list->verticalScrollBar()->setValue(0);
        tour(Qt::Key_Backtab, tessel->NewQuestionButton2, tessel->Title, boxes, "back");
    }
}

// Tabbing down a row's accepted answers scrolls its box; the next question
// shown, a new one or one chosen in the tree, shows every row's answers
// from the first, and a click on the top one types the first answer.
TEST_F(TesselPages, EachQuestionShowsItsAnswersFromTheFirst) {
    const auto scrollToFourthAnswers = [this](int rows) {
        for (size_t k = 0; k < static_cast<size_t>(rows); ++k) {
            ASSERT_TRUE(tabkeys::giveFocus(tessel->answer[k][0]));
            for (int i = 0; i < 3; ++i) tabkeys::press(Qt::Key_Tab);
            ASSERT_EQ(tabkeys::focused(), tessel->answer[k][3]);
            ASSERT_GT(tessel->ScrollText[k]->verticalScrollBar()->value(), 0);
        }
    };
    // Each row's top answer in sight, the first, takes a click and typing.
    const auto expectFirstAnswersOnTop = [this](int rows, int question) {
        for (size_t k = 0; k < static_cast<size_t>(rows); ++k) {
            SCOPED_TRACE("row " + std::to_string(k + 1));
            QWidget* viewport = tessel->ScrollText[k]->viewport();
            const QPoint top(viewport->width() / 2, 4);
            const QWidget* onTop = viewport->childAt(top);
            EXPECT_EQ(onTop ? onTop->objectName() : QString(), tessel->answer[k][0]->objectName());
            clickAt(viewport, top);
            tabkeys::type("top");
            const std::string tag = "a" + std::to_string(k + 1) + "0";
            EXPECT_EQ(questionTag(set(0), question, tag.c_str()), "top");
        }
    };
    for (int qType = 7; qType <= 10; ++qType) {
        SCOPED_TRACE("qType " + std::to_string(qType));
        const int rows = layoutForQuestionType(qType).rows;
        showQuestionWith(*this, *tessel, setTag(defaultQuestionMarkup(), "qType", std::to_string(qType)));
        scrollToFourthAnswers(rows);
        clickAt(tessel->NewQuestionButton2, tessel->NewQuestionButton2->rect().center());
        const int added = sets().currentQuestion;
        ASSERT_GT(added, 1);
        // The new question is a choice question: the author picks the type.
        ASSERT_TRUE(tabkeys::giveFocus(tessel->QuestionType));
        for (int step = 2; step < qType; ++step) tabkeys::press(Qt::Key_Down);
        ASSERT_EQ(tessel->OptionPages->currentWidget(), tessel->FieldPage);
        expectFirstAnswersOnTop(rows, added);

        // Back to the first question by a click on its node.
        scrollToFourthAnswers(rows);
        QTreeWidgetItem* first = tessel->questionNode(0, 1);
        clickAt(tessel->TestTree->viewport(), tessel->TestTree->visualItemRect(first).center());
        ASSERT_EQ(sets().currentQuestion, 1);
        expectFirstAnswersOnTop(rows, 1);
    }
}

using TesselStyles = BuilderInOwnFolder;

TEST_F(TesselStyles, APictureThatDoesNotDecodeHidesThePreviewAndLeavesThePageWorking) {
    const std::string real = TestDir::read(realProgram + "TesselTemplates/Default/Style.gif");
    ASSERT_FALSE(real.empty());
    program.write("TesselTemplates/Chalk/Style.gif", real);
    program.write("TesselTemplates/Broken/Style.gif", "GIF89a, but nothing after it");
    program.write("TesselTemplates/Plain/readme.txt", "no picture");
    tessel->loadGraphicStyles();
    ASSERT_EQ(tessel->styleNames, (std::vector<std::string>{"Broken", "Chalk", "Plain"}));

    tessel->GraphicStyle->setCurrentIndex(1);
    tessel->GraphicStyle->activated(1);
    EXPECT_FALSE(tessel->StyleImage->isHidden());
    tessel->GraphicStyle->setCurrentIndex(0);
    tessel->GraphicStyle->activated(0);
    EXPECT_EQ(getTagText(set(0).setMarkup, "GraphicStyle"), "Broken");
    EXPECT_TRUE(tessel->StyleImage->isHidden());

    // Shown again from the set, the details page takes the author's edits.
    tessel->showSetDetails();
    EXPECT_TRUE(tessel->StyleImage->isHidden());
    EXPECT_FALSE(tessel->loading);
    const int before = set(0).changeCount;
    tessel->ExaminerName->setText("Ms Reed");
    EXPECT_EQ(set(0).changeCount, before + 1);
    EXPECT_EQ(getTagText(set(0).setMarkup, "ExaminerName"), "Ms Reed");

    tessel->GraphicStyle->setCurrentIndex(2);
    tessel->GraphicStyle->activated(2);
    EXPECT_TRUE(tessel->StyleImage->isHidden());
}

TEST_F(TesselStyles, TheGifPreviewWinsOverTheJpegAndTheJpegOverTheBitmap) {
    // Qt writes no GIF: the style of the program folder lends its picture.
    program.write("TesselTemplates/Both/Style.gif", TestDir::read(realProgram + "TesselTemplates/Default/Style.gif"));
    const auto write = [&](const std::string& file, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        std::filesystem::create_directories((program.path / file).parent_path());
        ASSERT_TRUE(image.save(QString::fromStdString((program.path / file).string()), format));
    };
    write("TesselTemplates/Both/Style.jpg", QSize(40, 20), "JPG");
    write("TesselTemplates/Bitmap/Style.jpeg", QSize(50, 20), "JPG");
    write("TesselTemplates/Bitmap/Style.bmp", QSize(30, 10), "BMP");
    tessel->loadGraphicStyles();
    ASSERT_EQ(tessel->styleNames, (std::vector<std::string>{"Bitmap", "Both"}));
    tessel->GraphicStyle->setCurrentIndex(1);
    tessel->GraphicStyle->activated(1);
    EXPECT_EQ(tessel->StyleImage->pixmap().size(), QSize(270, 100));
    std::filesystem::remove(program.path / "TesselTemplates/Both/Style.gif");
    tessel->GraphicStyle->activated(1);
    EXPECT_EQ(tessel->StyleImage->pixmap().size(), QSize(40, 20));
    tessel->GraphicStyle->setCurrentIndex(0);
    tessel->GraphicStyle->activated(0);
    EXPECT_EQ(tessel->StyleImage->pixmap().size(), QSize(30, 10));
}

// Every control that shows a caption gets it from the language file.
TEST_F(TesselPages, TheLanguageFileGivesEveryCaption) {
    const LanguageText language = parseLanguageText(
        readKindFile(platform::programFolder() + "TLLang/English (UK).mvc"), LanguageRules{9, tesselTextCount, 50});
    std::set<std::pair<std::string, std::string>> lines;
    for (const LanguageEntry& e : language.entries) lines.insert({e.component, e.property});
    const auto given = [&](const QObject* o, const char* property) {
        return lines.count({o->objectName().toStdString(), property}) == 1;
    };
    // The question page's labels take their words from texts of their own.
    const QList<const QObject*> laidOut{tessel->TitleLabel, tessel->TextLabel[0], tessel->TextLabel[1],
                                        tessel->TextLabel[2], tessel->TextLabel[3], tessel->StyleImage};
    for (QObject* o : tessel->findChildren<QObject*>()) {
        // Qt's own parts (the menu bar's extension button) have no line.
        if (o->objectName().isEmpty() || o->objectName().startsWith("qt_") || laidOut.contains(o)) continue;
        // The About window is a form of its own: its pictures and version memo take no caption.
        if (tessel->AboutBox && (o == tessel->AboutBox || tessel->AboutBox->isAncestorOf(qobject_cast<QWidget*>(o))))
            continue;
        const std::string name = o->objectName().toStdString();
        auto* action = qobject_cast<QAction*>(o);
        if (qobject_cast<RadioGroup*>(o)) {
            EXPECT_TRUE(given(o, "Caption") && given(o, "Item1") && given(o, "Item2")) << name;
        } else if ((qobject_cast<QLabel*>(o) || qobject_cast<QAbstractButton*>(o) || qobject_cast<QGroupBox*>(o) ||
                    qobject_cast<QMenu*>(o)) && o != tessel->qDisabled) {
            EXPECT_TRUE(given(o, "Caption")) << name;
        } else if (action && !action->isSeparator()) {
            EXPECT_TRUE(given(o, "Caption")) << name;
        } else if (qobject_cast<FileDialogTexts*>(o)) {
            EXPECT_TRUE(given(o, "Title") && given(o, "Filter")) << name;
        }
    }
    EXPECT_TRUE(lines.count({"Tessel", "FormCaption"}));
    EXPECT_EQ(tessel->QuestionType->count(), 11);
    EXPECT_EQ(tessel->tf[0]->item(1)->text(), "True");
}

}  // namespace
