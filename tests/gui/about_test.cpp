// The About window: splash at start-up, About box afterwards, two pages
// turned by clicks, its texts from the language file.
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/EditorFixture.h"
#include "editor/aboutWindow.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"

namespace {

// Each test reaches the About box through the editor's main window. restartIn rebuilds that window
// over a program folder the test fills, for the language-file and picture tests.
class AboutWindow : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }
    void TearDown() override {
        EditorFixture::TearDown();
        // Unset after the base teardown, so later tests find the default program folder again.
        qunsetenv("MV_PROGRAM_DIR");
    }
    // Starts the editor again from a program folder of the test's own.
    void restartIn(const std::function<void(const TestDir&)>& fill) {
        // The old main window goes before the folder changes, and the new one is built only after
        // MV_PROGRAM_DIR points at the test's folder.
        form.reset();
        std::filesystem::create_directories(program.path / "EdLang");
        fill(program);
        qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.path.string()));
        form = std::make_unique<TMainForm>(nullptr, &device);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }

    TestDir program;
};

// The splash is 332x390 and has no frame; once closed, the same box is framed and 332x400.
TEST_F(AboutWindow, SplashIsFramelessAndShorterUntilClosed) {
    showSplash();
    TAboutBox* box = aboutBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(box->size(), QSize(332, 390));
    EXPECT_EQ(box->PageControl1->currentIndex(), 0);
    closeSplash();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(box->size(), QSize(332, 400));
}

TEST_F(AboutWindow, AClickShowsTheCreditsAndASecondClosesOnTheFirstPage) {
    showSplash();
    TAboutBox* box = aboutBox();
    click(box->CoverShape1);
    EXPECT_EQ(box->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(box->isVisible());
    // The second click, on the credits page's cover, both turns back to page 0 and hides the box.
    click(box->CoverShape2);
    EXPECT_EQ(box->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(AboutWindow, AboutShowsModallyOnTheFirstPage) {
    showSplash();
    click(aboutBox()->CoverShape1);  // left on the credits
    closeSplash();
    int pageShown = -1;
    bool framed = false;
    // The box is modal, so its state is read from inside the show, before it closes.
    dialogs.whileShown.push_back([&](QDialog* d) {
        auto* box = static_cast<TAboutBox*>(d);
        pageShown = box->PageControl1->currentIndex();
        framed = !box->isSplash() && !box->windowFlags().testFlag(Qt::FramelessWindowHint);
    });
    showAbout();
    EXPECT_EQ(dialogs.shown, QStringList{"form: AboutBox"});
    EXPECT_EQ(pageShown, 0);
    EXPECT_TRUE(framed);
}

TEST_F(AboutWindow, TextsComeFromTheLanguageFileAndFollowASwitch) {
    restartIn([](const TestDir& p) {
        ASSERT_EQ(writeKindFile(p.file("EdLang/Alpha.mvc"),
                                "AboutBox FormCaption About Alpha\r\nAboutVersion Caption Alpha 1#r#nline two\r\n"
                                "Credits Caption Alpha people\r\n"),
                  1);
        ASSERT_EQ(writeKindFile(p.file("EdLang/Beta.mvc"),
                                "AboutBox FormCaption About Beta\r\nAboutVersion Caption Beta 1\r\n"
                                "Credits Caption Beta people\r\n"),
                  1);
    });
    form->LanguageSelection("Alpha");
    TAboutBox* box = aboutBox();
    EXPECT_EQ(box->windowTitle(), "About Alpha");
    // The "#r#n" written in the language file reaches the label as CR LF.
    EXPECT_EQ(box->AboutVersion->text(), "Alpha 1\r\nline two");
    EXPECT_EQ(box->Credits->text(), "Alpha people");
    // The box already built takes the new language's texts.
    form->LanguageSelection("Beta");
    EXPECT_EQ(box->windowTitle(), "About Beta");
    EXPECT_EQ(box->AboutVersion->text(), "Beta 1");
    EXPECT_EQ(box->Credits->text(), "Beta people");
}

// The splash is the program's first face: its picture reaches every edge
// of the window, with no white strips, and the words stand on it.
TEST_F(AboutWindow, TheBuiltInPictureFillsTheWindowAndHoldsItsText) {
    showSplash();
    TAboutBox* box = aboutBox();
    const QRect picture = box->Splash->geometry();
    // The picture's geometry is taken once. The page area must fit inside it at the splash height
    // of 390 and, after closeSplash, at 400.
    for (const QSize shown : {QSize(332, 390), QSize(332, 400)}) {
        if (shown.height() == 400) closeSplash();
        EXPECT_TRUE(picture.contains(QRect(box->PageControl1->mapTo(box, QPoint(0, 0)), shown)))
            << picture.x() << "," << picture.y() << " " << picture.width() << "x" << picture.height();
    }
    const QRect words = box->AboutVersion->geometry();
    EXPECT_TRUE(picture.contains(words)) << words.x() << " " << words.width();
    // The bottom row is at most 389, the last row shown in the 390-high splash.
    EXPECT_LE(words.bottom(), 390 - 1);  // inside the splash, which is shorter
    EXPECT_LE(box->AboutVersion->heightForWidth(words.width()), words.height());
    // Seen as a person sees it: no white column at either edge.
    showSplash();
    const QImage seen = box->grab().toImage();
    for (const int x : {0, seen.width() - 1})
        for (int y = 0; y < seen.height(); y += 50)
            EXPECT_NE(seen.pixelColor(x, y).name().toStdString(), "#ffffff") << x << "," << y;
    closeSplash();
}

TEST_F(AboutWindow, APictureBesideTheProgramReplacesTheBuiltInOne) {
    // The built-in picture is 332x400, the size of the closed box.
    EXPECT_EQ(aboutBox()->Splash->pixmap().size(), QSize(332, 400));
    restartIn([](const TestDir& p) {
        // The language file is copied, so the folder holds one besides the picture.
        std::filesystem::copy_file(osPath(platform::programFolder() + "EdLang/English.mvc"),
                                   p.path / "EdLang/English.mvc");
        QImage logo(120, 90, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(QString::fromStdString(p.file("logoE.jpg")), "JPG"));
    });
    // Both the pixmap and the label take the 120x90 size of the logo.
    EXPECT_EQ(aboutBox()->Splash->pixmap().size(), QSize(120, 90));
    EXPECT_EQ(aboutBox()->Splash->size(), QSize(120, 90));
}

TEST_F(AboutWindow, ADamagedPictureLeavesTheBuiltInOne) {
    restartIn([](const TestDir& p) {
        std::filesystem::copy_file(osPath(platform::programFolder() + "EdLang/English.mvc"),
                                   p.path / "EdLang/English.mvc");
        p.write("logoE.jpg", "not a picture");
    });
    // A file that does not load as a picture leaves the built-in 332x400 one in place.
    EXPECT_EQ(aboutBox()->Splash->pixmap().size(), QSize(332, 400));
}

}  // namespace
