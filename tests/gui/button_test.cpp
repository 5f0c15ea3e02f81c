// The answer button: its template and state images, styles and presets,
// what it stores and undoes, and the select and true/false buttons while a
// question is tried - pressing, marking, showing the answers and resetting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbutton.h"
#include "shared/Mvutils.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;
using QueueCalls = std::vector<std::pair<std::string, const void*>>;

// The window's side of a gesture reaches the button's own members, as the
// window calls them on its button slots.
class ButtonHost : public FakeHost {
public:
    // The buttons that a committed drag is broadcast to. The test adds each button it builds.
    std::vector<mvButton*> buttons;
    // Counts the commit, then has every listed button store its current bounds, as the window does
    // for its button slots.
    void commitDragBroadcast() override {
        ++commits;
        for (mvButton* button : buttons) button->commitBounds();
    }
};

// A program folder of its own: the shipped Buttons pictures, and what a test
// adds to it.
class ProgramFolder {
public:
    // Copies the shipped Buttons pictures into a temporary folder and points MV_PROGRAM_DIR at it.
    // The tests expect the standard image paths under folder(), and can add style pictures there
    // without touching the build folder.
    ProgramFolder() {
        EXPECT_TRUE(dir.isValid());
        const QDir shipped(QCoreApplication::applicationDirPath() + "/Buttons");
        EXPECT_TRUE(shipped.exists()) << "the build copies the pictures beside the tests";
        QDir().mkpath(dir.filePath("Buttons"));
        for (const QString& file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), dir.filePath("Buttons/" + file));
        qputenv("MV_PROGRAM_DIR", dir.path().toLocal8Bit());
    }
    // Unsets the variable so that no later test sees a deleted folder.
    ~ProgramFolder() { qunsetenv("MV_PROGRAM_DIR"); }
    // The result ends in "/", so buttons("s1.gif") gives "<temp>/Buttons/s1.gif".
    std::string folder() const { return dir.path().toStdString() + "/"; }
    std::string buttons(const std::string& relative) const { return folder() + "Buttons/" + relative; }
    // A picture of w x h in the program's Buttons folder.
    std::string picture(const std::string& relative, int w, int h) const {
        const QString file = QString::fromStdString(buttons(relative));
        QDir().mkpath(QFileInfo(file).path());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(file, "JPG"));
        return file.toStdString();
    }

private:
    QTemporaryDir dir;
};

// Files beside a question.
class QuestionFolder {
public:
    QuestionFolder() { EXPECT_TRUE(dir.isValid()); }
    std::string path(const std::string& relative) const { return dir.filePath(QString::fromStdString(relative)).toStdString(); }
    std::string picture(const std::string& relative, int w, int h) const {
        QDir().mkpath(QFileInfo(QString::fromStdString(path(relative))).path());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        EXPECT_TRUE(image.save(QString::fromStdString(path(relative)), "BMP"));
        return path(relative);
    }
    // Writes a file whose bytes begin with the RIFF and WAVE markers and stop there. It returns
    // the full path.
    std::string sound(const std::string& relative) const {
        QDir().mkpath(QFileInfo(QString::fromStdString(path(relative))).path());
        std::ofstream(path(relative), std::ios::binary) << "RIFF....WAVEfmt ";
        return path(relative);
    }

private:
    QTemporaryDir dir;
};

// Members are built in declaration order. The program folder therefore sets MV_PROGRAM_DIR before
// the host exists, and host.page exists before effects is given its address.
class ButtonTest : public testing::Test {
protected:
    ProgramFolder program;
    QuestionFolder question;
    ButtonHost host;
    // effects records the waits and the rectangles of any effect shown on the page, which the
    // tests read back.
    NoWaiting effects{&host.page};

    // The stored markup of a button whose images are the standard ones.
    std::string stored(int type = 0) const {
        // The standard id and name come first. Then each of the ten image keys points at its
        // standard picture, and the type is set last; stored(1), for example, is a true/false
        // button.
        std::string markup = std::string(mvButton::templateMarkup) + "<id>Button202401020304051</id><ButtonName>Paris</ButtonName>";
        for (const char* key : {"s1", "s2", "s3", "tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7"})
            markup = setTagText(markup, key, program.buttons(std::string(key) + ".gif"));
        return setTag(markup, "buttonType", std::to_string(type));
    }
    // Sets each tag in order, so a later pair overrides an earlier one for the same tag.
    std::string with(std::string markup, const std::vector<std::pair<std::string, std::string>>& tags) const {
        for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
        return markup;
    }
    // A button built on the page and known to the host's broadcasts.
    std::unique_ptr<mvButton> button(const std::string& markup, int mode = 0, bool selected = false) {
        auto made = std::make_unique<mvButton>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode, -1);
        host.objects.push_back(made.get());
        host.buttons.push_back(made.get());
        return made;
    }

    // The pointer, as the page hands it out: to the topmost visible control
    // under a point in page coordinates.
    QWidget* under(QPoint at) { return host.page.childAt(at); }
    // Maps the page point into the target's local and global coordinates and delivers the event at
    // once through sendEvent. A null target fails the test and returns early.
    void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        ASSERT_NE(target, nullptr);
        const QPointF local(target->mapFrom(&host.page, at));
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, keys);
        QCoreApplication::sendEvent(target, &event);
    }
    void moveOver(QPoint at) { send(under(at), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // A click: the press and its release go to the control the press found.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = under(at);
        send(target, QEvent::MouseButtonPress, at, button, button);
        send(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    // The visibility of each non-null state image, in order. The size therefore equals the number
    // of images built, for example 3 for a select button.
    static std::vector<bool> shown(const mvButton& b) {
        std::vector<bool> result;
        for (const ButtonImage* image : b.stateImages)
            if (image) result.push_back(image->isVisible());
        return result;
    }
};

// The standard pictures: 32 x 32 select images, 96 x 32 true/false images.
const QRect selectBounds(450, 350, 32, 32);
const QRect pairBounds(450, 350, 96, 32);
// Points on the page over the button's true and false halves.
const QPoint onTrue(460, 360);
// With halfWidth 48 the true half spans x 450 to 497, so 460 lies on it and 530 lies on the false
// half.
const QPoint onFalse(530, 360);

// ---------------------------------------------------------------------------
// A new button

TEST_F(ButtonTest, ANewButtonHasTheTemplateThenTheStandardImagesAndIsAnnounced) {
    // The page is shown so that visibility checks and effect rectangles mean something.
    host.page.show();
    // The step number 4 comes back as createdAtStep, and the 3 ends the default name "text108 3".
    std::unique_ptr<mvButton> made(mvButton::createNew(host, &host.page, 0, 4, 3));
    std::string images;
    // The expected markup lists the ten image tags from tf7 down to s1, each followed by a blank.
    for (const char* key : {"tf7", "tf6", "tf5", "tf4", "tf3", "tf2", "tf1", "s3", "s2", "s1"})
        images += "<" + std::string(key) + ">" + program.buttons(std::string(key) + ".gif") + "</" + key + "> ";
    // The id is generated, so only its "Button" prefix is checked.
    const std::string id = getTag(made->markup, "id");
    EXPECT_EQ(made->markup,
              "<buttonHeight>32</buttonHeight> <buttonWidth>32</buttonWidth> " + images +
                  "<ButtonLayer>6</ButtonLayer><buttonLeft>450</buttonLeft><buttonTop>350</buttonTop>"
                  "<ButtonLockPosition>0</ButtonLockPosition><buttonType>0</buttonType><buttonStyle>0</buttonStyle>"
                  "<buttonResultsText>-empty45646-</buttonResultsText><s1r></s1r><s2r></s2r><s3r></s3r>"
                  "<tf1r></tf1r><tf2r></tf2r><tf3r></tf3r><tf4r></tf4r><tf5r></tf5r><tf6r></tf6r><tf7r></tf7r>"
                  "<buttonMarkIfSelected>1</buttonMarkIfSelected><buttonMarkIfNotSelected>0</buttonMarkIfNotSelected>"
                  "<buttonMarkIfTrueSelected>1</buttonMarkIfTrueSelected>"
                  "<buttonMarkIfFalseSelected>0</buttonMarkIfFalseSelected>"
                  "<buttonMarkIfNoTFSelection>0</buttonMarkIfNoTFSelection>"
                  "<ButtonSound1>0</ButtonSound1><ButtonSound2>0</ButtonSound2><ButtonSound3>0</ButtonSound3>"
                  "<ButtonSound1Rel>0</ButtonSound1Rel><ButtonSound2Rel>0</ButtonSound2Rel>"
                  "<ButtonSound3Rel>0</ButtonSound3Rel><id>" + id + "</id><ButtonName>text108 3</ButtonName>");
    EXPECT_EQ(id.substr(0, 6), "Button");
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->frame->geometry(), selectBounds);
    EXPECT_EQ(made->frame->toolTip(), "text108 3");
    EXPECT_EQ(shown(*made), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(effects.waits.empty());
    // The effect surrounds the frame by one pixel: 450,350,32,32 becomes 449,349,34,34.
    EXPECT_EQ(effects.shown.back(), selectBounds.adjusted(-1, -1, 1, 1));
}

// One build case: its type, how many images it builds, the frame they all share and the expected
// halfWidth.
struct BuildCase {
    const char* what;
    int type;
    int images;
    QRect frame;
    int halfWidth;
};

// Names each parameter in the test output by its what text.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.what; }

class ButtonBuildTest : public ButtonTest, public testing::WithParamInterface<BuildCase> {};

// Every built image shares the frame's geometry. A true/false button's halfWidth is 96 / 2 = 48,
// while a select button and the imageless type keep 50.
TEST_P(ButtonBuildTest, TheImagesOfItsTypeAtTheSizeOfTheFirst) {
    const BuildCase& c = GetParam();
    const std::string markup = stored(c.type);
    auto b = button(markup);
    EXPECT_EQ(shown(*b).size(), static_cast<size_t>(c.images));
    for (const ButtonImage* image : b->stateImages)
        if (image) {
            EXPECT_EQ(image->geometry(), c.frame);
        }
    ASSERT_NE(b->frame, nullptr);
    EXPECT_EQ(b->frame->geometry(), c.frame);
    EXPECT_EQ(b->halfWidth, c.halfWidth);
    EXPECT_TRUE(host.historySteps.empty());
    // Built again, nothing changes.
    const std::string built = b->markup;
    b->buildControls(0, -1);
    EXPECT_EQ(b->markup, built);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonBuildTest, testing::Values(
    BuildCase{"Select", 0, 3, selectBounds, 50},
    BuildCase{"TrueFalseSplitsAtHalfItsWidth", 1, 7, pairBounds, 48},
    // Only the frame, for the author to take hold of.
    BuildCase{"UnknownTypeHasNoImages", 4, 0, QRect(450, 350, 100, 100), 50}));

TEST_F(ButtonTest, AFirstImageFoundNowhereFallsBackToTheStandardOneTheOthersStayEmpty) {
    // Both tf1 and tf4 point at missing files. Only tf1, the first image, is replaced by the
    // standard path in the markup; tf4 keeps its path and gets a null picture at index 3. Neither
    // change records a step.
    auto b = button(with(stored(1), {{"tf1", "/gone/tf1.gif"}, {"tf4", "/gone/tf4.gif"}}));
    EXPECT_EQ(getTagText(b->markup, "tf1"), program.buttons("tf1.gif"));
    EXPECT_EQ(getTagText(b->markup, "tf4"), "/gone/tf4.gif");
    EXPECT_EQ(b->stateImages[0]->picture.size(), QSize(96, 32));
    EXPECT_TRUE(b->stateImages[3]->picture.isNull());
    EXPECT_TRUE(host.historySteps.empty());
}

TEST_F(ButtonTest, WhatItWritesReadsBackAndWritesTheSameAgain) {
    // The question lies in q/, so relative paths are taken from that folder.
    host.filePath = question.path("q/question.mvq");
    const std::string own = question.picture("q/pics/mine.bmp", 20, 10);
    const std::string click = question.sound("q/click.wav");
    std::unique_ptr<mvButton> made(mvButton::createNew(host, &host.page, 0, 0, 1));
    made->markup = with(made->markup, {{"s2", own}, {"ButtonSound1", click}, {"buttonResultsText", "x < y </mvButton>"}});
    // Writing fills the relative tags: q/pics/mine.bmp becomes pics/mine.bmp and q/click.wav
    // becomes click.wav. The block is framed by the mvButton tags and ends in CR LF.
    const std::string block = made->writeMarkup();
    ASSERT_EQ(block.substr(0, 10), "<mvButton>");
    ASSERT_EQ(block.substr(block.size() - 13), "</mvButton>\r\n");
    EXPECT_EQ(getTagText(made->markup, "s2r"), "pics/mine.bmp");
    EXPECT_EQ(getTagText(made->markup, "ButtonSound1Rel"), "click.wav");

    // Read back from the block as the question file reader takes it out.
    auto again = button(getTag(block, "mvButton"));
    EXPECT_EQ(again->markup, made->markup);
    // The results text holds the block's own closing tag and still comes back whole. A second
    // write gives the same block.
    EXPECT_EQ(getTagText(again->markup, "buttonResultsText"), "x < y </mvButton>");
    EXPECT_EQ(again->writeMarkup(), block);
}

// ---------------------------------------------------------------------------
// Styles

TEST_F(ButtonTest, ChoosingAStyleTakesItsImagesAsOneStep) {
    // Square has s1 and s3 but no s2.
    program.picture("Square/s1.jpg", 40, 30);
    program.picture("Square/s3.jpg", 40, 30);  // no s2: that key keeps its image
    auto b = button(stored(), 0, true);
    host.syncHistoryPosition();
    const std::string before = b->markup;

    // Index 2 stores the name Square. One style step, text87, plus one text93 for each of the two
    // images taken all land on position 1, so they undo together. The frame takes the first
    // image's 40 x 30 size.
    b->changeSetting("buttonStyle", "2");  // text44, text45, Square
    EXPECT_EQ(getTagText(b->markup, "buttonStyle"), "Square");
    EXPECT_EQ(getTagText(b->markup, "s1"), program.buttons("Square/s1.jpg"));
    EXPECT_EQ(getTagText(b->markup, "s2"), program.buttons("s2.gif"));
    EXPECT_EQ(getTagText(b->markup, "s3"), program.buttons("Square/s3.jpg"));
    EXPECT_EQ(host.historySteps, (Steps{{1, "text87"}, {1, "text93"}, {1, "text93"}}));
    ASSERT_NE(b->stateImages[0], nullptr);
    EXPECT_EQ(b->stateImages[0]->geometry(), QRect(450, 350, 40, 30));
    EXPECT_EQ(b->frame->geometry(), QRect(450, 350, 40, 30));

    // Back to the standard images of the Buttons folder itself.
    host.syncHistoryPosition();
    b->changeSetting("buttonStyle", "1");
    EXPECT_EQ(getTagText(b->markup, "buttonStyle"), "1");
    EXPECT_EQ(getTagText(b->markup, "s1"), program.buttons("s1.gif"));
    EXPECT_EQ(b->frame->geometry(), selectBounds);

    // The author's own images: only the style changes.
    host.syncHistoryPosition();
    b->changeSetting("buttonStyle", "0");
    EXPECT_EQ(getTagText(b->markup, "buttonStyle"), "0");
    EXPECT_EQ(getTagText(b->markup, "s1"), program.buttons("s1.gif"));

    // Undone step by step, as the window moves.
    b->currentStep = host.position;
    for (int step : {2, 1, 0}) {
        b->gotoStep(step);
        b->currentStep = step;
    }
    EXPECT_EQ(b->markup, before);
}

// The style list sends the index of one of its items; anything else is no
// style at all, and must neither read past the list nor record a step.
TEST_F(ButtonTest, AStyleIndexThatIsNoItemStoresNothing) {
    program.picture("Square/s1.jpg", 40, 30);
    auto b = button(with(stored(), {{"buttonStyle", "Square"}}), 0, true);
    const std::string before = b->markup;
    for (const char* value : {"3", "-1", "abc", "2.5", "99999999999"}) {
        b->changeSetting("buttonStyle", value);
        EXPECT_EQ(b->markup, before) << value;
    }
    EXPECT_TRUE(host.historySteps.empty());
}

TEST_F(ButtonTest, AStoredStyleFillsInTheImagesFoundNowhere) {
    program.picture("Square/tf1.jpg", 90, 30);
    host.filePath = question.path("question.mvq");
    const std::string beside = question.picture("pics/tf2.bmp", 90, 30);
    const std::string markup = with(stored(1), {{"buttonStyle", "Square"},
                                                {"tf1", "/elsewhere/tf1.gif"},
                                                {"tf2", "/elsewhere/tf2.gif"},
                                                {"tf2r", "pics/tf2.bmp"},
                                                {"tf3", "/elsewhere/tf3.gif"}});
    // The constructor alone, with no build, fills in missing images from the stored style. tf1
    // comes from Square, and tf3 falls back to the standard Buttons picture because Square has
    // none.
    mvButton b(host, &host.page, 0, 0, markup, false);
    EXPECT_EQ(getTagText(b.markup, "tf1"), program.buttons("Square/tf1.jpg"));
    EXPECT_EQ(getTagText(b.markup, "tf2"), "/elsewhere/tf2.gif");  // found beside the question
    EXPECT_EQ(getTagText(b.markup, "tf3"), program.buttons("tf3.gif"));  // the style has none

    // "1" names no style folder: images found nowhere come from Buttons itself.
    mvButton standard(host, &host.page, 0, 0, with(markup, {{"buttonStyle", "1"}}), false);
    EXPECT_EQ(getTagText(standard.markup, "tf1"), program.buttons("tf1.gif"));
    // Without a style the author's paths stay as they are.
    mvButton own(host, &host.page, 0, 0, with(markup, {{"buttonStyle", "0"}}), false);
    EXPECT_EQ(getTagText(own.markup, "tf1"), "/elsewhere/tf1.gif");
    EXPECT_TRUE(host.historySteps.empty());
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(ButtonTest, PresetsSetTheMarksAsOneStepOnSelectedButtonsOnly) {
    auto chosen = button(stored(1), 0, true);
    auto other = button(stored(1));
    host.syncHistoryPosition();
    // Both get the same preset, but only the selected button changes. Its true mark goes to 0 and
    // its false mark to 1, giving two text88 entries at one position. The inspector is reloaded
    // with the new markup.
    chosen->changeSetting("buttonPop", "TFButtonMenuFalse");
    other->changeSetting("buttonPop", "TFButtonMenuFalse");
    EXPECT_EQ(getTag(chosen->markup, "buttonMarkIfTrueSelected"), "0");
    EXPECT_EQ(getTag(chosen->markup, "buttonMarkIfFalseSelected"), "1");
    EXPECT_EQ(getTag(other->markup, "buttonMarkIfFalseSelected"), "0");
    // The true mark and the false mark changed; "no side" was 0 already.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text88"}, {1, "text88"}}));
    EXPECT_EQ(host.inspector.back(), "load b");
    EXPECT_EQ(host.loadedMarkup, chosen->markup);

    // Undone, both marks come back.
    chosen->currentStep = 1;
    chosen->gotoStep(0);
    EXPECT_EQ(chosen->markup, other->markup);
}

// One setting change: the tag, the value sent, the text of the label recorded, and the value as
// stored. Marks are stored without trailing zeros, so "1.50" becomes "1.5".
struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;
    const char* stored;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.tag; }

class ButtonLabelTest : public ButtonTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(ButtonLabelTest, EachSettingIsOneStepWithItsLabel) {
    const LabelCase& c = GetParam();
    // The button is selected, so each change records exactly one step with its label.
    auto b = button(with(stored(), {{"buttonResultsText", "-empty45646-"}, {"ButtonSound2", "0"}}), 0, true);
    host.syncHistoryPosition();
    b->changeSetting(c.tag, c.value);
    EXPECT_EQ(host.historySteps, (Steps{{1, c.label}}));
    EXPECT_EQ(getTag(b->markup, c.tag), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonLabelTest, testing::Values(
    LabelCase{"buttonLeft", "100", "text84", "100"},
    LabelCase{"buttonTop", "90", "text84", "90"},
    LabelCase{"ButtonName", "Rome", "text85", "Rome"},
    LabelCase{"buttonType", "1", "text86", "1"},
    LabelCase{"buttonMarkIfSelected", "1.50", "text88", "1.5"},
    LabelCase{"buttonMarkIfNotSelected", "-0.50", "text88", "-0.5"},
    LabelCase{"buttonResultsText", "Well done", "text92", "Well done"},
    LabelCase{"s2", "0", "text93", "0"},
    LabelCase{"ButtonLockPosition", "1", "text94", "1"},
    LabelCase{"ButtonLayer", "3", "text95", "3"},
    LabelCase{"ButtonSound2", "/sounds/yes.wav", "text96", "/sounds/yes.wav"},
    LabelCase{"id", "Button2", "undefined", "Button2"}));

TEST_F(ButtonTest, SettingsMoveRenameRetypeAndClearAnImage) {
    auto b = button(stored(), 0, true);
    // Moving left moves every state image and the frame together.
    b->changeSetting("buttonLeft", "100");
    for (const ButtonImage* image : b->stateImages)
        if (image) {
            EXPECT_EQ(image->pos(), QPoint(100, 350));
        }
    EXPECT_EQ(b->frame->pos(), QPoint(100, 350));

    b->changeSetting("ButtonName", "Rome");
    EXPECT_EQ(b->frame->toolTip(), "Rome");

    // Switching to true/false builds seven images and resizes the frame to the first one's 96 x
    // 32.
    b->changeSetting("buttonType", "1");
    EXPECT_EQ(shown(*b).size(), 7u);
    EXPECT_EQ(b->frame->size(), QSize(96, 32));

    // A cleared image leaves no relative path to find it by, and the first
    // one falls back to the standard picture.
    b->changeSetting("tf1", "0");
    EXPECT_EQ(getTag(b->markup, "tf1r"), "0");
    EXPECT_EQ(getTagText(b->markup, "tf1"), program.buttons("tf1.gif"));
    b->changeSetting("tf3", "0");
    EXPECT_EQ(getTag(b->markup, "tf3r"), "0");
    EXPECT_TRUE(b->stateImages[2]->picture.isNull());

    // A tag the button does not hold is never added.
    b->changeSetting("PictureLeft", "5");
    EXPECT_EQ(getTag(b->markup, "PictureLeft"), "");
}

TEST_F(ButtonTest, APressAnywhereMovesTheButtonAndTheMoveIsOneStep) {
    auto b = button(stored(), 0);
    host.page.show();
    // Near the right edge, where other objects resize.
    const QPoint at(478, 360);
    ASSERT_EQ(under(at), b->frame);
    send(b->frame, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(b->selected);
    EXPECT_EQ(b->dragMode, dragMoving);
    EXPECT_NE(std::find(host.inspector.begin(), host.inspector.end(), "show b"), host.inspector.end());
    // The press was at 478,360, so moving to 378,260 shifts the frame by -100,-100 to 350,250. The
    // release then stores left and top and records one text97 step; the width stays 32.
    send(b->frame, QEvent::MouseMove, QPoint(378, 260), Qt::NoButton, Qt::LeftButton);
    send(b->frame, QEvent::MouseButtonRelease, QPoint(378, 260), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(b->frame->geometry(), QRect(350, 250, 32, 32));
    EXPECT_EQ(b->stateImages[0]->geometry(), QRect(350, 250, 32, 32));
    EXPECT_EQ(getTag(b->markup, "buttonLeft"), "350");
    EXPECT_EQ(getTag(b->markup, "buttonTop"), "250");
    EXPECT_EQ(getTag(b->markup, "buttonWidth"), "32");
    EXPECT_EQ(host.historySteps, (Steps{{1, "text97"}}));
    EXPECT_EQ(b->dragMode, dragIdle);

    // A press and release without moving records nothing.
    click(QPoint(360, 260));
    EXPECT_EQ(host.historySteps.size(), 1u);
}

TEST_F(ButtonTest, ARightPressOffersThePresetsOfItsTypeAndStartsNoMove) {
    auto select = button(stored(0));
    auto pair = button(with(stored(1), {{"buttonLeft", "100"}}));
    host.page.show();
    // A right press selects the button but leaves dragMode idle.
    send(select->frame, QEvent::MouseButtonPress, QPoint(460, 360), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(select->selected);
    EXPECT_EQ(select->dragMode, dragIdle);
    send(pair->frame, QEvent::MouseButtonPress, QPoint(110, 360), Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(host.buttonMenus.size(), 2u);
    EXPECT_EQ(host.buttonMenus[0].first, 0);
    // The menu is asked for with the button type and the press point in global coordinates. Page
    // 460,360 is 10,10 inside the frame.
    EXPECT_EQ(host.buttonMenus[0].second, select->frame->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(host.buttonMenus[1].first, 1);
    EXPECT_FALSE(select->selected);  // a plain press on another deselects all
    // A move with the right button held leaves the frame at 100,350.
    send(pair->frame, QEvent::MouseMove, QPoint(150, 300), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(pair->frame->pos(), QPoint(100, 350));
}

TEST_F(ButtonTest, ArrowKeysMoveAndALockedButtonRefuses) {
    auto b = button(stored(), 0, true);
    // arrowMove shifts the images by one pixel and shows the new left value. Only the following
    // changeSetting stores it, as one text84 step.
    b->arrowMove("arrowLeft");
    EXPECT_EQ(b->stateImages[2]->pos(), QPoint(449, 350));
    EXPECT_EQ(host.shownValues["buttonLeft"], 449);
    b->changeSetting("arrowLeft", "");
    EXPECT_EQ(getTag(b->markup, "buttonLeft"), "449");
    EXPECT_EQ(host.historySteps, (Steps{{1, "text84"}}));

    host.syncHistoryPosition();
    b->changeSetting("ButtonLockPosition", "1");
    // Once locked, an arrow press warns with lock2, deselects the button and does not move it.
    b->arrowMove("arrowUp");
    EXPECT_EQ(host.warnings, (std::vector<std::string>{"lock2"}));
    EXPECT_FALSE(b->selected);
    EXPECT_EQ(b->frame->pos(), QPoint(449, 350));
}

// The button always lies on the question page: after a deletion or an undo
// the window's rebuild of the page finds it there again.
TEST_F(ButtonTest, DeletedOrUndoneTheButtonIsBuiltOnThePageAgain) {
    auto b = button(stored(), 0, true);
    host.syncHistoryPosition();
    b->changeSetting("buttonType", "1");
    ASSERT_EQ(host.position, 1);
    // Undo, then redo: the window writes its old position first, and
    // rebuilds the page afterwards.
    const std::pair<int, size_t> walk[] = {{0, 3}, {1, 7}};
    for (const auto& [step, images] : walk) {
        // The position being left is set first, as the window writes its old position before
        // moving.
        b->currentStep = 1 - step;
        b->gotoStep(step);
        EXPECT_EQ(b->stateImages[0], nullptr);  // left for the rebuild to make
        EXPECT_TRUE(b->selected);
        b->currentStep = step;
        b->buildControls(0, -1);
        EXPECT_EQ(shown(*b).size(), images) << "step " << step;
    }

    b->currentStep = 2;  // the window has recorded the delete command
    b->deleteIfSelected();
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(b->frame, nullptr);
    b->gotoStep(1);  // undo the delete
    b->currentStep = 1;
    // Rebuilt with its own layer, the button is again a child of the page with seven images.
    b->buildControls(0, b->layer);
    ASSERT_NE(b->frame, nullptr);
    EXPECT_EQ(b->frame->parentWidget(), &host.page);
    EXPECT_EQ(shown(*b).size(), 7u);
}

// ---------------------------------------------------------------------------
// Trying the question

TEST_F(ButtonTest, ASelectButtonIsChosenAndClearedByClicks) {
    host.filePath = question.path("question.mvq");
    const std::string chime = question.sound("chime.wav");
    // Mode 1 is trying the question. No design frame is made, and only the resting image shows.
    auto b = button(with(stored(), {{"ButtonSound1", chime}}), 1);
    host.page.show();
    EXPECT_EQ(b->frame, nullptr);
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, false, false}));

    // Hovering shows the second image. The click chooses the button, shows the third image, plays
    // ButtonSound1 and asks the window to queue it.
    moveOver(QPoint(460, 360));
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, true, false}));
    click(QPoint(460, 360));
    EXPECT_EQ(b->state, 1);
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(host.sounds, (std::vector<std::string>{chime}));
    EXPECT_EQ(host.queueCalls, (QueueCalls{{"queue button", b.get()}}));

    // The second click clears the choice, silently.
    click(QPoint(460, 360));
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.queueCalls, (QueueCalls{{"queue button", b.get()}, {"unqueue button", b.get()}}));

    // The pointer over the bare page takes the hover image away.
    b->clearHover();
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, false, false}));
}

// The images of a true/false button follow the pointer and the answer: the
// true half chosen, then the false half pressed and released.
TEST_F(ButtonTest, ATrueFalseButtonShowsTheHalfUnderThePointerAndTheHalfChosen) {
    const std::string yes = question.sound("yes.wav");
    const std::string no = question.sound("no.wav");
    auto b = button(with(stored(1), {{"ButtonSound2", yes}, {"ButtonSound3", no}}), 1);
    host.page.show();
    // tf1 .. tf7: rest, hover, false hover, true, false, false hover while
    // true, true hover while false.
    using Shown = std::vector<bool>;
    // Over the false half, the false hover image shows as well as the hover image.
    moveOver(onFalse);
    EXPECT_EQ(shown(*b), (Shown{true, true, true, false, false, false, false}));
    moveOver(onTrue);
    EXPECT_EQ(shown(*b), (Shown{true, true, false, false, false, false, false}));

    QWidget* target = under(onTrue);
    send(target, QEvent::MouseButtonPress, onTrue, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(b->state, 0);  // a press only shows what its release chooses
    EXPECT_EQ(shown(*b), (Shown{true, true, false, true, false, false, false}));
    EXPECT_EQ(host.sounds, (std::vector<std::string>{yes}));
    send(target, QEvent::MouseButtonRelease, onTrue, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(b->state, 1);

    moveOver(onFalse);
    EXPECT_EQ(shown(*b), (Shown{true, true, true, true, false, true, false}));
    target = under(onFalse);
    send(target, QEvent::MouseButtonPress, onFalse, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shown(*b), (Shown{true, true, true, false, true, false, false}));
    EXPECT_EQ(host.sounds, (std::vector<std::string>{yes, no}));
    send(target, QEvent::MouseButtonRelease, onFalse, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(b->state, 2);
    // Switching from true to false queues the button again rather than unqueueing it.
    EXPECT_EQ(host.queueCalls, (QueueCalls{{"queue button", b.get()}, {"queue button", b.get()}}));

    moveOver(onTrue);
    EXPECT_EQ(shown(*b), (Shown{true, true, false, false, true, false, true}));
    // Pressing the chosen half again shows no answer and plays nothing;
    // its release clears the answer.
    click(onFalse);
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(host.sounds.size(), 2u);
    EXPECT_EQ(host.queueCalls.back(), (std::pair<std::string, const void*>{"unqueue button", b.get()}));
    b->clearHover();
    EXPECT_EQ(shown(*b), (Shown{true, false, false, false, false, false, false}));
}

TEST_F(ButtonTest, ASoundFoundBesideTheQuestionIsKeptWithoutAStepAndPlayed) {
    host.filePath = question.path("moved/question.mvq");
    const std::string found = question.sound("moved/sounds/yes.wav");
    // The absolute sound path no longer exists, but the relative one is found beside the moved
    // question. The markup takes the found path with no history step.
    auto b = button(with(stored(1), {{"ButtonSound2", "/where/it/was/yes.wav"}, {"ButtonSound2Rel", "sounds/yes.wav"}}), 1);
    EXPECT_EQ(getTagText(b->markup, "ButtonSound2"), found);
    EXPECT_TRUE(host.historySteps.empty());
    host.page.show();
    // A press on the true half plays ButtonSound2.
    click(onTrue);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{found}));
}

TEST_F(ButtonTest, ASoundThatIsNoSoundIsNotPlayed) {
    // The file has a .wav name but holds BMP bytes. The button is still chosen, but nothing is
    // played.
    const std::string bad = question.picture("bad.wav", 4, 4);  // not a sound at all
    auto b = button(with(stored(), {{"ButtonSound1", bad}}), 1);
    host.page.show();
    click(QPoint(460, 360));
    EXPECT_EQ(b->state, 1);
    EXPECT_TRUE(host.sounds.empty());
}

// One marking case: the tags set, the clicks made first, the totals expected after marking, and
// the report text appended.
struct MarkCase {
    const char* what;
    int type;
    std::vector<std::pair<std::string, std::string>> marks;
    std::vector<QPoint> clicks;
    std::int64_t score, maximum, minimum;
    const char* report;
    const char* mark;  // "tick", "cross" or "" for none
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class ButtonMarkTest : public ButtonTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(ButtonMarkTest, AddsItsScoreItsReportAndItsMark) {
    const MarkCase& c = GetParam();
    // The tick and cross differ in size, so the mark's geometry shows which picture was used.
    host.tick = QPixmap(20, 20);
    host.tick.fill(Qt::green);
    host.cross = QPixmap(16, 18);
    host.cross.fill(Qt::red);
    // Marks are totalled in hundredths. In SelectChosenRight, 1.5 adds 150: score 100 + 150 = 250,
    // maximum 200 + 150 = 350, and minimum stays -50 because the other mark is 0.
    auto b = button(with(stored(c.type), c.marks), 1);
    host.page.show();
    for (QPoint at : c.clicks) click(at);
    // Totals carried over from the objects marked before.
    std::int64_t score = 100, maximum = 200, minimum = -50;
    std::string report = "before\r\n";
    b->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(report, std::string("before\r\n") + c.report);
    if (std::string(c.mark).empty()) {
        EXPECT_EQ(b->markImage, nullptr);
        return;
    }
    ASSERT_NE(b->markImage, nullptr);
    const bool tick = std::string(c.mark) == "tick";
    EXPECT_EQ(b->markImage->picture.toImage(), (tick ? host.tick : host.cross).toImage());
    // Its right edge 15 pixels in from the button's, its bottom 5 below.
    const QRect first = b->stateImages[0]->geometry();
    // For a 32 x 32 image at 450,350, a tick lands at 467,367 and a cross at 467,369.
    EXPECT_EQ(b->markImage->geometry(), QRect(first.right() + 1 - 15, first.bottom() + 1 + 5 - (tick ? 20 : 18),
                                              tick ? 20 : 16, tick ? 20 : 18));
    EXPECT_TRUE(b->markImage->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonMarkTest, testing::Values(
    MarkCase{"SelectChosenRight", 0, {{"buttonMarkIfSelected", "1.5"}}, {QPoint(460, 360)}, 250, 350, -50,
             "text98 Paris\r\ntext100\r\ntext107 1.50\r\n\r\n", "tick"},
    MarkCase{"SelectLeftAloneGetsNoMark", 0, {{"buttonResultsText", "Capital"}}, {}, 100, 300, -50,
             "text98 Paris\r\nCapital\r\ntext101\r\ntext107 0.00\r\n\r\n", ""},
    MarkCase{"SelectEqualMarksCross", 0, {{"buttonMarkIfNotSelected", "1"}, {"ButtonName", "-empty45646-"}},
             {QPoint(460, 360)}, 200, 300, 50, "text99\r\ntext100\r\ntext107 1.00\r\n\r\n", "cross"},
    MarkCase{"TrueFalseWrongHalf", 1, {{"buttonMarkIfFalseSelected", "-0.5"}}, {onFalse}, 50, 300, -100,
             "text102 Paris\r\ntext106\r\ntext107 -0.50\r\n\r\n", "cross"},
    MarkCase{"TrueFalseNoSelectionPresetCrossesAChosenSide", 1,
             {{"buttonMarkIfTrueSelected", "0"}, {"buttonMarkIfFalseSelected", "0"}, {"buttonMarkIfNoTFSelection", "0"}},
             {onTrue}, 100, 200, -50, "text102 Paris\r\ntext105\r\ntext107 0.00\r\n\r\n", "cross"},
    MarkCase{"TrueFalseNothingChosen", 1, {{"buttonMarkIfNoTFSelection", "0.25"}}, {onTrue, onTrue}, 125, 300, -50,
             "text102 Paris\r\ntext104\r\ntext107 0.25\r\n\r\n", ""}));

// Marks of tens of millions, summed over a question, pass the range of 32
// bits in hundredths; the totals still come out right.
TEST_F(ButtonTest, TotalsBeyondThirtyTwoBitsStayRight) {
    std::vector<std::unique_ptr<mvButton>> buttons;
    // Each mark is 2,000,000,000 hundredths, so three buttons give a maximum of 6,000,000,000,
    // past the 32-bit range.
    for (int i = 0; i < 3; ++i)
        buttons.push_back(button(with(stored(), {{"buttonMarkIfSelected", "20000000"}, {"buttonMarkIfNotSelected", "-20000000"},
                                                  {"buttonLeft", std::to_string(50 * i)}}),
                                 1));
    host.page.show();
    // The clicks at x 10 and 60 choose the buttons at left 0 and 50. The third is unchosen, so the
    // score is 2e9 + 2e9 - 2e9.
    click(QPoint(10, 360));
    click(QPoint(60, 360));
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    for (auto& b : buttons) b->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(maximum, 6'000'000'000);
    EXPECT_EQ(minimum, -6'000'000'000);
    EXPECT_EQ(score, 2'000'000'000);
    EXPECT_EQ(formatHundredths(maximum), "60000000.00");
}

TEST_F(ButtonTest, OnlyAButtonBeingTriedWithImagesIsMarked) {
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    // A design-mode button and a type-3 button, which has no images, both leave the totals and
    // report untouched.
    auto designed = button(stored());
    designed->MarkAnswer(score, maximum, minimum, report);
    auto unknown = button(stored(3), 1);
    unknown->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(report, "");
}

TEST_F(ButtonTest, ShowAnswersThenRestoreTheUsersAnswers) {
    // True and false both right: the false side is shown.
    auto pair = button(with(stored(1), {{"buttonMarkIfFalseSelected", "1"}}), 1);
    auto select = button(with(stored(0), {{"buttonLeft", "100"}}), 1);
    host.page.show();
    click(onTrue);
    // The pointer rests on the true half, but showing the answers takes the hover images away.
    moveOver(onTrue);
    using Shown = std::vector<bool>;
    pair->ShowAnswers();
    select->ShowAnswers();
    EXPECT_EQ(shown(*pair), (Shown{true, false, false, false, true, false, false}));
    EXPECT_EQ(shown(*select), (Shown{true, false, true}));
    // Restoring shows the user's true choice again, and state stays 1.
    pair->RestoreUserAnswers();
    select->RestoreUserAnswers();
    EXPECT_EQ(shown(*pair), (Shown{true, false, false, true, false, false, false}));
    EXPECT_EQ(shown(*select), (Shown{true, false, false}));
    EXPECT_EQ(pair->state, 1);
}

TEST_F(ButtonTest, ResetClearsTheAnswerAndTheMarkAndPlayStartsWithNoAnswer) {
    auto b = button(stored(1), 1);
    host.page.show();
    click(onFalse);
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    b->MarkAnswer(score, maximum, minimum, report);
    ASSERT_NE(b->markImage, nullptr);
    // Reset clears the state, removes the mark and shows only the resting image. The queue is left
    // alone, so only the click's queue call remains.
    b->ResetQuestion();
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(b->markImage, nullptr);
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_TRUE(host.queueCalls.size() == 1u);  // the window's queue is the window's

    // Design mode resets nothing; entering play mode again does.
    click(onTrue);
    // Built in design mode, the button ignores the reset. Building in play mode again clears the
    // choice.
    b->buildControls(0, -1);
    b->ResetQuestion();
    EXPECT_EQ(b->state, 1);
    b->buildControls(1, -1);
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(shown(*b), (std::vector<bool>{true, false, false, false, false, false, false}));
}

}  // namespace
