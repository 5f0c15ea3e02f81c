// Help topics in the help viewer, chosen by the active window, and the
// tutorial started as a program of its own.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <set>

#include "../support/EditorFixture.h"
#include "../support/RecordingPrograms.h"
#include "editor/buttonImageChooser.h"
#include "editor/helpViewer.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/mvTestInspector.h"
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

// F1 pressed on each page of the list inspector, as the author does it: a
// click on the page's tab and the key given to the window. Each page opens
// a page of its own, not the contents.
TEST_F(HelpTest, F1OnEachPageOfTheListInspectorOpensThatPagesTopic) {
    TTest* list = installListInspector(*form);
    // The categories page shows with the advanced options.
    if (!form->ShowAdvancedOptions->isChecked()) form->ShowAdvancedOptions->trigger();
    list->NewFile();
    auto* tabs = list->TestPages->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(list->TestPages->count(), 5);
    std::set<QString> titles;
    for (int page = 0; page < list->TestPages->count(); ++page) {
        SCOPED_TRACE(page);
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        QTest::mouseClick(list->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          tabs->mapTo(list, tabs->tabRect(page).center()));
        ASSERT_EQ(list->TestPages->currentIndex(), page);
        QTest::keyClick(list->windowHandle(), Qt::Key_F1);
        const std::string topic = "FTestInspector" + std::to_string(page) + ".htm";
        ASSERT_NE(helpViewer(), nullptr);
        EXPECT_EQ(helpTopicShown(), topic);
        EXPECT_EQ(shownFile(), topic);
        EXPECT_TRUE(helpViewer()->isVisible());
        titles.insert(helpViewer()->documentTitle());
    }
    // Five pages of their own, none of them the contents.
    EXPECT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles.count("Morvane Editor help"), 0u);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    for (ListSlot& slot : list->lists.table) slot.changeCount = 0;
}

// Every page of the help reaches its pages: no link leads to a page that is
// not there, and the contents lead to the lists, banks and web tests.
TEST_F(HelpTest, EveryLinkOfTheHelpLeadsToAPageThatIsThere) {
    const QDir folder(QString::fromStdString(helpFolder()));
    const QRegularExpression link(R"(href="([^"#:]+)(#[^"]*)?")");
    std::set<std::string> linkedFromContents;
    for (const QString& name : folder.entryList({"*.htm", "*.html"}, QDir::Files)) {
        QFile page(folder.filePath(name));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(folder.exists(target)) << name.toStdString() << " links to " << target.toStdString();
            if (name == "Links.html") linkedFromContents.insert(target.toStdString());
        }
    }
    for (const char* topic : {"FTestInspector0.htm", "F74QuestionBanks.htm", "F75WebTests.htm", "F65OutputRules.htm"})
        EXPECT_EQ(linkedFromContents.count(topic), 1u) << topic;
}

// What a page says the program does, as its reader reads it (the page's
// text without its markup, in small letters).
QString pageText(const std::string& page) {
    QFile file(QString::fromStdString(helpFolder() + page));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText().toLower();
}

// The pages about the align, text and shape pages name what those pages
// offer and nothing they lack, and the pages about results messages say
// that the player shows them and a web test does not.
TEST_F(HelpTest, ThePagesNameWhatTheWindowsOfferAndNothingElse) {
    // The kinds of shape are those the shape page's list offers.
    auto* kinds = Inspector->findChild<QComboBox*>("ShapeShape");
    ASSERT_NE(kinds, nullptr);
    QStringList shapeKinds;
    for (int i = 0; i < kinds->count(); ++i) shapeKinds << kinds->itemText(i).toLower();
    ASSERT_EQ(shapeKinds, (QStringList{"rectangle", "rounded rectangle", "ellipse"}));
    const QStringList textPage{"font", "size", "colour", "bold", "italic", "underline", "left", "centre", "right"};
    struct Case {
        const char* page;
        QStringList names;
        const char* neverSays;  // a pattern no sentence of the page may match
    };
    const Case cases[] = {
        {"FQInspector8.htm", {"left", "top", "right", "bottom", "centres", "middles", "grid"}, R"(\bspac)"},
        {"FQInspector1.htm", textPage, R"(sets[^.]*border)"},
        {"F67TextLinks.htm", textPage, R"(sets[^.]*border)"},
        {"FQInspector2.htm", shapeKinds, R"(\blines?\b)"},
        {"F70Shapes.htm", shapeKinds, R"(\blines?\b)"},
        {"F65OutputRules.htm", {"player", "web test"}, R"(\busers see\b)"},
        {"FTestInspector3.htm", {"player", "web test"}, R"(\busers see\b[^.]*\bmessage)"},
    };
    const QRegularExpression webTestWithout(R"(web test[^.;]*\b(none|not)\b)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString text = pageText(c.page);
        ASSERT_FALSE(text.isEmpty());
        for (const QString& name : c.names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(c.neverSays))) << c.neverSays;
        if (c.names.contains("web test")) {
            EXPECT_TRUE(text.contains(webTestWithout));
        }
    }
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
    // The list inspector's five pages.
    for (int page = 0; page < 5; ++page) topics.push_back("FTestInspector" + std::to_string(page) + ".htm");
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
