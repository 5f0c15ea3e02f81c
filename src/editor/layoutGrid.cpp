// The layout grid and the Align command of the question window.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <type_traits>
#include <vector>

#include "ChildWin.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "objects/layoutRules.h"
#include "platform/Colours.h"
#include "shared/Mvutils.h"
#include "shared/colours.h"

namespace {

// The grid's colour when the question names none that can be read.
constexpr std::uint32_t gridGrey = 0x808080;

// One band of the grid: only its dotted outline shows. It lies over the
// bare page behind the objects, so the mouse that reaches it goes on to the
// page as if the band were not there (the selection band starts, the
// window's menu opens).
class GridLine final : public QWidget {
public:
    GridLine(QWidget* window, const QColor& colour) : QWidget(window), colour(colour) {
        setObjectName("gridLine");
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override { handOn(event); }
    void mouseMoveEvent(QMouseEvent* event) override { handOn(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { handOn(event); }

private:
    // The point moves by the band's Left and Top into the window's own
    // coordinates; button and shift state stay.
    void handOn(QMouseEvent* event) {
        QMouseEvent moved(event->type(), event->position() + QPointF(pos()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(parentWidget(), &moved);
        event->setAccepted(moved.isAccepted());
    }

    QColor colour;
};

// What Align knows of one selected object, and how to move it: through
// the kind's own changeSetting, which moves the controls and records the
// change under the step after the one the object was told.
struct AlignMember {
    AlignEntry entry;
    std::string_view leftTag, topTag;
    std::function<void(const std::string& tag, const std::string& value)> move;
};

// The size Align counts for an object: its stored width and height; a
// button's is its first state image's, 30 by 20 when it has none to show.
template <class Kind>
QSize alignSize(const Kind* object) {
    if constexpr (std::is_same_v<Kind, mvButton>) {
        const ButtonImage* first = object->stateImages[0];
        if (!first || first->size().isEmpty()) return QSize(30, 20);
        return first->size();
    } else {
        return QSize(getTagInt(object->markup, object->kind.widthTag, 0),
                     getTagInt(object->markup, object->kind.heightTag, 0));
    }
}

template <class Kind, size_t N>
void collectSelected(std::vector<AlignMember>& members, std::array<Kind*, N>& table, int kind) {
    for (size_t slot = 0; slot < N; ++slot) {
        Kind* object = table[slot];
        if (!object || !object->selected || !object->alive) continue;
        const QSize size = alignSize(object);
        const int left = getTagInt(object->markup, object->kind.leftTag, 0);
        const int top = getTagInt(object->markup, object->kind.topTag, 0);
        const AlignEntry entry{kind, static_cast<int>(slot), left, top, size.width(), size.height(), object->locked == 1};
        members.push_back({entry, object->kind.leftTag, object->kind.topTag,
                           [object](const std::string& tag, const std::string& value) {
                               object->changeSetting(tag, value);
                           }});
    }
}

}  // namespace

void TMDIChild::drawGrid() {
    if (playMode) return;
    std::uint32_t bgr = gridGrey;
    if (!colourFromText(getTag(settingsMarkup, "gridColour"), bgr)) bgr = gridGrey;
    const QColor colour = platform::colourFromBgr(bgr);
    clearGrid();
    const GridPlaces places = gridBands(outerWidth(), outerHeight(), xSnap, ySnap);
    for (size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;
        auto* line = new GridLine(this, colour);
        line->setGeometry(places[i]->left, places[i]->top, places[i]->width, places[i]->height);
        line->lower();
        line->show();
        gridLines[i] = line;
    }
}

void TMDIChild::clearGrid() {
    for (QWidget*& line : gridLines) {
        if (!line) continue;
        // The band may be the one whose mouse event is running.
        line->hide();
        line->deleteLater();
        line = nullptr;
    }
}

void TMDIChild::alignSelected(int code) {
    // What is being typed belongs to the text before it moves.
    commitTypingInPlace();
    std::vector<AlignMember> members;
    collectSelected(members, fieldSlots, alignField);
    collectSelected(members, textSlots, alignText);
    collectSelected(members, pictureSlots, alignPicture);
    collectSelected(members, videoSlots, alignVideo);
    collectSelected(members, dragSlots, alignDrag);
    collectSelected(members, buttonSlots, alignButton);
    collectSelected(members, shapeSlots, alignShape);

    std::vector<AlignEntry> entries;
    for (const AlignMember& m : members) entries.push_back(m.entry);
    const std::vector<std::optional<int>> targets = alignTargets(entries, code);

    // Every object records under the one step after the window's position:
    // an object still on an older step would add its move to that step.
    syncHistoryPosition();
    for (size_t i = 0; i < members.size(); ++i) {
        if (!targets[i]) continue;
        const AlignMember& m = members[i];
        m.move(std::string(alignSetsLeft(code) ? m.leftTag : m.topTag), std::to_string(*targets[i]));
    }
    syncHistoryPosition();
}
