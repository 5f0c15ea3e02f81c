// Pictures of the list organiser: the list inspector holding two lists, and
// the results rules editor. The inspector is also taken with the whole
// screen, on a platform that can grab its screen (Xvfb).
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>

#include "../support/ListInspectorFixture.h"
#include "../support/OutputOptionsFixture.h"
#include "sharedui/nodeTree.h"
#include "shotsFolder.h"

namespace {

class ListInspectorShots : public ListInspectorTest {};

TEST_F(ListInspectorShots, TwoLists) {
    const QDir folder(shotsFolder());
    const std::string a = question("Fractions.mvq"), b = question("Decimals.mvq"), c = question("Percentages.mvq");
    t->openListFile(listFile("Maths Test.mvl", {a, b, c},
                             "<mvCategories><mvCategory>Number</mvCategory><mvCategory>Algebra</mvCategory></mvCategories>"),
                    "x");
    t->openListFile(listFile("Spelling.mvl", {question("Week 1.mvq"), dir.file("Week 2.mvq")}), "x");
    t->TestTree->setCurrentItem(t->questionNode(0, 1));
    t->qIsPreTest->click();
    t->SelectedCategories->item(0)->setCheckState(Qt::Checked);
    t->move(40, 40);
    t->resize(430, 620);
    t->show();
    t->raise();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(folder.filePath("list-inspector.png")));
    EXPECT_TRUE(t->grab().save(folder.filePath("list-inspector-window.png")));
}

class ResultsRulesShots : public OutputOptionsTest {};

// The first list's rules, with the new rule an empty row's click offers.
TEST_F(ResultsRulesShots, ThreeRulesAndANewOne) {
    rules->syncOptionBoxes(host.markups[0]);
    dialogs.answers = {platform::Answer::yes};
    click(4, 1);
    ASSERT_TRUE(rules->grab().save(QDir(shotsFolder()).filePath("results-rules.png")));
}

}  // namespace
