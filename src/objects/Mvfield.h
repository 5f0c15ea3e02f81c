// mvField: an answer field - a one-line box on the question page into which
// the person trying the question types an answer, marked against up to
// twenty accepted answers or a range of numbers. In design it is a plain
// white rectangle that the author selects, moves and widens (mvEditable);
// while the question is tried it is a box that takes only the characters of
// its answer mode, and marking puts a tick or a cross beside it.
#pragma once

#include <cstdint>
#include <string>

#include "Mveditable.h"
#include "fieldRules.h"

class AnswerEdit;
class QLabel;
class ShapeControl;

class mvField : public mvEditable {
public:
    // A new field, before its id and name.
    static constexpr const char* templateMarkup =
        "<FieldLeft>450</FieldLeft><FieldTop>350</FieldTop><FieldWidth>140</FieldWidth><FieldHeight>20</FieldHeight>"
        "<editRestriction>0</editRestriction><useRange>0</useRange>"
        "<FieldResultsText>-empty45646-</FieldResultsText><FieldLockPosition>0</FieldLockPosition>"
        "<FieldMarkIfCorrect>1</FieldMarkIfCorrect><FieldMarkIfIncorrect>0</FieldMarkIfIncorrect>"
        "<FieldMarkIfNotSelected>0</FieldMarkIfNotSelected>"
        "<FieldAnswer1>-empty45646-</FieldAnswer1><FieldAnswer2>-empty45646-</FieldAnswer2>"
        "<FieldAnswer3>-empty45646-</FieldAnswer3><FieldAnswer4>-empty45646-</FieldAnswer4>"
        "<FieldAnswer5>-empty45646-</FieldAnswer5><FieldAnswer6>-empty45646-</FieldAnswer6>"
        "<FieldAnswer7>-empty45646-</FieldAnswer7><FieldAnswer8>-empty45646-</FieldAnswer8>"
        "<FieldAnswer9>-empty45646-</FieldAnswer9><FieldAnswer10>-empty45646-</FieldAnswer10>"
        "<FieldAnswer11>-empty45646-</FieldAnswer11><FieldAnswer12>-empty45646-</FieldAnswer12>"
        "<FieldAnswer13>-empty45646-</FieldAnswer13><FieldAnswer14>-empty45646-</FieldAnswer14>"
        "<FieldAnswer15>-empty45646-</FieldAnswer15><FieldAnswer16>-empty45646-</FieldAnswer16>"
        "<FieldAnswer17>-empty45646-</FieldAnswer17><FieldAnswer18>-empty45646-</FieldAnswer18>"
        "<FieldAnswer19>-empty45646-</FieldAnswer19><FieldAnswer20>-empty45646-</FieldAnswer20>";

    // A field read from a question file or pasted; the window builds its
    // controls afterwards.
    mvField(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvField() override;
    // A new field from the template, named with its number and built at once.
    static mvField* createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number);

    // Fields always lie on the question page: the placeholder in design, the
    // answer box while the question is tried.
    void buildControls(int mode);
    // The window's edits; the three marks are stored as hundredths texts
    // ("1.50" as 1.5) even when the field lacks them.
    void changeSetting(const std::string& name, const std::string& value);

    // The answer box's keys while the question is tried: whether each goes
    // through. Every key that types one of the mode's characters, and
    // Backspace, take the tick or cross away.
    bool editKeyPress(char c);
    bool editKeyDown(FieldEditingKey key);

    // Adds the field's score and its best and worst marks (hundredths) to
    // the window's totals, appends its report lines and shows the tick or the
    // cross beside an answered field. Only while the question is tried.
    void MarkAnswer(std::int64_t& score, std::int64_t& maximum, std::int64_t& minimum, std::string& report);
    // Shows an accepted answer (a range as "A1 to A2") in place of the
    // user's, which RestoreUserAnswers puts back.
    void ShowAnswers();
    void RestoreUserAnswers();
    // Empties the box and takes the mark away.
    void ResetQuestion();

    // The answer mode and its characters, from the markup as it stands when
    // the controls are built (so also after an undone change of mode).
    FieldMode answerMode = FieldMode::freeText;
    std::string_view allowedChars() const { return allowedCharacters(answerMode); }
    // The user's answer while ShowAnswers shows the accepted one.
    std::string savedUserText;

    AnswerEdit* answerEdit = nullptr;       // only while tried
    ShapeControl* placeholderShape = nullptr;  // only in design
    QLabel* markImage = nullptr;            // the tick or cross after marking

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    bool commitRebuilds() const override { return false; }
    // The placeholder is what the author widens: it follows the frame.
    void resizeLive(int width, int height) override;
    void applyKindSetting(const std::string& name) override;

private:
    void readAnswerMode();
    FieldAnswers answerSlots() const;
    void showMark(AnswerMark mark);

    // The question page: the field is built on it again after its controls
    // were taken away.
    QWidget* page;
};
