/*
 * Lays out each page of the property window from a table of rows keyed by container name.
 * arrangeInspectorPage walks a container's rows and finds each named control below the root. It
 * creates a caption label for rows that need one and places the controls in box or grid layouts. A
 * control that is itself a container (one with rows of its own, a scroll box's inner widget, or
 * each page of a stack) is arranged where it stands. The controls are gathered in drawn order
 * along the way, and that order becomes the tab order.
 */
#include "editor/inspectorLayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <map>

namespace inspector {

namespace {

using Rows = std::vector<LayoutRow>;

// Built once, on first use. Each key is the object name of a container. A row names existing
// controls, which are found by object name at layout time, so renaming a control without renaming
// it here stops the program when the page is laid out.
const std::map<std::string, Rows>& layouts() {
    static const std::map<std::string, Rows> table = {
        {"QuestionTab",
         {
             {Row::above, {"ResultsText"}},
             {Row::field, {"numSelections"}, "SelectionsMaxLabel"},
             {Row::wide, {"windowSize"}},
             {Row::field, {"bgColour"}},
             {Row::above, {"bgImageFilePanel"}, "ImageLabel"},
             {Row::wide, {"bgPosition"}, "bgImagePositionLabel"},
             {Row::above, {"TickGraphicPanel"}},
             {Row::above, {"CrossGraphicPanel"}},
             {Row::above, {"QuestionSoundFilePanel"}, "SoundLabel"},
         }},
        {"TextTab",
         {
             {Row::wide, {"textName"}},
             {Row::pairs, {"textLeft", "textTop", "textWidth", "textHeight"}},
             {Row::field, {"TextLayer"}, "TextLayerLabel"},
             {Row::whole, {"TextLockPosition"}},
             {Row::whole, {"TextIsSubtitle"}},
             {Row::buttons, {"BoldButton", "ItalicButton", "UnderlineButton"}},
             {Row::buttons, {"LeftAlign", "CenterAlign", "RightAlign"}},
             {Row::wide, {"FontName"}},
             {Row::field, {"FontSize"}},
             {Row::field, {"TextColour"}},
         }},
        {"ShapeTab",
         {
             {Row::above, {"ShapeShape"}},
             {Row::field, {"ShapeColor"}},
             {Row::above, {"ShapeStyle"}},
             {Row::whole, {"ShapeTransparent"}},
             {Row::field, {"ShapePenColour"}},
             {Row::field, {"ShapePenWidth"}},
             {Row::above, {"ShapePenStyle"}},
             {Row::pairs, {"ShapeLeft", "ShapeTop", "ShapeWidth", "ShapeHeight"}},
             {Row::field, {"ShapeLayer"}, "ShapeLayerLabel"},
             {Row::whole, {"ShapeLockPosition"}},
         }},
        {"PictureTab",
         {
             {Row::wide, {"PictureName"}},
             {Row::pairs, {"PictureLeft", "PictureTop", "PictureWidth", "PictureHeight"}},
             {Row::above, {"PictureFileNamePanel"}, "PictureNormalLabel"},
             {Row::above, {"PictureOverFileNamePanel"}, "PictureOverLabel"},
             {Row::above, {"PictureDownFileNamePanel"}, "PictureDownLabel"},
             {Row::above, {"picPosition"}, "PicturePositionLabel"},
             {Row::above, {"PictureSoundFilePanel"}, "PictureSoundLabel"},
             {Row::field, {"PictureLayer"}, "PictureLayerLabel"},
             {Row::whole, {"PictureLockPosition"}},
         }},
        {"FieldTab",
         {
             {Row::wide, {"FieldName"}},
             {Row::pairs, {"FieldLeft", "FieldTop", "FieldWidth", "FieldHeight"}},
             {Row::above, {"FieldEditRestriction"}, "EditRestrictionLabel"},
             {Row::whole, {"FieldUserRange"}},
             {Row::field, {"FieldMarkIfCorrect"}},
             {Row::field, {"FieldMarkIfIncorrect"}},
             {Row::field, {"FieldMarkIfNotSelected"}},
             {Row::above, {"FieldResultsText"}},
             {Row::whole, {"FieldLockPosition"}},
             {Row::whole, {"FieldAnswerLabel"}},
             {Row::fill, {"FieldScrollBox"}},
         }},
        {"FieldUserRange", {{Row::buttons, {"FieldRangeTrue", "FieldRangeFalse"}}}},
        {"FieldAnswers",
         {
             {Row::whole, {"FieldAnswer1"}},  {Row::whole, {"FieldAnswer2"}},  {Row::whole, {"FieldAnswer3"}},
             {Row::whole, {"FieldAnswer4"}},  {Row::whole, {"FieldAnswer5"}},  {Row::whole, {"FieldAnswer6"}},
             {Row::whole, {"FieldAnswer7"}},  {Row::whole, {"FieldAnswer8"}},  {Row::whole, {"FieldAnswer9"}},
             {Row::whole, {"FieldAnswer10"}}, {Row::whole, {"FieldAnswer11"}}, {Row::whole, {"FieldAnswer12"}},
             {Row::whole, {"FieldAnswer13"}}, {Row::whole, {"FieldAnswer14"}}, {Row::whole, {"FieldAnswer15"}},
             {Row::whole, {"FieldAnswer16"}}, {Row::whole, {"FieldAnswer17"}}, {Row::whole, {"FieldAnswer18"}},
             {Row::whole, {"FieldAnswer19"}}, {Row::whole, {"FieldAnswer20"}},
         }},
        {"ButtonTab",
         {
             {Row::wide, {"ButtonName"}},
             {Row::pairs, {"buttonLeft", "buttonTop"}},
             {Row::wide, {"buttonType"}},
             {Row::field, {"ButtonLayer"}, "ButtonLayerLabel"},
             {Row::above, {"buttonStyle"}},
             {Row::whole, {"ButtonCustomImages"}},
             {Row::above, {"buttonResultsText"}},
             {Row::whole, {"ButtonOptions"}},
             {Row::whole, {"ButtonLockPosition"}},
         }},
        {"Select",
         {
             {Row::field, {"buttonMarkIfSelected"}},
             {Row::field, {"buttonMarkIfNotSelected"}},
             {Row::above, {"ButtonSound1Panel"}},
         }},
        {"TrueFalse",
         {
             {Row::field, {"buttonMarkIfTrueSelected"}},
             {Row::field, {"buttonMarkIfFalseSelected"}},
             {Row::field, {"buttonMarkIfNoTFSelection"}},
             {Row::above, {"ButtonSound2Panel"}},
             {Row::above, {"ButtonSound3Panel"}},
         }},
        {"VideoTab",
         {
             {Row::pairs, {"VideoLeft", "VideoTop", "VideoWidth", "VideoHeight"}},
             {Row::above, {"VideoFileNamePanel"}},
             {Row::whole, {"videoShowControls"}},
             {Row::whole, {"videoAutoStart"}},
             {Row::whole, {"VideoLockPosition"}},
         }},
        {"DragTab",
         {
             {Row::wide, {"DragName"}},
             {Row::pairs, {"DragLeft", "DragTop", "DragWidth", "DragHeight"}},
             {Row::above, {"DragFileNamePanel"}},
             {Row::above, {"DragOverFileNamePanel"}},
             {Row::above, {"DragDownFileNamePanel"}},
             {Row::field, {"DragMarkIfNotSelected"}},
             {Row::above, {"DragResultsText"}},
             {Row::whole, {"DragCanIntersect"}},
             {Row::whole, {"DragLockPosition"}},
             {Row::fill, {"DragTargetGrid"}},
         }},
        {"AlignTab",
         {
             {Row::whole, {"AlignLeftButton"}},
             {Row::whole, {"AlignTopButton"}},
             {Row::whole, {"AlignRightButton"}},
             {Row::whole, {"AlignBottom"}},
             {Row::whole, {"AlignCentreX"}},
             {Row::whole, {"AlignMiddle"}},
             {Row::whole, {"ShowGrid"}},
             {Row::whole, {"SnapToGrid"}},
             {Row::field, {"gridColour"}, "gridColourLabel"},
             {Row::field, {"xSnap"}, "AlignGridWidthLabel"},
             {Row::field, {"ySnap"}, "AlignGridHeightLabel"},
         }},
        {"FeedbackTab",
         {
             {Row::whole, {"FeedbackList"}},
             {Row::whole, {"CreateNewFeedback"}},
             {Row::whole, {"ShowAllFeedbackMatches"}},
             {Row::wide, {"FeedbackName"}},
             {Row::pairs, {"FeedbackLeft", "FeedbackTop", "FeedbackWidth", "FeedbackHeight"}},
             {Row::wide, {"FeedbackStyle"}},
             {Row::field, {"FeedbackColor"}},
             {Row::whole, {"FeedbackShow"}},
             {Row::whole, {"FeedbackLockPosition"}},
             {Row::above, {"FeedbackSoundFilePanel"}},
             {Row::fill, {"FeedbackScrollBox"}, "FeedbackCriteriaLabel"},
         }},
        {"FeedbackRadioGroup",
         {
             {Row::whole, {"FeedbackMaxScore"}},
             {Row::whole, {"FeedbackMinScore"}},
             {Row::choice, {"FeedbackScoreEquals", "FeedbackScoreMatch"}},
             {Row::whole, {"FeedbackScoreBetween"}},
             {Row::pairs, {"FeedbackScoreMin", "FeedbackScoreMax"}},
             {Row::whole, {"FeedbackLastResort"}},
             {Row::whole, {"FeedbackAlways"}},
         }},
        {"ResultsTab", {{Row::fill, {"Results"}}}},
    };
    return table;
}

}  // namespace

// An unknown name gets a shared empty list. An empty list is what tells callers that a control is
// not a container to arrange.
const std::vector<LayoutRow>& layoutOf(const std::string& container) {
    static const Rows none;
    const auto found = layouts().find(container);
    return found == layouts().end() ? none : found->second;
}

// Only the first control of a row can use the row's own caption. For example, the row {above,
// "bgImageFilePanel", "ImageLabel"} gives "ImageLabel", while {above, "TickGraphicPanel"} gives
// "TickGraphicLabel", and index 1 of a pairs row "textLeft, textTop" gives "textTopLabel". A name
// that is exactly "Panel" is not stripped, because the name must be longer than the suffix.
std::string captionName(const LayoutRow& row, size_t index) {
    if (!row.caption.empty() && index == 0) return row.caption;
    std::string name = row.names.at(index);
    const std::string panel = "Panel";
    if (name.size() > panel.size() && name.compare(name.size() - panel.size(), panel.size(), panel) == 0)
        name.erase(name.size() - panel.size());
    return name + "Label";
}

}  // namespace inspector

namespace {

using inspector::LayoutRow;
using inspector::Row;

QWidget* controlNamed(QWidget* root, const std::string& name) {
    // A missing control is a fatal error rather than a skipped row, so a mismatch between the
    // table and the built widgets shows at once.
    QWidget* found = root->findChild<QWidget*>(QString::fromStdString(name));
    if (!found) qFatal("The property window has no control named %s", name.c_str());
    return found;
}

QLabel* captionFor(QWidget* container, const LayoutRow& row, size_t index, QWidget* control) {
    auto* label = new QLabel(container);
    // The label's name lets the language text be looked up later. Setting the buddy ties the
    // caption's mnemonic to the control.
    label->setObjectName(QString::fromStdString(inspector::captionName(row, index)));
    // A caption too long for its place wraps rather than being cut off.
    label->setWordWrap(true);
    label->setBuddy(control);
    return label;
}

// Declared ahead because arrange and arrangeWithin call each other, one level for each nested
// container.
void arrange(QWidget* root, QWidget* container, std::vector<QWidget*>& order);

// The containers a placed control holds, laid out where the control stands
// so that the tab order runs through them in place.
void arrangeWithin(QWidget* root, QWidget* control, std::vector<QWidget*>& order) {
    // The table is checked first, so a named container gets its rows even if it is also a scroll
    // or stacked widget. Otherwise a scroll box's inner widget is arranged, using that inner
    // widget's own name. For a stack, every page is arranged, not just the current one, so hidden
    // pages also get their tab order.
    if (!inspector::layoutOf(control->objectName().toStdString()).empty()) {
        arrange(root, control, order);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(control); scroll && scroll->widget()) {
        arrange(root, scroll->widget(), order);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(control)) {
        for (int i = 0; i < stack->count(); ++i) arrange(root, stack->widget(i), order);
    } else {
        // A plain control enters the order, followed by all its descendants in the same window.
        // Widgets that are windows of their own are left out.
        order.push_back(control);
        // A file's buttons; a list's popup is a window of its own.
        for (QWidget* child : control->findChildren<QWidget*>())
            if (child->window() == control->window()) order.push_back(child);
    }
}

// Controls are placed row by row. Each row's controls then go through arrangeWithin, so the order
// is depth-first and follows the drawn rows. A container with no rows gets no layout at all.
void arrange(QWidget* root, QWidget* container, std::vector<QWidget*>& order) {
    const auto& rows = inspector::layoutOf(container->objectName().toStdString());
    if (rows.empty()) return;
    auto* column = new QVBoxLayout(container);
    // A page keeps a margin to its frame; the parts within it use the page's.
    const int margin = container->objectName().endsWith("Tab") ? 4 : 0;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(3);
    // Records whether a fill row has taken the spare height. Without one, a final stretch pushes
    // the rows to the top.
    bool filled = false;
    for (const LayoutRow& row : rows) {
        std::vector<QWidget*> controls;
        for (const std::string& name : row.names) controls.push_back(controlNamed(root, name));
        switch (row.row) {
        // Stretch 1 on the caption and 0 on the box keeps the box at the narrow width,
        // right-aligned. A long caption wraps instead of pushing the box out.
        case Row::field: {
            auto* line = new QHBoxLayout;
            line->addWidget(captionFor(container, row, 0, controls[0]), 1);
            controls[0]->setFixedWidth(inspector::narrowWidth);
            line->addWidget(controls[0], 0, Qt::AlignVCenter);
            column->addLayout(line);
            break;
        }
        // Same as a field row, but the check or radio stands where the caption would be, so no
        // label is created.
        case Row::choice: {
            auto* line = new QHBoxLayout;
            line->addWidget(controls[0], 1);
            controls[1]->setFixedWidth(inspector::narrowWidth);
            line->addWidget(controls[1], 0, Qt::AlignVCenter);
            column->addLayout(line);
            break;
        }
        // Here the caption takes its natural width and the control stretches across the rest of
        // the row.
        case Row::wide: {
            auto* line = new QHBoxLayout;
            line->addWidget(captionFor(container, row, 0, controls[0]));
            line->addWidget(controls[0], 1);
            column->addLayout(line);
            break;
        }
        case Row::above:
            column->addWidget(captionFor(container, row, 0, controls[0]));
            column->addWidget(controls[0]);
            break;
        case Row::pairs: {
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(3);
            for (size_t i = 0; i < controls.size(); ++i) {
                const int line = static_cast<int>(i / 2);
                const int at = static_cast<int>(i % 2) * 2;
                QLabel* caption = captionFor(container, row, i, controls[i]);
                // Grid captions stay on one line, so the two pairs on a line keep level.
                caption->setWordWrap(false);
                grid->addWidget(caption, line, at);
                grid->addWidget(controls[i], line, at + 1);
            }
            // Only the box columns 1 and 3 stretch, so the two boxes share the spare width equally
            // and the captions keep their natural size.
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(3, 1);
            column->addLayout(grid);
            break;
        }
        case Row::whole: column->addWidget(controls[0]); break;
        case Row::buttons: {
            auto* line = new QHBoxLayout;
            // Equal stretch gives every control in the row the same share of the width.
            for (QWidget* control : controls) line->addWidget(control, 1);
            column->addLayout(line);
            break;
        }
        case Row::fill:
            // The control gets stretch 1, so it takes whatever height the other rows leave. At
            // most one fill row per container is expected, and the table has no container with
            // two.
            if (!row.caption.empty()) column->addWidget(captionFor(container, row, 0, controls[0]));
            column->addWidget(controls[0], 1);
            filled = true;
            break;
        }
        for (QWidget* control : controls) arrangeWithin(root, control, order);
    }
    // Added only when no fill row has taken the spare height.
    if (!filled) column->addStretch(1);
}

}  // namespace

// Arranging a container whose table is empty leaves it untouched, and its order stays empty.
void arrangeInspectorPage(QWidget* root, QWidget* container) {
    std::vector<QWidget*> order;
    arrange(root, container, order);
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        // A radio button's Tab stop moves to whichever of its group is
        // checked, so every radio button keeps its drawn place in the order.
        if (!(widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QRadioButton*>(widget)) continue;
        // Each Tab stop is chained to the one placed before it. Controls that take no Tab focus
        // are skipped, so the chain links only the reachable ones.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
