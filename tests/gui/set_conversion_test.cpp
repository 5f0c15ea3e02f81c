// A builder set converted in the editor with the graphic style the program
// ships: every kind of question is filled from its template, the files open
// as questions, and the author is told and asked through the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../support/EditorFixture.h"
#include "editor/languageApply.h"
#include "objects/Mvbutton.h"
#include "objects/Mvfield.h"
#include "organiser/setConversionCommand.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class SetConversionInEditor : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }

    SetConversionTarget target() {
        return {"<creator>ed1</creator> <questionFiles> </questionFiles><TestName>0</TestName>",
                [this](const std::string& path) { loaded.push_back(path); }};
    }
    // A set with one question of every type, 0 to 10.
    std::string writeSet() {
        std::string questions = "<question0> </question0>";
        for (int t = 0; t <= 10; ++t) {
            const std::string n = std::to_string(t + 1);
            questions += "<question" + n + "><qType>" + std::to_string(t) +
                         "</qType> <qDisabled>0</qDisabled> <Title>Question " + n +
                         "</Title><Text1>one</Text1><SelectAnswer>1</SelectAnswer><tf1>1</tf1><a10>Paris</a10>"
                         "</question" + n + ">";
        }
        const std::string path = dir.file("Geography.mvs");
        EXPECT_EQ(writeKindFile(path, "<mvTessel><questionFiles>" + questions +
                                          "</questionFiles><GraphicStyle>Default</GraphicStyle>"
                                          "<TestName>Geography</TestName><ExaminerName>0</ExaminerName></mvTessel>"),
                  1);
        return path;
    }
    std::vector<std::string> loaded;
};

}  // namespace

TEST_F(SetConversionInEditor, TheShippedStyleFillsEveryKindOfQuestion) {
    const std::string setPath = writeSet();
    ASSERT_EQ(convertSetInEditor(form.get(), setPath, target()), SetConversionOutcome::converted);
    const std::string out = dir.file("Geography/");
    EXPECT_EQ(loaded, std::vector<std::string>{out + "Geography.mvl"});
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.back(), "message: " + platform::fromCp1252(text(385)));
    EXPECT_EQ(MainForm->lastAudioKey, "s385");

    // Every file opens as a question, with its answer objects named and marked.
    const int answerObjects[] = {2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        TMDIChild* question = MainForm->openQuestionFile(out + "Question " + std::to_string(n) + ".mvq", false);
        ASSERT_NE(question, nullptr);
        const bool fields = n >= 8;
        int count = 0;
        for (mvButton* b : question->buttonSlots) {
            if (!b) continue;
            ++count;
            if (getTagText(b->markup, "ButtonName") == "Button 1") {
                EXPECT_EQ(getTag(b->markup, "buttonMarkIfTrueSelected"), "1");
                EXPECT_EQ(getTag(b->markup, "buttonMarkIfSelected"), "0");
                EXPECT_TRUE(fileExists(getTagText(b->markup, "s1"))) << getTagText(b->markup, "s1");
            }
        }
        for (mvField* f : question->fieldSlots) {
            if (!f) continue;
            ++count;
            if (getTagText(f->markup, "FieldName") == "Field 1") {
                EXPECT_EQ(getTagText(f->markup, "FieldAnswer1"), "Paris");
            }
        }
        EXPECT_EQ(count, answerObjects[n - 1]) << (fields ? "fields" : "buttons");
    }
    EXPECT_FALSE(dialogs.shown.join("\n").contains("warning:")) << dialogs.shown.join("\n").toStdString();
}

TEST_F(SetConversionInEditor, TheMenuCommandStartsInTheLastQuestionFolderAndRemembersTheSets) {
    const std::string setPath = writeSet();
    auto owner = std::make_unique<QObject>();
    FileDialogTexts* dialog = makeOpenTesselDialog(owner.get());
    EXPECT_EQ(dialog->objectName(), "OpenTesselDialog");

    MainForm->lastQuestionDir = "/nowhere/";
    EXPECT_FALSE(convertChosenSet(form.get(), *dialog, target())) << "cancelled";
    EXPECT_EQ(dialogs.shown, QStringList{"open: " + dialog->title + " in /nowhere/"});
    EXPECT_EQ(MainForm->lastQuestionDir, "/nowhere/");

    dialogs.fileNames.push_back(platform::fromStoredPath(setPath));
    EXPECT_TRUE(convertChosenSet(form.get(), *dialog, target()));
    EXPECT_EQ(MainForm->lastQuestionDir, dir.folder());
    EXPECT_EQ(loaded.size(), 1u);

    // Again: the folder is there, and No keeps it as it is.
    dialogs.fileNames.push_back(platform::fromStoredPath(setPath));
    EXPECT_TRUE(convertChosenSet(form.get(), *dialog, target()));
    EXPECT_TRUE(dialogs.shown.back().startsWith("yesno: " + platform::fromCp1252(text(374))));
    EXPECT_EQ(loaded.size(), 1u);
}
