// mvBackground: the question's one optional picture, painted on the window's
// surface behind every control in one of six placements. It shares the undo
// ring and life span of every object, but has no id, layer, lock, selection
// or design frame.
#pragma once

#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Mvobject.h"

class QPainter;
class QPixmap;

// Where a w x h picture is drawn in a client area of clientWidth x
// clientHeight: 1 top left, 2 top right, 3 bottom left, 4 bottom right,
// 5 tiled (column by column, each column top to bottom, the last column and
// row cut off by the edge), anything else centred. Centring rounds toward
// zero, so a picture wider than the client starts left of it.
std::vector<QPoint> backgroundTilePositions(int placement, int w, int h, int clientWidth, int clientHeight);

class mvBackground : public mvObject {
public:
    static constexpr const char* templateMarkup =
        "<bgFilePathAbs>0</bgFilePathAbs><bgFilePathRel></bgFilePathRel><bgPosition>0</bgPosition>"
        "<bgHeight>0</bgHeight><bgWidth>0</bgWidth>";

    mvBackground(QuestionHost& window, int step);
    ~mvBackground() override;

    // The loaded picture; null while there is none.
    std::unique_ptr<QPixmap> image;
    QWidget* form;   // the surface the picture is painted on
    int placement;   // bgPosition as read at the last build

    void destroyControls();
    // Shows the settings on the inspector's question page, finds and loads
    // the picture and repaints the window.
    void buildControls(std::uint8_t mode);
    // The block for the question file; "" when not alive.
    std::string writeMarkup();
    // An inspector edit of a tag the markup holds with a value: one undo step,
    // then a rebuild.
    // The value comes as stored: the window has already made typed text inert.
    void changeSetting(const std::string& name, const std::string& value);
    void setTagUndoable(const std::string& name, const std::string& value);
    void gotoStep(int n);
    // Snapshots above the current step go. The background is never selected,
    // yet it keeps the snapshot of the current step as a selected object
    // does: that is the one its own change has just saved, and without it the
    // change could not be undone.
    void truncateRedo();
    // Draws the picture; called from the window's paint event.
    void paint(QPainter& painter);
};
