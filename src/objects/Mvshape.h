// mvShape: a plain drawn figure on the question page or on a feedback box -
// a rectangle, a rounded rectangle or an ellipse with an outline and a fill.
// It does nothing while the question is tried; in design it is edited like
// every object (mvEditable).
#pragma once

#include <string>

#include "Mveditable.h"

class ShapeControl;

class mvShape : public mvEditable {
public:
    // A new shape, before its id and name.
    static constexpr const char* templateMarkup =
        "<ShapeLayer>6</ShapeLayer><ShapeLeft>10</ShapeLeft><ShapeTop>100</ShapeTop><ShapeWidth>100</ShapeWidth>"
        "<ShapeHeight>100</ShapeHeight><ShapeShape>0</ShapeShape><ShapePenWidth>1</ShapePenWidth>"
        "<ShapePenColour>clMaroon</ShapePenColour><ShapePenStyle>0</ShapePenStyle>"
        "<ShapeColor>0x00A09E5F</ShapeColor><ShapeStyle>0</ShapeStyle><ShapeTransparent>0</ShapeTransparent>"
        "<ShapeLockPosition>0</ShapeLockPosition><feedback>0</feedback>";

    // A shape read from a question file or pasted; the window builds its
    // controls afterwards.
    mvShape(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvShape() override;
    // A new shape from the template, built at once.
    static mvShape* createNew(QuestionHost& window, QWidget* parent, int playMode, int step);

    // The figure the author and the user see.
    ShapeControl* shapeControl = nullptr;

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
};
