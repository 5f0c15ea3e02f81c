// mvText: a text area - one block of word-wrapped text with one font, one set
// of styles and one alignment, on the question page or on a feedback box. In
// design it is edited like every object (mvEditable) under a frame 1 pixel
// larger than its label; a double click opens an editor in place, and what
// was typed is stored when the text is deselected.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <Qt>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Mveditable.h"

class QLabel;
class QTextEdit;

// ---------------------------------------------------------------------------
// Rules without widgets

// What the label shows for a stored mvString value: the mvLine marker
// elements go (their texts run on without a break), typed text comes back
// exactly as typed, and the CR LF line breaks stay.
std::string textAreaCaption(std::string_view storedString);
// The mvString value for what the author typed in the editor ("\n" line
// breaks): nothing or a single blank stands for the default text; line breaks
// are stored as CR LF; text that reads as markup is made inert.
std::string textAreaStoredString(std::string_view typed, std::string_view defaultText);
// A stored text (CR LF line breaks) as a widget shows it.
QString textAreaShown(std::string_view text);
// The font a text area asks for: `base` (the font of what it lies on) with
// the stored name, size and styles; a missing name keeps the base's family,
// a missing size is 12 points. What the screen draws it with is
// QFontInfo's answer for it.
QFont textAreaFont(const std::string& markup, QFont base);
// Alignment code: 0 left, 1 centred, any other number right; always from the top.
Qt::Alignment textAreaAlignment(int code);
// The longest text the editor takes, counted as it is stored (a line break
// is CR LF, two characters).
inline constexpr int textAreaMaxLength = 4000;
// The stored length of an editor text, line breaks counted as CR LF.
int textAreaStoredLength(const QString& typed);

class mvText : public mvEditable {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A new text area before its id and name, showing defaultText.
    static std::string templateMarkup(std::string_view defaultText);

    // A text read from a question file or pasted; the window builds its
    // controls afterwards.
    mvText(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvText() override;
    // A new text area from the template, built at once.
    static mvText* createNew(QuestionHost& window, QWidget* parent, int playMode, int step);

    // Opens the editor over a selected text's label (a double click does this).
    void startInPlaceEdit();
    // Stores what is being typed, as one undo step when it changed the text,
    // and closes the editor; the text stays selected. Nothing while the
    // editor is closed.
    void commitInPlaceEdit();
    // The editor's key handling: with Ctrl, A selects all, C copies, V pastes,
    // X cuts and Z undoes the editor's last change. False for every other
    // key, which the editor then handles as usual.
    bool memoKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // 0 not selected (or not editable), 1 selected, 2 being typed into.
    int editState() const;
    // The inspector's style buttons: "b", "i" or "u" set bold, italic or
    // underline on or off as the toggle button's new state says; "l", "c" and
    // "r" align left, centred or right (buttonDown is not used then).
    void applyStyleButton(char code, bool buttonDown);
    // The inspector's font settings: "c" colour text, "f" font name, "s" size
    // in points.
    void applyFontSetting(char code, const std::string& value);

    // When the last single press (left or middle button) came; a press
    // sooner than doubleClickInterval after it is a double click.
    std::optional<std::chrono::steady_clock::time_point> lastClickTime;
    // A monotonic clock; tests put their own in.
    Clock clock = [] { return std::chrono::steady_clock::now(); };

    // The editor, only while the author types; the label, in both modes.
    QTextEdit* memo = nullptr;
    QLabel* label = nullptr;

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
    bool commitEndsEveryGesture() const override { return true; }
    void selectionChanging(bool flag) override;
    void raiseVisibleControls() override;
    void raiseAboveFrame() override;
    bool takePress(Qt::MouseButton button, int X, int Y) override;
    void deleted() override;

private:
    void closeInPlaceEdit();
    void popUpResultsTextMenu(const QPoint& globalPos);
};
