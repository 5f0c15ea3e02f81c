// Pictures of the splash, the About box's credits, the template chooser and
// the help viewer.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "../support/EditorFixture.h"
#include "editor/aboutWindow.h"
#include "editor/helpViewer.h"
#include "editor/templateChooser.h"
#include "shotsFolder.h"

namespace {

class ToolWindowShots : public EditorFixture {
protected:
    // Starts without a blank question, so only the tool windows shown here are open.
    bool startsWithBlankQuestion() const override { return false; }
    void TearDown() override {
        // The help viewer is closed first, then the editor fixture tears down.
        closeHelp();
        EditorFixture::TearDown();
    }
    static void save(QWidget* window, const QString& name) {
        ASSERT_TRUE(window->grab().save(QDir(shotsFolder()).filePath(name)));
    }
};

TEST_F(ToolWindowShots, SplashAndCredits) {
    // The About box is shown as the splash; the credits are its page at index 1.
    showSplash();
    save(aboutBox(), "splash.png");
    aboutBox()->PageControl1->setCurrentIndex(1);
    save(aboutBox(), "about-credits.png");
    closeSplash();
}

TEST_F(ToolWindowShots, TemplateChooser) {
    TTemplateDialog* chooser = templateDialog();
    // The list is filled before show(), so the picture holds the templates.
    chooser->fillTemplateList();
    chooser->show();
    save(chooser, "template-chooser.png");
    chooser->hide();
}

TEST_F(ToolWindowShots, HelpViewer) {
    // Stops the test if the topic is not found; the events let the page render before the grab.
    ASSERT_TRUE(showHelpTopic("Links.html"));
    QApplication::processEvents();
    save(helpViewer(), "help_viewer.png");
}

}  // namespace
