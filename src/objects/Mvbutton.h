// mvButton: an answer button on the question page. A select button is
// chosen or not and shows one of three stacked state images (normal, pointed
// at, chosen); a true/false button is one picture split at half its width,
// the left half answering true and the right half false, with seven stacked
// state images. Each answer carries a mark; a press may play a sound; when
// the question is marked the button adds its score and its report lines and
// shows a tick or a cross beside itself.
//
// In design it is edited like every object (mvEditable), with these
// departures: it only moves (its size is its first picture's), a right press
// offers the window's mark presets, and it always lies on the question page,
// so its controls are built there again whenever they were taken away. The
// members below that share a family member's name replace it: the window
// calls them on the button.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Mveditable.h"

// One state image (or the mark beside a marked button): its picture drawn at
// its own size from the top-left corner, the mouse reported with the
// pointer's x within the button.
class ButtonImage : public QWidget {
    Q_OBJECT

public:
    explicit ButtonImage(QWidget* parent);
    // Null when its file was not found or could not be read.
    QPixmap picture;

signals:
    void pressed(int x);
    // Also sent while no button is held: that is what shows the hover images.
    void moved(int x);
    void released(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class mvButton : public mvEditable {
public:
    // A new button, before its id and name. createNew then points the image
    // keys at the standard pictures.
    static constexpr const char* templateMarkup =
        "<ButtonLayer>6</ButtonLayer><buttonLeft>450</buttonLeft><buttonTop>350</buttonTop>"
        "<ButtonLockPosition>0</ButtonLockPosition><buttonType>0</buttonType><buttonStyle>0</buttonStyle>"
        "<buttonResultsText>-empty45646-</buttonResultsText>"
        "<s1>0</s1><s1r></s1r><s2>0</s2><s2r></s2r><s3>0</s3><s3r></s3r>"
        "<tf1>0</tf1><tf1r></tf1r><tf2>0</tf2><tf2r></tf2r><tf3>0</tf3><tf3r></tf3r><tf4>0</tf4><tf4r></tf4r>"
        "<tf5>0</tf5><tf5r></tf5r><tf6>0</tf6><tf6r></tf6r><tf7>0</tf7><tf7r></tf7r>"
        "<buttonMarkIfSelected>1</buttonMarkIfSelected><buttonMarkIfNotSelected>0</buttonMarkIfNotSelected>"
        "<buttonMarkIfTrueSelected>1</buttonMarkIfTrueSelected>"
        "<buttonMarkIfFalseSelected>0</buttonMarkIfFalseSelected>"
        "<buttonMarkIfNoTFSelection>0</buttonMarkIfNoTFSelection>"
        "<ButtonSound1>0</ButtonSound1><ButtonSound2>0</ButtonSound2><ButtonSound3>0</ButtonSound3>"
        "<ButtonSound1Rel>0</ButtonSound1Rel><ButtonSound2Rel>0</ButtonSound2Rel><ButtonSound3Rel>0</ButtonSound3Rel>";

    // A button read from a question file or pasted; the window builds its
    // controls afterwards. A button with a style gets, for every state image
    // found nowhere, its style's image (or the standard one).
    mvButton(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvButton() override;
    // A new button numbered `number` (its slot, counted from 1), built at once.
    static mvButton* createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number);

    // The family's members where the button departs from them.
    void buildControls(int mode, int onlyLayer);
    // Leaves the selection and the page as they are: the next build puts the
    // button back.
    void destroyControls();
    // Besides the family's settings: "buttonPop" with a preset's name sets
    // its marks, a mark is stored as a mark, and "buttonStyle" carries the
    // index of the chosen item of the style list.
    void changeSetting(const std::string& name, const std::string& value);
    // Only a move counts: the size always follows the first picture.
    void setBoundsUndoable(const std::string& widthTag, const std::string& width, const std::string& heightTag,
                           const std::string& height, const std::string& leftTag, const std::string& left,
                           const std::string& topTag, const std::string& top);
    void commitBounds();
    void gotoStep(int n);

    // While the question is tried: the mouse on a select button's images ...
    void selectMouseDown();
    void selectMouseMove();
    void selectMouseUp();
    // ... and on a true/false button's, x within the button.
    void tfMouseDown(int x);
    void tfMouseMove(int x);
    void tfMouseUp(int x);

    // Adds the button's score and its best and worst marks to the totals (in
    // hundredths) and its lines to the report; a chosen button shows its
    // tick or cross.
    void MarkAnswer(std::int64_t& score, std::int64_t& maximum, std::int64_t& minimum, std::string& report);
    // Shows the right answer in place of the given one ...
    void ShowAnswers();
    // ... and the given one again.
    void RestoreUserAnswers();
    // No answer: also what the window does to the button chosen longest ago
    // when one too many is chosen.
    void ResetQuestion();

    // The state images, in key order (s1-s3 or tf1-tf7, the rest none); a
    // later one lies above an earlier one.
    std::array<ButtonImage*, 7> stateImages{};
    // The tick or cross after marking.
    ButtonImage* markImage = nullptr;
    // 0 nothing chosen; 1 chosen, or true chosen; 2 false chosen.
    int state = 0;
    // Where the true half ends, within the button.
    int halfWidth = 50;
    // The type the button was last built as.
    int buttonType = 0;

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    QRect frameBoundsFromTags() const override;
    void placeAt(int left, int top) override;
    void applyBoundsTag(const std::string& name) override;
    void applyKindSetting(const std::string& name) override;
    void clearKindHover() override;
    void refreshMediaTags() override;
    void raiseVisibleControls() override;
    void deleted() override;

private:
    // The items of the button style list: the author's own images, the
    // standard images, then the style folders.
    std::vector<std::string> styleItems() const;
    void takeStyleImagesWhereMissing();
    void chooseStyle(const std::string& value);
    void applyPreset(const std::string& presetName);
    // Several tags changed by one command, as one undo step.
    void setTagsUndoable(const std::vector<std::pair<std::string, std::string>>& tags);
    void buildImages();
    // The frame's mouse, after the family has dealt with it.
    void adoptFrame();
    void framePressed(Qt::MouseButton button, int X, int Y);
    void frameMoved(int X, int Y);
    void setImageShown(std::size_t index, bool shown);
    void playSound(const char* tag, const char* relTag);

    // The question page: the button is always built there.
    QWidget* page;
};
