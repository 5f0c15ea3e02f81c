/*
 * Turns a shape's markup into a ShapeControl drawing a rectangle, rounded rectangle or ellipse.
 * The label table, look tags and kind description hand the shape's tags to mvEditable, which does
 * the editing. buildVisibleControl reads position, size, figure, outline and fill from the tags
 * each time it runs. The three code mappers send any unknown code to a default rather than
 * failing.
 */
#include "Mvshape.h"

#include <QColor>
#include <cstdint>

#include "../platform/Colours.h"
#include "../shared/Mvutils.h"
#include "../shared/colours.h"
#include "ShapeControl.h"

namespace {

// Left and top share one interface text, as do width and height.
constexpr TagLabel shapeLabels[] = {
    {"ShapeLeft", 211},        {"ShapeTop", 211},      {"ShapeWidth", 212},    {"ShapeHeight", 212},
    {"ShapeLockPosition", 213}, {"ShapeLayer", 214},   {"ShapeShape", 215},    {"ShapeTransparent", 216},
    {"ShapeColor", 217},       {"ShapeStyle", 218},    {"ShapePenColour", 219}, {"ShapePenWidth", 220},
    {"ShapePenStyle", 221},
};

// Every setting that changes how the shape is drawn; position, size, lock and layer are not among
// them.
constexpr std::string_view shapeLookTags[] = {
    "ShapeShape", "ShapeStyle", "ShapeTransparent", "ShapeColor", "ShapePenColour", "ShapePenStyle", "ShapePenWidth",
};

constexpr EditableKind shapeKind{
    .blockElement = "mvShape",
    .idWord = "Shape",
    .nameTag = "ShapeName",
    .nameText = 210,
    .leftTag = "ShapeLeft",
    .topTag = "ShapeTop",
    .widthTag = "ShapeWidth",
    .heightTag = "ShapeHeight",
    .lockTag = "ShapeLockPosition",
    .lockWarning = "lock6",
    .layerTag = "ShapeLayer",
    .page = 's',
    .onFeedbackBoxes = true,
    .labels = shapeLabels,
    .lookTags = shapeLookTags,
    .defaultWidth = 20,
    .defaultHeight = 20,
    // A shape stored without its size gets a frame of this size, which the
    // next move or resize then stores.
    .frameDefaultWidth = 200,
    .frameDefaultHeight = 200,
};


// Code 0 and any code outside 1 to 4 give a solid line, so 7 draws solid.
Qt::PenStyle penStyleOf(int code) {
    switch (code) {
    case 1:
        return Qt::DotLine;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Code 0 and any unknown code fill solidly. A shape stored without ShapeStyle reads 1 in
// buildVisibleControl, so it gets BDiagPattern, not a solid fill.
Qt::BrushStyle fillPatternOf(int code) {
    switch (code) {
    case 1:
        return Qt::BDiagPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::CrossPattern;
    case 4:
        return Qt::DiagCrossPattern;
    case 5:
        return Qt::HorPattern;
    case 6:
        return Qt::VerPattern;
    default:
        return Qt::SolidPattern;
    }
}

// Any code but 1 or 2, including a missing tag read as 0, draws a plain rectangle.
ShapeControl::Figure figureOf(int code) {
    switch (code) {
    case 1:
        return ShapeControl::Figure::roundedRectangle;
    case 2:
        return ShapeControl::Figure::ellipse;
    default:
        return ShapeControl::Figure::rectangle;
    }
}

}  // namespace

mvShape::mvShape(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected)
    : mvEditable(shapeKind, window, parent, playMode, step, markup, selected) {}

mvShape::~mvShape() {
    if (shapeControl) {
        shapeControl->disconnect();
        delete shapeControl;
    }
}

mvShape* mvShape::createNew(QuestionHost& window, QWidget* parent, int playMode, int step) {
    auto* shape = new mvShape(window, parent, playMode, step, std::string(), false);
    shape->startFromTemplate(templateMarkup);
    return shape;
}

QWidget* mvShape::visibleControl() const { return shapeControl; }

void mvShape::destroyVisibleControl() { retireWidget(shapeControl); }

// The control is made once and kept across builds. A later build only moves it to a new parent
// when parent has changed, then reapplies every setting.
void mvShape::buildVisibleControl() {
    if (!shapeControl) {
        shapeControl = new ShapeControl(parent);
        forgetOnDestroy(shapeControl);
    } else if (shapeControl->parentWidget() != parent) {
        shapeControl->setParent(parent);
    }
    shapeControl->setGeometry(getTagCoordinate(markup, "ShapeLeft", 0), getTagCoordinate(markup, "ShapeTop", 0),
                              getTagCoordinate(markup, "ShapeWidth", shapeKind.defaultWidth),
                              getTagCoordinate(markup, "ShapeHeight", shapeKind.defaultHeight));
    shapeControl->setFigure(figureOf(getTagInt(markup, "ShapeShape", 0)));

    // A colour we cannot read leaves the control's colour as it was.
    std::uint32_t bgr = 0;
    // Starts from the control's current pen, so anything not set below keeps its earlier value.
    QPen pen = shapeControl->pen();
    if (getTagInt(markup, "ShapePenWidth", 0) == 0) {
        // Colour and style stay for when the outline comes back.
        pen.setStyle(Qt::NoPen);
    } else {
        pen.setWidth(getTagInt(markup, "ShapePenWidth", 1));
        if (colourFromText(getTag(markup, "ShapePenColour"), bgr)) pen.setColor(platform::colourFromBgr(bgr));
        pen.setStyle(penStyleOf(getTagInt(markup, "ShapePenStyle", 0)));
        // Gives rectangle outlines sharp corners at any pen width.
        pen.setJoinStyle(Qt::MiterJoin);
    }
    shapeControl->setPen(pen);

    QBrush brush = shapeControl->brush();
    if (colourFromText(getTag(markup, "ShapeColor"), bgr)) brush.setColor(platform::colourFromBgr(bgr));
    // Transparency removes only the fill style. The colour is still stored and shows again once
    // ShapeTransparent is no longer 1.
    if (getTagInt(markup, "ShapeTransparent", 0) == 1)
        brush.setStyle(Qt::NoBrush);
    else
        brush.setStyle(fillPatternOf(getTagInt(markup, "ShapeStyle", 1)));
    shapeControl->setBrush(brush);

    // Raised after showing so that it stands above siblings built before it.
    shapeControl->show();
    shapeControl->raise();
}
