// Text areas and pictures in a question window: created by their commands,
// saved and loaded with everything they hold, undone and redone.
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../support/EditorFixture.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "objects/Mvobject.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Extends the editor fixture with two helpers: one writes a solid-colour bitmap for the file
// dialog to hand out, and the other gathers a window's saved blocks so that two windows can be
// compared as plain strings.
class ContentTest : public EditorFixture {
protected:
    // Writes a width by height bitmap filled with one colour under the fixture's folder and
    // returns its full path; EXPECT_TRUE reports a failed save but lets the test go on.
    std::string picture(const std::string& name, int width, int height, Qt::GlobalColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = dir.file(name);
        // A name such as "pics/photo.bmp" needs its subfolder to exist before QImage::save can
        // write into it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // The document of every block the window would save, in its order.
    std::string blocks(TMDIChild* window) {
        std::string all;
        // Texts come first, then pictures, then shapes, and empty slots are skipped, so two
        // windows holding the same objects in the same slots give the same string.
        for (auto* t : window->textSlots)
            if (t) all += t->writeMarkup();
        for (auto* p : window->pictureSlots)
            if (p) all += p->writeMarkup();
        for (auto* s : window->shapeSlots)
            if (s) all += s->writeMarkup();
        return all;
    }

};

// The queued file name answers the open dialog. The dialog starts in lastPictureDir, and the
// picture takes the file's 320 by 240 size as its own. A second call with nothing queued counts as
// a cancelled dialog.
TEST_F(ContentTest, ANewPictureTakesItsFilesOwnSizeOnce) {
    const std::string file = picture("pics/photo.bmp", 320, 240, Qt::darkGreen);
    dialogs.fileNames.push_back(QString::fromStdString(file));
    MainForm->lastPictureDir = dir.folder();
    w->CreateNewPicture();
    mvPicture* p = w->pictureSlots[0];
    ASSERT_NE(p, nullptr);
    // The fake dialogs record each dialog they show as its kind and the folder it opened in.
    EXPECT_TRUE(dialogs.shown[0].startsWith("open: "));
    EXPECT_TRUE(dialogs.shown[0].endsWith(QString::fromStdString(dir.folder())));
    EXPECT_EQ(getTag(p->markup, "picPosition"), "2");
    EXPECT_EQ(getTag(p->markup, "PictureWidth"), "320");
    EXPECT_EQ(getTag(p->markup, "PictureHeight"), "240");
    EXPECT_EQ(getTagText(p->markup, "picFilePathAbs"), file);
    // After a choice, the remembered folder becomes the chosen file's folder, with a trailing
    // separator.
    EXPECT_EQ(MainForm->lastPictureDir, dir.file("pics/"));
    // Cancelled, a new picture stays empty.
    w->CreateNewPicture();
    // A cancelled dialog still makes a picture in the next slot, and its file path tag holds "0".
    ASSERT_NE(w->pictureSlots[1], nullptr);
    EXPECT_EQ(getTag(w->pictureSlots[1]->markup, "picFilePathAbs"), "0");
}

// A picture left without a file, by cancelling its file dialog or by undoing
// a file the editor refused, still shows where it lies while the question is
// designed, so that the author finds it with the mouse; tried, the question
// shows nothing there.
TEST_F(ContentTest, APictureWithoutAFileShowsWhereItLiesOnlyInDesign) {
    const QRect area(10, 80, 200, 200);  // where a new picture lies
    // The pixels of the area that differ from the bare page.
    const auto drawnIn = [this, area] {
        const QImage page = w->grab().toImage();
        const QColor bare = page.pixelColor(area.right() + 40, area.top() + 10);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += page.pixelColor(x, y) != bare ? 1 : 0;
        return n;
    };
    QWindow* screen = form->windowHandle();
    ASSERT_NE(screen, nullptr);
    const auto clickAt = [&](QPoint at) {
        QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, w->mapTo(form.get(), at));
    };
    // Before any picture exists, the area must look exactly like the bare page.
    ASSERT_EQ(drawnIn(), 0);

    struct Case {
        const char* name;
        const char* chosen;  // the file chosen in the dialog ("" cancels it)
    };
    const std::string refused = dir.file("broken.bmp");
    {
        // The file has a picture's extension but holds only text.
        std::ofstream(refused, std::ios::binary) << "not a picture at all";
    }
    // The first case cancels the dialog, and the second picks the unreadable file and then undoes
    // it. Both should end with a picture that has no file.
    for (const Case& c : {Case{"cancelled", ""}, Case{"refused, then undone", refused.c_str()}}) {
        SCOPED_TRACE(c.name);
        // An empty name queued for the dialog is read as a cancel.
        dialogs.fileNames.push_back(QString::fromStdString(c.chosen));
        w->NewPicture1->trigger();
        mvPicture* p = nullptr;
        // Takes the last slot holding a live, selected picture, so the test does not depend on
        // which slot the new picture got in each case.
        for (mvPicture* made : w->pictureSlots)
            if (made && made->alive && made->selected) p = made;
        ASSERT_NE(p, nullptr);
        if (*c.chosen) {
            // The editor first stores the unreadable path; the undo below takes it back.
            ASSERT_EQ(getTagText(p->markup, "picFilePathAbs"), refused);
            w->Undo->trigger();
        }
        EXPECT_EQ(getTag(p->markup, "picFilePathAbs"), "0");
        EXPECT_EQ(p->mainImage, nullptr);
        w->deselectAll();
        // Anything over 400 differing pixels, two rows' worth, counts as a visible outline.
        EXPECT_GT(drawnIn(), 2 * area.width()) << "nothing shows where the picture lies";
        // The click goes to the form's native window, so the point is mapped from the question
        // window's coordinates to the form's.
        clickAt(area.center());
        EXPECT_TRUE(p->selected) << "a click there does not find it";

        w->Play1->trigger();
        EXPECT_EQ(drawnIn(), 0) << "the tried question shows the picture's place";
        // No child widget at the centre means that nothing in the tried question can catch a click
        // there.
        EXPECT_EQ(w->childAt(area.center()), nullptr);
        w->Pause1->trigger();
        EXPECT_GT(drawnIn(), 2 * area.width());

        // Found, it goes as any object does.
        clickAt(area.center());
        ASSERT_TRUE(p->selected);
        w->Delete1->trigger();
        EXPECT_FALSE(p->alive);
        // Once deleted, the area is bare again, so the next case starts from the same page as the
        // first.
        EXPECT_EQ(drawnIn(), 0);
    }
}

TEST_F(ContentTest, TextsAndPicturesSaveAndLoadExactly) {
    // Setting a background colour other than the default gives the saved document a window setting
    // to carry through the round trip.
    w->changeSetting("bgColour", "0x00E0F0FF");
    w->CreateNewTextArea();
    mvText* text = w->textSlots[0];
    ASSERT_NE(text, nullptr);
    text->startInPlaceEdit();
    ASSERT_NE(text->memo, nullptr);
    // The text holds the closing tags of its own block and of the question, a lone "<", tag-like
    // words, a newline and a non-ASCII pound sign. All of these must come back as typed without
    // breaking the surrounding markup.
    const QString typed = QString::fromUtf8("Line one </mvText></mvQuestion> x < y\nLine two <b>bold?</b> \u00a3 5");
    text->memo->setPlainText(typed);
    w->deselectAll();  // closes the editor and stores the text
    EXPECT_EQ(text->label->text(), typed);
    // Selecting the text again makes the following setting changes apply to it.
    text->setSelected(true);
    w->changeSetting("mvAlignment", "1");
    w->changeSetting("mvFontSize", "14");
    w->changeSetting("mvBold", "1");

    const std::string file = picture("pics/cat.bmp", 80, 60, Qt::red);
    // Makes four pictures from the same file, one for each picPosition value from "0" to "3". Each
    // change applies to the newly made picture, which is selected when it is created.
    for (const char* mode : {"0", "1", "2", "3"}) {
        dialogs.fileNames.push_back(QString::fromStdString(file));
        w->CreateNewPicture();
        w->changeSetting("picPosition", mode);
    }
    w->CreateNewShape();

    const std::string path = dir.file("content.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    // The blocks are taken after the save, so they include whatever the save itself writes into
    // the objects.
    const std::string saved = blocks(w);
    const std::string document = readKindFile(path);
    w->close();
    // close() only schedules the window's deletion; delivering the deferred deletes finishes it
    // before the same file is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TMDIChild* again = MainForm->openQuestionFile(path, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(blocks(again), saved);
    ASSERT_NE(again->textSlots[0], nullptr);
    EXPECT_EQ(again->textSlots[0]->label->text(), typed);
    // Plain text format keeps the tag-like words from being rendered as rich text.
    EXPECT_EQ(again->textSlots[0]->label->textFormat(), Qt::PlainText);
    for (int i = 0; i < 4; ++i) ASSERT_NE(again->pictureSlots[static_cast<size_t>(i)], nullptr) << i;
    ASSERT_NE(again->shapeSlots[0], nullptr);
    ASSERT_TRUE(again->SaveQuestion());
    // Saving the reopened question must reproduce the file byte for byte.
    EXPECT_EQ(readKindFile(path), document);
}

TEST_F(ContentTest, EveryChangeUndoesToTheExactEarlierMarkup) {
    w->CreateNewTextArea();
    const std::string file = picture("a.bmp", 50, 40, Qt::blue);
    dialogs.fileNames.push_back(QString::fromStdString(file));
    w->CreateNewPicture();
    mvText* text = w->textSlots[0];
    mvPicture* pic = w->pictureSlots[0];
    // The initial markup is stored, and record() below stores it again with no change between, so
    // index 0 and index 1 hold the same markup.
    std::vector<std::string> texts{text->markup};
    std::vector<std::string> pictures{pic->markup};
    const auto record = [&] {
        texts.push_back(text->markup);
        pictures.push_back(pic->markup);
    };
    record();
    // Only the text is selected, so these settings reach it alone. The picture's markup is still
    // recorded at each step, which checks that it does not change.
    text->setSelected(true);
    pic->setSelected(false);
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"mvFontName", "Arial"}, {"mvItalic", "1"}, {"textLeft", "77"}, {"TextLayer", "2"}}) {
        w->changeSetting(name, value);
        record();
    }
    w->deselectAll();
    pic->setSelected(true);
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"picPosition", "3"}, {"PictureLeft", "200"}, {"PictureLockPosition", "1"}}) {
        w->changeSetting(name, value);
        record();
    }
    const int newest = w->historyPosition;
    // Nine recordings give seven undos, for i from 8 down to 2. Each undo must match the entry
    // before i, and the last one must return to the state just after both objects were made.
    for (size_t i = texts.size() - 1; i > 1; --i) {
        w->undo();
        EXPECT_EQ(text->markup, texts[i - 1]) << i;
        EXPECT_EQ(pic->markup, pictures[i - 1]) << i;
    }
    while (w->historyPosition < newest) w->redo();
    EXPECT_EQ(text->markup, texts.back());
    EXPECT_EQ(pic->markup, pictures.back());
}

// While a text is being typed into, the window's undo, delete key, Delete menu item and History
// window all leave the question's history alone.
TEST_F(ContentTest, KeysGoToATextBeingTypedNotToTheWindow) {
    w->CreateNewTextArea();
    mvText* text = w->textSlots[0];
    text->startInPlaceEdit();
    // textEditState is 2 while the text is open for typing, and 1 further down when it is selected
    // but closed.
    EXPECT_EQ(w->textEditState(), 2);
    const int before = w->historyPosition;
    w->undo();  // the editor's own undo, not the question's
    EXPECT_EQ(w->historyPosition, before);
    // A false return means the window did not handle the key, which leaves it to the editor.
    EXPECT_FALSE(w->shapeKeyDown(Qt::Key_Backspace, Qt::NoModifier));
    w->Delete1->trigger();  // the menu's Delete belongs to the editor too
    EXPECT_TRUE(text->alive);
    EXPECT_EQ(w->historyPosition, before);
    w->gotoHistoryStep(1);  // nor does the History window move the question
    EXPECT_EQ(w->historyPosition, before);
    w->deselectAll();
    text->setSelected(true);
    EXPECT_EQ(w->textEditState(), 1);
    // A plain key with a text selected but not open: the warning.
    EXPECT_TRUE(w->shapeKeyDown(Qt::Key_A, Qt::NoModifier));
    // The warning plays sound "s27" and shows message 27 of the interface texts.
    EXPECT_EQ(MainForm->lastAudioKey, "s27");
    EXPECT_EQ(dialogs.shown.last(), "message: " + platform::fromCp1252(MainForm->uiText(27)));
}

}  // namespace
