// A picture of the screen while the builder builds a bank: the progress
// window over the builder's window, taken once the bank is being packed. Run
// on a platform that can grab its screen (Xvfb).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <functional>
#include <string>

#include "../support/BuilderFixture.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingPrograms.h"
#include "builder/setTexts.h"
#include "shared/progress.h"
#include "sharedui/progressWindow.h"
#include "shotsFolder.h"

namespace {

// The builder with the real graphic styles; what a build hands to other
// programs or the user's folders stays with the run.
class BuilderBuildShots : public BuilderFixture {
protected:
    RecordingDesktopServices desktop;
    RecordingPrograms programs;
    TestDir data, cache;
    ScopedEnv dataFolder{"MV_DATA_DIR", data.folder()};
    ScopedEnv cacheFolder{"MV_CACHE_DIR", cache.folder()};
};

// The progress window as it shows, passing on what the build reports and
// telling `seen` each text it shows.
class Watched final : public ProgressReport {
public:
    Watched(ProgressReport& shown, std::function<void(const std::string&)> seen) : shown(shown), seen(seen) {}
    void begin(const std::string& caption, int total) override { shown.begin(caption, total); }
    void setText(const std::string& text) override {
        shown.setText(text);
        seen(text);
    }
    void step(int count) override { shown.step(count); }
    bool cancelled() const override { return shown.cancelled(); }
    void end() override { shown.end(); }

private:
    ProgressReport& shown;
    std::function<void(const std::string&)> seen;
};

TEST_F(BuilderBuildShots, ProgressWindowDuringABuild) {
    // Typed as the author types it, so that the window shows it.
    tessel->TestName->setText("Maths");
    tessel->ExaminerName->setText("Ms Reed");
    choose(tessel->questionNode(0, 1));
    tessel->Title->setPlainText("Two and two make?");
    for (size_t k = 0; k < 4; ++k) tessel->Text[k]->setPlainText(QString::number(k + 3));
    tessel->Select[1]->click();
    tessel->NewQuestionButton2->click();
    tessel->QuestionType->setCurrentIndex(7);
    tessel->Title->setPlainText("What is the capital of France?");
    tessel->answer[0][0]->setText("Paris");
    tessel->move(100, 80);
    set(0).setPath = dir.file("Maths.mvs");
    TProgress window(tessel.get());
    bool taken = false;
    // Once the templates are filled and the bank is being packed.
    Watched watched(window, [&](const std::string& shown) {
        if (shown != text(setTexts::packingMedia)) return;
        QApplication::processEvents();
        taken = QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(shotsFolder()).filePath("progress_during_build.png"));
    });
    tessel->setProgressReport(&watched);
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    tessel->BuildButtonClick();
    EXPECT_TRUE(taken);
}

}  // namespace
