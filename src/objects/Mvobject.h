// mvObject: what every question object shares - its settings as one markup
// text, its life span counted in undo steps, the ring of earlier markups that
// undo and redo swap in, the id maker, the two attention effects and the
// picture loaders.
//
// The kinds derive from it directly and are called on their concrete class:
// the question window keeps one slot table per kind, so nothing here is
// virtual but the destructor.
#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

class QPainter;
class QPixmap;
class QWidget;
class QuestionHost;

// One frame of an attention effect: where the outline stands, how thick it
// is drawn and how long it stays before the next frame.
struct HighlightFrame {
    QRect bounds;
    int penWidth = 0;
    int waitMs = 0;

    bool operator==(const HighlightFrame&) const = default;
};

// A new object: the outline shrinks from 30 pixels outside its bounds to 1
// pixel outside, then blinks there three times.
std::vector<HighlightFrame> zoomInFrames(int left, int top, int width, int height);
// A refused move of a locked object: the outline blinks three times on the
// bounds, then grows to 29 pixels outside.
std::vector<HighlightFrame> zoomOutFrames(int left, int top, int width, int height);

class mvObject {
public:
    static constexpr int ringSize = 25;
    static constexpr int neverDeleted = 32000;

    mvObject();
    virtual ~mvObject();

    bool selected;
    // Exists at the current undo step; false once deleted or its creation
    // undone, while it stays for undo and redo.
    bool alive;
    std::uint8_t playMode;  // 1 while the question is tried, 0 in design
    int createdAtStep;
    int deletedAtStep;      // neverDeleted while not deleted
    int currentStep;        // the window's undo position, written by the window
    int snapshotStep;       // the undo step being recorded: currentStep + 1
    int locked;             // 1: moves by arrow key or mouse are refused
    std::string markup;     // every setting, without the enclosing block element
    QWidget* parent;        // what the controls are built on
    std::string undoTexts[ringSize];
    int undoSteps[ringSize];  // -1: empty slot
    // The question window that owns the object, set by the kind's constructor.
    QuestionHost* host = nullptr;

    // Keeps the markup before a change, for the step being recorded; the
    // object's first change within a step is the one kept.
    void saveSnapshot();
    // The same for a change that is part of a step a window command has
    // already recorded (the current step): undoing that step returns to the
    // markup as it stood before the command.
    void saveSnapshotForCommandStep();
    // Drops what can no longer be redone once a new step is recorded. Called
    // by the window after it raised its position and before it writes the new
    // position into the objects.
    void truncateRedo();
    // The step lookup every kind's gotoStep starts with. Returns whether the
    // object exists at step n; when it does not, the object is deselected and
    // not alive, and the kind destroys its controls.
    bool gotoStepBase(int n);
    // True once the object's creation was undone and a new step recorded over
    // it: that branch of the history is gone, and the window frees the object
    // (after its destroyControls) when it records the step.
    bool abandoned() const { return retired; }

    // kindWord + local time "yyyymmddhhnnss" + a number from 0 to 999998,
    // never an id already used in the host window.
    std::string makeId(std::string_view kindWord) const;

    // The two attention effects, drawn on a temporary child of parent. They
    // block the caller while they run, as the effect must finish before the
    // next command.
    static void zoomInHighlight(int left, int top, int width, int height, QWidget* parent);
    static void zoomOutHighlight(int left, int top, int width, int height, QWidget* parent);
    // How the effects wait between frames; tests replace it so nothing sleeps.
    static std::function<void(int milliseconds)> highlightWait;

    // Loads a ".bmp", ".gif", ".jpg" or ".jpeg" picture that exists, passes
    // the media check and fits within pictureMemoryLimitMB once decoded;
    // leaves image as it was otherwise. Every picture of every kind is read
    // here.
    static void loadPictureFile(QPixmap& image, const std::string& path);
    // While one lives, loadPictureFile reads each picture file once and
    // hands every later caller the same pixels, shared rather than copied: a
    // page of sixty answer buttons decodes their three pictures, not a
    // hundred and eighty. A file is known again by its path and its time of
    // last change. The question window holds one while it opens a question
    // and while it builds its page; one made inside another leaves the
    // outer one in charge.
    class SharedPictures {
    public:
        SharedPictures();
        ~SharedPictures();
        SharedPictures(const SharedPictures&) = delete;
        SharedPictures& operator=(const SharedPictures&) = delete;

        struct Read;

    private:
        std::unique_ptr<std::unordered_map<std::string, Read>> pictures;
    };
    // The most memory one decoded picture may take, in megabytes: a
    // photograph of well over 100 million pixels.
    static constexpr int pictureMemoryLimitMB = 512;
    // True when the file's header gives a picture whose pixels would take
    // more than that.
    static bool pictureTooLarge(const std::string& path);
    // Loads absPath, or else folder + relPath; 1 when either file exists
    // (whether or not it held a picture we could read), 0 when neither does.
    static int loadPictureWithFallback(QPixmap& image, const std::string& absPath,
                                       const std::string& folder, const std::string& relPath);
    // The interface text that tells the author a chosen picture file exists
    // but cannot be shown.
    static constexpr int textPictureUnreadable = 405;
    // ... because it is too large to hold, not because it is damaged.
    static constexpr int textPictureTooLarge = 260;
    // Which of the two tells why a picture file that exists shows nothing.
    static int pictureRefusalText(const std::string& path);
    // What stands in for such a picture: a dashed crossed box naming the
    // file, so the object stays in sight and within reach of the mouse.
    static void drawUnreadablePicture(QPainter& painter, const QRect& bounds, const std::string& file);

protected:
    // The common part of every truncateRedo: empties the ring slots from the
    // current step on (keeping the current step's slot when asked), forgets an
    // undone deletion and retires an object whose creation was undone.
    void dropRedo(bool keepCurrentStepSlot);

private:
    // Keeps the markup as the state of step `at`, unless a slot of that
    // step already holds what came first.
    void keepSnapshotAt(int at);

    bool retired = false;
};
