// mvFeedback: a feedback box - a coloured panel that holds texts, shapes,
// pictures and videos of its own and that shows, while the question is
// tried, once marking finds its criterion on the score met; it may play a
// sound then. In design a box is either shown on the page, where it is
// edited like every object (mvEditable), or hidden, where only the
// inspector's feedback list reaches it.
//
// The objects inside a box are ordinary objects whose feedback tag holds the
// box's id; the question window builds them on the box's panel, releases
// them and deletes them for the box.
#pragma once

#include <QColor>
#include <cstdint>
#include <span>
#include <string>

#include "DesignPanel.h"
#include "Mveditable.h"
#include "feedbackRules.h"

// The box on the page: its colour, its border, and in design the mouse for
// the box (the design frame lies around it as a bare outline).
class FeedbackPanel : public DesignPanel {
    Q_OBJECT

public:
    explicit FeedbackPanel(QWidget* parent);

    // 0 raised bevel, 1 lowered bevel, 2 a single line, 3 nothing; any other
    // value leaves the border as it is.
    void setBorderStyle(int style);
    void setColour(const QColor& colour);
    QColor colour() const;

protected:
    // The outline around the panel passes the mouse on, so the panel shows
    // where a press would resize the box.
    void hovering(QPoint at) override;
};

class mvFeedback : public mvEditable {
public:
    // A new box, before its id and name.
    static constexpr const char* templateMarkup =
        "<FeedbackLeft>10</FeedbackLeft><FeedbackTop>100</FeedbackTop><FeedbackWidth>200</FeedbackWidth>"
        "<FeedbackHeight>120</FeedbackHeight><FeedbackStyle>0</FeedbackStyle><FeedbackShow>1</FeedbackShow>"
        "<FeedbackColor>0x00DCF8FF</FeedbackColor><FeedbackLockPosition>0</FeedbackLockPosition>"
        "<FeedbackCriteria>0</FeedbackCriteria><FeedbackScoreMin>0</FeedbackScoreMin>"
        "<FeedbackScoreMax>0</FeedbackScoreMax><FeedbackScoreMatch>0</FeedbackScoreMatch>"
        "<FeedbackAudioAbs>0</FeedbackAudioAbs><FeedbackAudioRel></FeedbackAudioRel>";

    // A box read from a question file or pasted; the window builds its
    // controls afterwards. parent is the question page the panel goes on.
    mvFeedback(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup,
               bool selected);
    ~mvFeedback() override;
    // A new box from the template, built at once.
    static mvFeedback* createNew(QuestionHost& window, QWidget* parent, int playMode, int step);

    // Builds the panel (and in design the frame) and has the window build
    // the box's objects on it. In design a box set to hidden has no controls;
    // while the question is tried the box plays its sound each time it is
    // built, which is when marking shows it.
    void buildControls(int mode);
    // Takes the box's objects off the panel, then the panel and the frame
    // away. The box keeps its selection and its page, so that a box hidden
    // in design can be shown again.
    void destroyControls();
    // An edit offered by the window; only a selected box (shown or hidden)
    // takes it. The three scores are stored whether or not the box held
    // them; any other setting only when the box holds it.
    void changeSetting(const std::string& name, const std::string& value);
    // One undo step, except that showing or hiding the box in design records
    // none. An empty value or the stored one changes nothing.
    void setTagUndoable(const std::string& name, const std::string& value);
    // The sound played when the box shows: FeedbackAudioAbs, else the
    // question's folder + FeedbackAudioRel; "0" when neither is a usable file.
    void resolveAudio();
    // Loads the box into the inspector's feedback page.
    void refreshInspector();
    // Asked by marking: shows the box, with its sound and its objects, when
    // it is to show (see feedbackBoxShows). Returns whether it showed.
    bool showIfCriteriaMet(std::int64_t score, std::int64_t minimum, std::int64_t maximum, bool lastResort,
                           bool alreadyShown, bool showAll);
    // What marking needs to know of the box.
    FeedbackCandidate markingCandidate() const;
    std::string id() const;

    // The box on the page; null while it has no controls.
    FeedbackPanel* panel = nullptr;
    // The sound found at the last build, "0" for none.
    std::string soundPath;

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    QRect frameBoundsFromTags() const override;
    QRect referenceBounds() const override;
    void placeAt(int left, int top) override;
    void applyBoundsTag(const std::string& name) override;
    QSize liveSize() const override;
    void resizeLive(int width, int height) override;
    bool commitRebuilds() const override { return false; }
    void selectionChanging(bool flag) override;
    void selectionChanged(bool wasSelected) override;
    void deleted() override;
    void refreshMediaTags() override;

private:
    void applySetting(const std::string& name, const std::string& value);
    // The page the panel is built on: a box always lies on the question page.
    QWidget* page;
};

// The feedback step of marking, over the window's feedback slots in order
// (null slots are skipped): every box is hidden, then the boxes that the two
// passes choose are shown, in slot order, each with its sound.
void showMarkedFeedback(std::span<mvFeedback* const> boxes, const MarkedScore& marked, bool showAll);
