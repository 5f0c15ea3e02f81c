// Pictures of the splash, the About box's credits and the template chooser
// for a person to look at; written only when MV_SHOTS_DIR names a folder.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "../support/EditorFixture.h"
#include "editor/aboutWindow.h"
#include "editor/templateChooser.h"

namespace {

class ToolWindowShots : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }
    void SetUp() override {
        folder = qEnvironmentVariable("MV_SHOTS_DIR");
        if (folder.isEmpty()) GTEST_SKIP() << "MV_SHOTS_DIR is not set";
        EditorFixture::SetUp();
    }
    void TearDown() override {
        if (form) EditorFixture::TearDown();
    }
    void save(QWidget* window, const QString& name) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(window->grab().save(folder + "/" + name));
    }
    QString folder;
};

TEST_F(ToolWindowShots, SplashAndCredits) {
    showSplash();
    save(aboutBox(), "splash.png");
    aboutBox()->PageControl1->setCurrentIndex(1);
    save(aboutBox(), "about-credits.png");
    closeSplash();
}

TEST_F(ToolWindowShots, TemplateChooser) {
    TTemplateDialog* chooser = templateDialog();
    chooser->fillTemplateList();
    chooser->show();
    save(chooser, "template-chooser.png");
    chooser->hide();
}

}  // namespace
