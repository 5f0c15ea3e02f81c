// Pictures of the builder's first start: the splash, the window with the
// first launch's page, and each menu. The whole screen is taken, so that
// windows of their own (the splash, the help viewer, the menus) show as they
// stand: run on a platform that can grab its screen (Xvfb).
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/RecordingPrograms.h"
#include "../support/ScopedEnv.h"
#include "../support/ScriptedDialogs.h"
#include "../unit/testdir.h"
#include "builder/Tessel.h"
#include "builder/shellTexts.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "sharedui/aboutWindow.h"
#include "sharedui/helpViewer.h"
#include "sharedui/startUpEnvironment.h"
#include "shotsFolder.h"

namespace fs = std::filesystem;

namespace {

// A builder that has never run, in a program folder of its own: two
// languages (the English file under a second name too), its help pages, and
// an empty graphic style.
class BuilderStartShots : public testing::Test {
protected:
    void SetUp() override {
        const std::string built = platform::programFolder();
        const std::string english = TestDir::read(built + "TLLang/English (UK).mvc");
        program.write("TLLang/English (UK).mvc", english);
        program.write("TLLang/Cymraeg.mvc", english);
        fs::create_directories(program.path / "Buttons");
        fs::create_directories(program.path / "TesselTemplates/Default");
        fs::copy(built + "TLHelp", program.path / "TLHelp", fs::copy_options::recursive);
        programEnv = std::make_unique<ScopedEnv>("MV_PROGRAM_DIR", program.path.string());
        settingsEnv = std::make_unique<ScopedEnv>("MV_SETTINGS_DIR", settingsDir.path.string());
        environment.fileTypeRegistered = [] { return true; };
    }
    void TearDown() override {
        tessel.reset();
        closeHelpViewer();
    }
    QString shown(int n) const { return platform::fromCp1252(tessel->text(n)); }
    static void save(const QString& name) {
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QThread::msleep(300);  // the X server paints the new windows
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(shotsFolder()).filePath(name)));
    }

    TestDir program, settingsDir;
    std::unique_ptr<ScopedEnv> programEnv, settingsEnv;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    RecordingPrograms programs;
    RecordingDesktopServices desktop;
    StartUpEnvironment environment;
    std::unique_ptr<TTessel> tessel;
};

TEST_F(BuilderStartShots, SplashFirstStartAndMenus) {
    // The splash as start-up shows it.
    tessel = std::make_unique<TTessel>(nullptr, &device);
    ASSERT_TRUE(tessel->findLanguageFiles());
    tessel->AboutBox->AboutVersion->setText(shown(shellTexts::version));
    tessel->AboutBox->Credits->setText(shown(shellTexts::credits));
    tessel->AboutBox->showAsSplash();
    save("splash.png");
    tessel->AboutBox->endSplash();

    // A first start: the window with its new set and the start page.
    tessel.reset();
    tessel = std::make_unique<TTessel>(nullptr, &device);
    ASSERT_FALSE(tessel->startCall({}, environment).has_value());
    save("first-start.png");
    closeHelpViewer();

    for (QMenu* menu : {tessel->File, tessel->Options, tessel->Help}) {
        const QRect item = tessel->menuBar()->actionGeometry(menu->menuAction());
        menu->popup(tessel->menuBar()->mapToGlobal(item.bottomLeft()));
        if (menu == tessel->Options) {
            tessel->LangChoices->popup(menu->mapToGlobal(menu->actionGeometry(tessel->LangChoices->menuAction()).topRight()));
        }
        save("menu-" + menu->objectName().toLower() + ".png");
        tessel->LangChoices->hide();
        menu->hide();
    }
}

}  // namespace
