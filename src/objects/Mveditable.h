// mvEditable: the editing every object on a question page shares. The
// question window broadcasts each operation to every object of every kind;
// each object decides from its own state (selected, alive, design or play
// mode, layer, feedback owner) whether the call concerns it. The object
// builds a design frame over its visible control in design mode; the frame
// takes the mouse and shows selection and hover.
//
// A kind supplies a constant EditableKind (its tags, texts and keys) and its
// visible control through the hooks below; everything else is written here
// once. The operations are plain members: the window calls them on each
// kind's slot table, never through a common base.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Mvobject.h"
#include "editing.h"

class DesignFrame;
class QWidget;

// A tag and the History label its change records: interface text number
// `text`, or, for a kind whose labels are fixed words, `words` as they stand.
struct TagLabel {
    std::string_view tag;
    int text;
    std::string_view words = {};
};

// Which edges of the frame resize the object when pressed.
enum class ResizeEdges { widthAndHeight, widthOnly, none };

// What tells one editable kind from another in the shared operations.
struct EditableKind {
    std::string_view blockElement;  // encloses the markup in a question file
    std::string_view idWord;        // starts the object's id
    std::string_view nameTag;       // the name a new object gets ...
    int nameText;                   // ... from this interface text
    std::string_view leftTag, topTag, widthTag, heightTag;
    std::string_view lockTag;
    std::string_view lockWarning;   // the audio warning of a refused move
    std::string_view layerTag;      // "" for kinds without layers
    char page;                      // the kind's inspector page
    // The kind may lie on a feedback box (it has a feedback tag); only those
    // on the question page are caught by the rubber band.
    bool onFeedbackBoxes;
    // History labels; a tag not listed records "undefined". The labels of
    // the left and width tags also name a move and a resize by the mouse.
    std::span<const TagLabel> labels;
    // Tags whose change redraws the visible control.
    std::span<const std::string_view> lookTags;
    // A missing size tag as the control and changeSetting read it ...
    int defaultWidth, defaultHeight;
    // ... and as the frame reads it when it is built.
    int frameDefaultWidth, frameDefaultHeight;
    ResizeEdges resizeEdges = ResizeEdges::widthAndHeight;
    // The object's name shows at the pointer at once on every move over the
    // frame, so that objects that look alike can be told apart.
    bool nameAtPointer = false;
    // History labels of a move and of a resize by the mouse, when the kind
    // words them apart from its left and width tags (0: the same labels).
    int mouseMoveText = 0;
    int mouseResizeText = 0;
    // The frame covers only a ring this wide along its edges (0: all of its
    // bounds): the kind's control inside shows and takes the mouse itself.
    int frameRing = 0;
};

class mvEditable : public mvObject {
public:
    ~mvEditable() override;

    const EditableKind& kind;
    // Pointer position minus the frame's Left and Top when a move starts.
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    int dragMode = dragIdle;
    int layer = 6;
    // The window's count when the object last joined the selection: of the
    // objects selected, the one with the highest shows on the property
    // window.
    std::uint64_t selectionTurn = 0;
    // Exists only while built in design mode.
    DesignFrame* frame = nullptr;

    // Builds the controls on `parent` (layer -1: whatever the object's layer;
    // else only when it is the object's layer) and the frame in design mode.
    void buildControls(int mode, int onlyLayer);
    // Builds on newParent an alive object of that layer (-1: any) whose
    // feedback owner is feedbackId ("0": the question page).
    void buildOn(int mode, int onlyLayer, const std::string& feedbackId, QWidget* newParent);
    // Markup and undo ring stay; the object can be built again.
    void destroyControls();
    // An edit offered by the window. A selected object stores a tag it
    // already holds with a value, as one undo step, and applies it. The
    // arrow names (sent with an empty value when the key is released) store
    // the position the arrow keys moved the controls to.
    void changeSetting(const std::string& name, const std::string& value);
    // "arrowLeft", "arrowRight", "arrowUp" or "arrowDown": one pixel, not
    // stored until the key's release reaches changeSetting.
    void arrowMove(const std::string& arrowName);
    // The block for the question file; "" when not alive.
    std::string writeMarkup();
    // One undo step; an empty value or the stored one changes nothing.
    void setTagUndoable(const std::string& name, const std::string& value);
    // The four bounds tags as one undo step, labelled as a move when the
    // position changed, else as a resize; nothing when none changed.
    void setBoundsUndoable(const std::string& widthTag, const std::string& width, const std::string& heightTag,
                           const std::string& height, const std::string& leftTag, const std::string& left,
                           const std::string& topTag, const std::string& top);
    // Controls are not rebuilt here: the window rebuilds the page once every
    // object has reached the step.
    void gotoStep(int n);
    void setSelected(bool flag);
    // The property window shows the object's page, loaded from its markup,
    // as when the object was selected.
    void showOnInspector();
    // Brings the visible controls and then the frame to front, as selecting
    // does; the window keeps its selection in front in stored order this way.
    void bringToFront();
    // The rubber band's corners, in either order.
    void selectIfInRect(int x1, int y1, int x2, int y2);
    void clearHover();
    void deleteIfSelected();
    // Deleted at the window's current step, kept for undo.
    void deleteObject();
    // The three steps of a mouse gesture on the selection, in the window's
    // coordinates.
    void setXYoffsetPriorToDrag(int x, int y);
    void mouseDrag(int x, int y, int xSnap, int ySnap);
    void commitBounds();
    // The frame's mouse events, positions relative to the frame.
    void frameMouseDown(Qt::MouseButton button, bool shift, int X, int Y);
    void frameMouseMove(bool shift, int X, int Y);
    void frameMouseUp();

protected:
    mvEditable(const EditableKind& kind, QuestionHost& window, QWidget* parent, int mode, int step,
               const std::string& markup, bool selected);
    // A new object: the kind's template, a new id and the default name, built
    // at once and announced by the zoom-in effect (unless announce is false).
    // A numbered kind's name ends in a blank and its number.
    void startFromTemplate(std::string_view templateMarkup, bool announce = true, int number = 0);

    // The kind's visible control: created on `parent` when missing, drawn
    // from the markup and brought to front.
    virtual void buildVisibleControl() = 0;
    virtual void destroyVisibleControl() = 0;
    virtual QWidget* visibleControl() const = 0;
    // Where the frame goes when built.
    virtual QRect frameBoundsFromTags() const;
    // The box that gestures, the band and the stored bounds refer to.
    virtual QRect referenceBounds() const;
    // The box the rubber band has to touch (the reference box unless the
    // kind says otherwise).
    virtual QRect bandBounds() const { return referenceBounds(); }
    // Moves the controls so that the reference box's top left is (left, top).
    virtual void placeAt(int left, int top);
    // Applies a changed bounds tag to the controls.
    virtual void applyBoundsTag(const std::string& name);
    // The size a resize gesture has reached, and how the controls follow it
    // while the gesture runs (by default only the frame; the visible control
    // takes the size at the commit).
    virtual QSize liveSize() const;
    virtual void resizeLive(int width, int height);
    // Whether the commit of a gesture builds the controls again from the
    // stored bounds, and whether it ends the gesture of an object that no
    // longer takes part in it (one a Shift-press deselected).
    virtual bool commitRebuilds() const { return true; }
    virtual bool commitEndsEveryGesture() const { return false; }
    // Runs first in setSelected (design mode, alive), before the selection
    // look changes and before `selected` takes the flag.
    virtual void selectionChanging(bool) {}
    // Runs last in setSelected (design mode, alive), once `selected` holds
    // the flag: what depends on the new selection follows it here.
    virtual void selectionChanged(bool /*wasSelected*/) {}
    // Selecting brings the frame to front; what must stay above it even so
    // (a control that takes typing) is raised here, after the frame.
    virtual void raiseAboveFrame() {}
    // An object on the page brought to front leaves the feedback boxes above
    // it (design mode, built objects only).
    void stayUnderFeedback();
    // When `name` is an arrow key's release ("arrowLeft", ...), stores where
    // the keys moved the controls and answers true.
    bool storeArrowMove(const std::string& name);
    // Offered every press on the frame after the history position is synced;
    // true when the kind has dealt with it, so no selection or gesture follows.
    virtual bool takePress(Qt::MouseButton, int, int) { return false; }
    // Runs at the end of deleteObject.
    virtual void deleted() {}
    // Runs once showOnInspector has loaded the page: what the page shows of
    // the object beyond its markup.
    virtual void pageShownAgain() {}
    // A changed tag that is none of the shared ones (bounds, lock, layer,
    // look tags): the kind applies it. Nothing by default.
    virtual void applyKindSetting(const std::string& /*name*/) {}
    // The pointer went over the bare page: what the kind shows on hover
    // beyond the frame's outline goes too. Runs in play mode as well.
    virtual void clearKindHover() {}
    // Before the block is written: the kind brings tags that depend on the
    // question file's place (relative media paths) up to date.
    virtual void refreshMediaTags() {}
    // Selecting brings the visible controls to front (topmost last), then
    // the frame over them.
    virtual void raiseVisibleControls();

    // Hands a widget's mouse (its pressed, moved and released signals, as
    // the design frame sends them) to the object's gesture handlers.
    template <class Widget>
    void takeMouseFrom(Widget* widget) {
        QObject::connect(widget, &Widget::pressed, widget,
                         [this](Qt::MouseButton button, bool shift, int x, int y) { frameMouseDown(button, shift, x, y); });
        QObject::connect(widget, &Widget::moved, widget, [this](bool shift, int x, int y) { frameMouseMove(shift, x, y); });
        QObject::connect(widget, &Widget::released, widget, [this] { frameMouseUp(); });
    }
    // Clears `pointer` when its widget goes with its parent before us.
    template <class Widget>
    static void forgetOnDestroy(Widget*& pointer) {
        QObject::connect(pointer, &QObject::destroyed, [&pointer] { pointer = nullptr; });
    }
    // Takes a control away. It may be the one whose event is running (a
    // release that rebuilds the page), so it only goes once that is over;
    // while the window is tearing its page down it goes at once.
    template <class Widget>
    void retireWidget(Widget*& pointer) const {
        if (!pointer) return;
        Widget* widget = pointer;
        pointer = nullptr;
        retireNow(widget);
    }

private:
    void retireNow(QWidget* widget) const;
    void refuseLockedMove();
    // The gesture a press at (X, Y) of the frame starts, by the kind's edges.
    int zoneAt(int X, int Y) const;
    std::string labelFor(std::string_view tag) const;
};
