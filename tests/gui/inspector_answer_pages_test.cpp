// The property window's pages for answers and feedback: the drag item's
// target grid and the list of feedback boxes reach the question window,
// and the button page lists the same styles as the button itself.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "editor/inspect.h"
#include "objects/buttonRules.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class InspectorAnswerPagesTest : public EditorFixture {};

TEST_F(InspectorAnswerPagesTest, ATargetNameHoldingMarkupShowsAsTyped) {
    // The drag item stores its targets text inert; the grid shows the names
    // the author typed, not their stored form.
    const std::string name = "<b>x</b> & y<z";
    Inspector->showPage('d');
    Inspector->loadPage('d', "<targets>" + encodeMarkupValue(" 2," + name + ",0.50,1,1,10,10;") + "</targets>");
    ASSERT_NE(Inspector->DragTargetGrid->item(2, 0), nullptr);
    EXPECT_EQ(platform::toCp1252(Inspector->DragTargetGrid->item(2, 0)->text()), name);
    EXPECT_EQ(Inspector->DragTargetGrid->item(2, 1)->text(), "0.5");
}

TEST_F(InspectorAnswerPagesTest, TheStyleListIsTheButtonsOwn) {
    // Style folders whose names sort differently as stored texts and as
    // Unicode: the list must send the index the button reads.
    TestDir program;
    for (const char* folder : {"\xC5\x92uvre", "\xC3\x84rger", "Plain", "abc", ".hidden"})
        std::filesystem::create_directories(program.path / "Buttons" / folder);
    const QByteArray kept = qgetenv("MV_PROGRAM_DIR");
    qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.folder()));
    Inspector->applyLanguageTexts();
    const std::vector<std::string> folders = buttonStyleFolders(platform::programFolder() + "Buttons/");
    if (kept.isEmpty()) qunsetenv("MV_PROGRAM_DIR");
    else qputenv("MV_PROGRAM_DIR", kept);

    auto* styles = Inspector->findChild<QComboBox*>("buttonStyle");
    ASSERT_NE(styles, nullptr);
    std::vector<std::string> listed;
    for (int i = 0; i < styles->count(); ++i) listed.push_back(platform::toCp1252(styles->itemText(i)));
    std::vector<std::string> expected{text(44), text(45)};
    expected.insert(expected.end(), folders.begin(), folders.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(folders.size(), 3u);
}

}  // namespace
