// Pictures of the builder's window: two sets in the tree, a question of
// each answer page and the details page with the style picture.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../support/BuilderFixture.h"
#include "shotsFolder.h"

namespace {

// Only the builder's own window is grabbed, not the screen, so these pictures need no platform
// that can grab its screen.
class TesselShots : public BuilderFixture {
protected:
    void save(const QString& name) {
        // Lets the repaint from the last choose() run, so the grab shows the page just selected
        // rather than the one before.
        QApplication::processEvents();
        ASSERT_TRUE(tessel->grab().save(QDir(shotsFolder()).filePath(name)));
    }
};

TEST_F(TesselShots, TwoSetsAndEachPage) {
    tessel->TestName->setText("Rivers of Europe");
    tessel->ExaminerName->setText("Ms Reed");
    // The first question of set 0 is shown, so the title and the four texts typed next belong to
    // it.
    choose(tessel->questionNode(0, 1));
    tessel->Title->setPlainText("Which river flows through Vienna?");
    const char* choices[] = {"The Danube", "The Rhine", "The Seine", "The Thames"};
    for (size_t k = 0; k < 4; ++k) tessel->Text[k]->setPlainText(choices[k]);
    tessel->NewQuestionButton2->click();
    // The type is set on the new question before its texts are typed, so the texts go to the page
    // that type shows.
    tessel->QuestionType->setCurrentIndex(5);
    tessel->Title->setPlainText("True or false?");
    const char* statements[] = {"The Rhine rises in Switzerland.", "The Seine flows into the Baltic.",
                                "The Danube passes four capitals."};
    for (size_t k = 0; k < 3; ++k) tessel->Text[k]->setPlainText(statements[k]);
    tessel->tf[1]->item(0)->click();
    tessel->NewQuestionButton2->click();
    tessel->QuestionType->setCurrentIndex(8);
    tessel->Title->setPlainText("Name the rivers.");
    tessel->Text[0]->setPlainText("The longest river of France");
    tessel->Text[1]->setPlainText("The river of London");
    tessel->answer[0][0]->setText("Loire");
    tessel->answer[0][1]->setText("The Loire");
    tessel->answer[1][0]->setText("Thames");
    // Opens a second set, which takes slot 1 in the tree; the test then names it and fills its
    // first question.
    tessel->NewFileM->trigger();
    tessel->TestName->setText("Capital cities");
    choose(tessel->questionNode(1, 1));
    tessel->Title->setPlainText("Which is the capital of Norway?");

    // The set's own node is chosen first, showing the details page; each later choose() brings up
    // one question's page just before its picture.
    choose(tessel->rootNode(0));
    save("details-two-sets.png");
    choose(tessel->questionNode(0, 1));
    save("question-select.png");
    choose(tessel->questionNode(0, 2));
    save("question-tf.png");
    choose(tessel->questionNode(0, 3));
    save("question-field.png");
}

}  // namespace
