// A builder set converted from the list inspector: the set is chosen in the
// last question folder, and the author is told and asked through the editor.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>

#include "../support/OrganiserFixture.h"
#include "../support/SetOfEveryKind.h"
#include "sharedui/languageApply.h"
#include "organiser/setConversionCommand.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/templateFilling.h"

namespace {

class SetConversionInEditor : public OrganiserFixture {
protected:
    SetConversionTarget target() {
        return {editor, "<creator>ed1</creator> <questionFiles> </questionFiles><TestName>0</TestName>",
                [this](const std::string& path) { loaded.push_back(path); }};
    }
    std::string writeSet() { return writeSetOfEveryKind(dir); }
    std::vector<std::string> loaded;
};

}  // namespace

TEST_F(SetConversionInEditor, TheMenuCommandStartsInTheLastQuestionFolderAndRemembersTheSets) {
    const std::string setPath = writeSet();
    auto owner = std::make_unique<QObject>();
    FileDialogTexts* dialog = makeOpenTesselDialog(owner.get());
    EXPECT_EQ(dialog->objectName(), "OpenTesselDialog");

    editor.lastQuestionDir = "/nowhere/";
    EXPECT_FALSE(convertChosenSet(form.get(), *dialog, target())) << "cancelled";
    EXPECT_EQ(dialogs.shown, QStringList{"open: " + dialog->title + " in /nowhere/"});
    EXPECT_EQ(editor.lastQuestionDir, "/nowhere/");

    dialogs.fileNames.push_back(platform::fromStoredPath(setPath));
    EXPECT_TRUE(convertChosenSet(form.get(), *dialog, target()));
    EXPECT_EQ(editor.lastQuestionDir, dir.folder());
    EXPECT_EQ(loaded.size(), 1u);

    // Again: the folder is there, and No keeps it as it is.
    dialogs.fileNames.push_back(platform::fromStoredPath(setPath));
    EXPECT_TRUE(convertChosenSet(form.get(), *dialog, target()));
    EXPECT_TRUE(dialogs.shown.back().startsWith("yesno: " + platform::fromCp1252(text(374))));
    EXPECT_EQ(loaded.size(), 1u);
}

// The questions a set is converted into hold each button's size as the
// editor writes it from the button's first picture, so that a web test
// built from the list splits a true/false button in its middle and puts
// the marks by the picture.
TEST_F(SetConversionInEditor, TheConvertedButtonsHoldTheSizesOfTheirPictures) {
    const std::string setPath = writeSet();
    auto owner = std::make_unique<QObject>();
    FileDialogTexts* dialog = makeOpenTesselDialog(owner.get());
    dialogs.fileNames.push_back(platform::fromStoredPath(setPath));
    ASSERT_TRUE(convertChosenSet(form.get(), *dialog, target()));
    ASSERT_EQ(loaded.size(), 1u);
    std::string refs = getTag(getTag(readKindFile(loaded[0]), "mvTestList"), "questionFiles");
    int selects = 0, trueFalse = 0;
    for (const std::string& ref : takeBlocks(refs, "mvQuestionRef", 100)) {
        const std::string question = getTagText(ref, "mvFileAbs");
        std::string content = getTag(readKindFile(question), "mvQuestion");
        for (const std::string& block : takeBlocks(content, "mvButton", 60)) {
            const bool select = getTagInt(block, "buttonType", 0) == 0;
            const std::string key = select ? "s1" : "tf1";
            const QImage picture(platform::fromStoredPath(
                resolveMediaPath(getTagText(block, key), getTagText(block, key + "r"), question)));
            ASSERT_FALSE(picture.isNull()) << question;
            EXPECT_EQ(getTag(block, "buttonWidth"), std::to_string(picture.width())) << question;
            EXPECT_EQ(getTag(block, "buttonHeight"), std::to_string(picture.height())) << question;
            ++(select ? selects : trueFalse);
        }
    }
    EXPECT_GT(selects, 0);
    EXPECT_GT(trueFalse, 0);
}

// What the builder could not show of a set is named in a box before the
// rest is converted.
TEST_F(SetConversionInEditor, QuestionsTheBuilderCannotShowAreNamedInABox) {
    const std::string setPath = dir.file("Unended.mvs");
    ASSERT_EQ(writeKindFile(setPath, "<mvTessel><questionFiles><question0> </question0><question1><qType>2</qType> "
                                     "<Title>Shown</Title></question1><question2><qType>2</qType> <Title>Never ends"
                                     "</questionFiles><GraphicStyle>Default</GraphicStyle><TestName>T</TestName>"
                                     "</mvTessel>"),
              1);
    EXPECT_EQ(convertSetInEditor(form.get(), setPath, target()), SetConversionOutcome::converted);
    const QStringList messages = dialogs.shown.filter("message: ");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "message: " + platform::fromCp1252(text(textEntriesLeftOut)) + " " +
                               platform::fromStoredPath(setPath));
    EXPECT_EQ(messages[1], "message: " + platform::fromCp1252(text(textConverted)));
    EXPECT_TRUE(fileExists(dir.file("Unended/Question 1.mvq")));
}
