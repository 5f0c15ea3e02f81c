// Help topics in the help viewer, chosen by the active window, and the
// tutorial started as a program of its own.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/EditorFixture.h"
#include "../support/RecordingPrograms.h"
#include "editor/buttonImageChooser.h"
#include "editor/helpViewer.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "platform/Paths.h"
#include "platform/Programs.h"
#include "shared/Mvutils.h"

namespace {

class HelpTest : public EditorFixture {
protected:
    void TearDown() override {
        closeHelp();
        EditorFixture::TearDown();
        qunsetenv("MV_PROGRAM_DIR");
    }
    // A program folder of the test's own, with the real language file.
    void useOwnProgramFolder() {
        std::filesystem::create_directories(program.path / "EdLang");
        std::filesystem::copy_file(platform::programFolder() + "EdLang/English.mvc",
                                   program.path / "EdLang" / "English.mvc");
        qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.path.string()));
    }
    std::string shownFile() const {
        return helpViewer() ? QUrl(helpViewer()->source()).fileName().toStdString() : std::string();
    }
    TestDir program;
};

TEST_F(HelpTest, F1OverTheInspectorOpensThePageOfItsCurrentTab) {
    Inspector->Pages->setCurrentIndex(2);
    Inspector->show();
    QApplication::setActiveWindow(Inspector);
    ASSERT_EQ(QApplication::activeWindow(), Inspector);
    EXPECT_TRUE(HelpExecute());
    EXPECT_EQ(helpTopicShown(), "FQInspector2.htm");
    EXPECT_EQ(shownFile(), "FQInspector2.htm");
    EXPECT_TRUE(helpViewer()->isVisible());
    EXPECT_FALSE(helpViewer()->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(HelpTest, TheTopicFollowsTheActiveWindow) {
    QDialog about, templates, list;
    about.setObjectName("AboutBox");
    templates.setObjectName("TemplateDialog");
    list.setObjectName("Test");
    auto* testPages = new QTabWidget(&list);
    testPages->setObjectName("TestPages");
    for (int i = 0; i < 4; ++i) testPages->addTab(new QWidget, QString());
    testPages->setCurrentIndex(2);
    Inspector->Pages->setCurrentIndex(0);
    QWidget stranger;
    struct Case {
        QWidget* active;
        HelpRequest expected;
    };
    const Case cases[] = {
        {History, {"F28WhatHistory.htm", nullptr}},
        {&about, {"Credits.htm", &about}},
        {&templates, {"F64TemplateLinks.htm", &templates}},
        {OKBottomDlg, {"F23HowCustomGraphics.htm", OKBottomDlg}},
        {&list, {"FTestInspector2.htm", nullptr}},
        {Inspector, {"FQInspector0.htm", nullptr}},
        {form.get(), {w->helpPageForSelection(), nullptr}},  // a question window has the focus
        {&stranger, {"Links.html", nullptr}},
        {nullptr, {"Links.html", nullptr}},
    };
    for (const Case& c : cases) {
        const HelpRequest got = helpRequestFor(*form, c.active);
        EXPECT_EQ(got.topic, c.expected.topic) << (c.active ? c.active->objectName().toStdString() : "none");
        EXPECT_EQ(got.owner, c.expected.owner) << c.expected.topic;
    }
    w->close();
    EXPECT_EQ(helpRequestFor(*form, form.get()).topic, "Links.html");
}

TEST_F(HelpTest, AChangeOfOwnerClosesTheViewerFirst) {
    QDialog about(form.get());
    about.setObjectName("AboutBox");
    ASSERT_TRUE(showHelpTopic("Credits.htm", &about));
    QPointer<QTextBrowser> overAbout = helpViewer();
    EXPECT_EQ(overAbout->parentWidget(), &about);
    EXPECT_EQ(overAbout->documentTitle(), overAbout->windowTitle());

    ASSERT_TRUE(showHelpTopic("Links.html"));
    EXPECT_TRUE(overAbout.isNull());
    QPointer<QTextBrowser> overInspector = helpViewer();
    EXPECT_EQ(overInspector->parentWidget(), Inspector);
    // The same owner kind keeps its viewer and only changes the page.
    ASSERT_TRUE(showHelpTopic("F28WhatHistory.htm"));
    EXPECT_EQ(helpViewer(), overInspector);
    EXPECT_EQ(shownFile(), "F28WhatHistory.htm");

    closeHelp();
    EXPECT_EQ(helpViewer(), nullptr);
    EXPECT_EQ(helpTopicShown(), "");
}

TEST_F(HelpTest, EveryTopicTheEditorNamesHasItsPage) {
    std::vector<std::string> topics = {"Links.html", "Credits.htm", "F28WhatHistory.htm", "F64TemplateLinks.htm",
                                       "F23HowCustomGraphics.htm", "F65OutputRules.htm", "F30ScreenSize.htm",
                                       "F03Installation.htm"};
    for (int page = 0; page < Inspector->Pages->count(); ++page)
        topics.push_back("FQInspector" + std::to_string(page) + ".htm");
    for (const char* kind : {"F66FieldLinks.htm", "F67TextLinks.htm", "F68ButtonLinks.htm", "F69PictureLinks.htm",
                             "F70Shapes.htm", "F71VideoLinks.htm", "F72DragLinks.htm", "F73Feedback.htm"})
        topics.push_back(kind);
    for (const std::string& topic : topics) {
        EXPECT_TRUE(fileExists(helpFolder() + topic)) << topic;
        ASSERT_TRUE(showHelpTopic(topic));
        EXPECT_EQ(helpTopicShown(), topic);
        EXPECT_FALSE(helpViewer()->documentTitle().isEmpty()) << topic;
    }
    // A topic without its page opens at the contents.
    ASSERT_TRUE(showHelpTopic("NoSuchTopic.htm"));
    EXPECT_EQ(helpTopicShown(), "Links.html");
}

TEST_F(HelpTest, WithoutAHelpFolderTheEditorSaysSoAndOpensNothing) {
    useOwnProgramFolder();
    form->AudioMessages->setChecked(true);
    EXPECT_FALSE(showHelpTopic("Links.html"));
    EXPECT_FALSE(HelpExecute());
    EXPECT_EQ(helpViewer(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0], "message: " + QString::fromStdString(text(75)));
    EXPECT_FALSE(text(75).empty());
    EXPECT_EQ(form->lastAudioKey, "s75");
}

TEST_F(HelpTest, TheTutorialStartsOnceAndWithoutItsProgramTheEditorSaysSo) {
    useOwnProgramFolder();
    RecordingPrograms programs;
    EXPECT_FALSE(startTutorial());
    EXPECT_TRUE(programs.started.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], "message: " + QString::fromStdString(text(76)));
    EXPECT_FALSE(text(76).empty());

    program.write("tutorial/mvTutor", "#!/bin/sh\n");
    EXPECT_TRUE(startTutorial());
    EXPECT_TRUE(startTutorial());  // still running: not started again
    EXPECT_EQ(programs.started, QStringList{QString::fromStdString(tutorialProgramPath())});
    closeTutorial();
    EXPECT_EQ(programs.closeRequests, 1);
    EXPECT_TRUE(startTutorial());
    EXPECT_EQ(programs.started.size(), 2);
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(HelpTest, TheTutorialTheEditorStartedEndsWithIt) {
    useOwnProgramFolder();
    RecordingPrograms programs;
    program.write("tutorial/mvTutor", "#!/bin/sh\n");
    EXPECT_TRUE(startTutorial());
    EXPECT_TRUE(form->close());
    EXPECT_EQ(programs.closeRequests, 1);
}

}  // namespace
