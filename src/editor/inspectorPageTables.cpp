// The property window's pages, built from their tables: every control named
// like the markup tag it edits, made on the window and wired to what it
// commits; then laid out on its page.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <cctype>

#include "editor/propertyWindowShell.h"
#include "editor/fileNameLabel.h"
#include "editor/inspect.h"
#include "editor/inspectorLayout.h"
#include "editor/inspectorShared.h"
#include "sharedui/radioGroups.h"
#include "editor/textLimit.h"
#include "shared/Mvutils.h"

using namespace inspectorParts;

namespace {

// Builds the item texts of a list as consecutive numbers from first. For example, placeholders(3)
// gives "1","2","3" and placeholders(21, 0) gives "0" to "20". A count of zero or less gives an
// empty list.
QStringList placeholders(int count, int first = 1) {
    QStringList items;
    for (int i = 0; i < count; ++i) items << QString::number(first + i);
    return items;
}

// A box on `owner` that scrolls what it holds up and down, never sideways;
// returns the widget it holds.
QWidget* scrollBox(QWidget* owner, const char* name, const char* contentsName) {
    // The box is a child of owner. The contents widget is made without a parent and handed to the
    // box with setWidget. Because the box resizes its widget, the contents take the box's width,
    // which is why the sideways bar can stay off.
    auto* box = new QScrollArea(owner);
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls it holds (and scrolls them into sight), never
    // to the box itself, which shows no sign of having the focus.
    box->setFocusPolicy(Qt::NoFocus);
    auto* contents = new QWidget;
    contents->setObjectName(contentsName);
    box->setWidget(contents);
    // Callers either add children to the returned contents or find it again later by contentsName.
    return contents;
}

}  // namespace

// Runs in a fixed order: pages, control table, widgets, extra page parts, layout, then wiring. The
// layout and the wiring both work on widgets that must already exist, so steps cannot be reordered
// freely.
void TInspector::buildPages() {
    // The position in this array is the tab's position, so the order must match the order of
    // pages.
    static const char* const names[pageCount] = {"QuestionTab", "TextTab",  "ShapeTab", "PictureTab",
                                                 "FieldTab",    "ButtonTab", "VideoTab", "DragTab",
                                                 "AlignTab",    "FeedbackTab", "ResultsTab"};
    // The tab captions come from the language file, like every caption here.
    for (int p = 0; p < pageCount; ++p) {
        auto* page = new QWidget;
        page->setObjectName(names[p]);
        // The same page is both stored in pages and added as a tab; the tab's caption stays empty
        // until the language file sets it.
        pages[static_cast<size_t>(p)] = page;
        Pages->addTab(page, QString());
    }

    // add reads letter by reference when it is called. Each letter assignment below therefore
    // decides which loader fills the controls added after it.
    char letter = 'q';
    const auto add = [&](const std::string& name, Kind kind, const std::string& tag = {}) -> Control& {
        // An empty tag falls back to the name. For example, add("textName", Kind::name) edits
        // "textName", while add("BoldButton", Kind::check, "mvBold") edits "mvBold".
        Control control{name, kind, tag.empty() ? name : tag, letter, 0, {}, 'p', nullptr};
        controls.push_back(control);
        // Every caller uses this reference at once, in the same statement, before another add can
        // grow the table.
        return controls.back();
    };
    // Lists that name choices hold placeholders until the language file
    // gives their words; number lists keep their numbers.
    std::vector<std::pair<size_t, QStringList>> listItems;
    const auto list = [&](const std::string& name, const QStringList& items, int defaultIndex,
                          const std::string& tag = {}) {
        Control& c = add(name, Kind::list, tag);
        c.defaultIndex = defaultIndex;
        // Keeps the row's index, not the control itself. For example, windowSize is row 2 of the
        // table, after ResultsText and numSelections, so row 2 later gets the items "1","2","3".
        listItems.emplace_back(controls.size() - 1, items);
    };
    const auto colour = [&](const std::string& name, const std::string& defaultName, const std::string& tag = {}) {
        add(name, Kind::colour, tag).defaultColour = defaultName;
    };
    const auto file = [&](const std::string& name, const std::string& tag, char fileKind = 'p') {
        add(name, Kind::file, tag).fileKind = fileKind;
    };
    const auto numbers = [&](const std::vector<std::string>& names) {
        for (const std::string& n : names) add(n, Kind::number);
    };
    // Ten layer numbers, "1" to "10". Each layer list below defaults to index 6, so it starts on
    // "7".
    const QStringList layers = placeholders(10);

    // Page Q, with the question settings that sit on pages A and FB.
    letter = 'q';
    add("ResultsText", Kind::memo);
    add("numSelections", Kind::number);
    list("windowSize", placeholders(3), 0);
    list("bgPosition", placeholders(6), 0);
    file("bgImageFile", "bgFilePathAbs");
    file("TickGraphic", "tickFileAbs");
    file("CrossGraphic", "crossFileAbs");
    // The 's' kind makes this control's Add button call addFile with its sound flag set.
    file("QuestionSoundFile", "questionAudioAbs", 's');
    colour("bgColour", "clWhite");
    colour("gridColour", "clRed");
    add("ShowAllFeedbackMatches", Kind::check);
    numbers({"xSnap", "ySnap"});

    letter = 't';
    add("textName", Kind::name);
    numbers({"textLeft", "textTop", "textWidth", "textHeight"});
    list("TextLayer", layers, 6);
    add("TextLockPosition", Kind::check);
    add("TextIsSubtitle", Kind::check);
    add("BoldButton", Kind::check, "mvBold");
    add("ItalicButton", Kind::check, "mvItalic");
    add("UnderlineButton", Kind::check, "mvUnderline");
    // These two boxes are made with add, not list, so they get no placeholder items. They are
    // filled at the end from the font database and a fixed list of sizes.
    add("FontName", Kind::list, "mvFontName").defaultIndex = -2;  // chosen by text
    add("FontSize", Kind::list, "mvFontSize").defaultIndex = -2;
    colour("TextColour", "clBlack", "mvFontColour");

    letter = 's';
    add("ShapeTransparent", Kind::check);
    list("ShapeShape", placeholders(3), 0);
    list("ShapeStyle", placeholders(7), 0);
    // The numbers start at 0, so an item's index equals the pen width it shows.
    list("ShapePenWidth", placeholders(21, 0), 0);
    list("ShapePenStyle", placeholders(5), 0);
    numbers({"ShapeLeft", "ShapeTop", "ShapeWidth", "ShapeHeight"});
    list("ShapeLayer", layers, 6);
    add("ShapeLockPosition", Kind::check);
    colour("ShapeColor", "clYellow");
    colour("ShapePenColour", "clRed");

    letter = 'p';
    numbers({"PictureLeft", "PictureTop", "PictureWidth", "PictureHeight"});
    add("PictureName", Kind::name);
    list("PictureLayer", layers, 6);
    file("PictureFileName", "picFilePathAbs");
    file("PictureDownFileName", "picDownFilePathAbs");
    file("PictureOverFileName", "picOverFilePathAbs");
    file("PictureSoundFile", "picAudioAbs", 's');
    list("picPosition", placeholders(4), 0);
    add("PictureLockPosition", Kind::check);

    letter = 'f';
    add("FieldName", Kind::name);
    numbers({"FieldLeft", "FieldTop", "FieldWidth", "FieldHeight"});
    // Here the control's name and the tag it edits differ.
    list("FieldEditRestriction", placeholders(3), 0, "editRestriction");
    for (const char* n : {"FieldMarkIfCorrect", "FieldMarkIfIncorrect", "FieldMarkIfNotSelected"}) add(n, Kind::mark);
    add("FieldResultsText", Kind::memo);
    // Adds twenty rows, FieldAnswer1 to FieldAnswer20. These are the only line edits that can be
    // typed into.
    for (int i = 1; i <= 20; ++i) add("FieldAnswer" + std::to_string(i), Kind::answer);
    add("FieldLockPosition", Kind::check);

    letter = 'b';
    add("ButtonName", Kind::name);
    numbers({"buttonLeft", "buttonTop"});
    list("buttonType", placeholders(2), 0);
    list("ButtonLayer", layers, 6);
    // Like the font boxes, this box gets no items from this table.
    add("buttonStyle", Kind::list).defaultIndex = -3;  // style detection
    add("buttonResultsText", Kind::memo);
    for (const char* n : {"buttonMarkIfSelected", "buttonMarkIfNotSelected"}) add(n, Kind::mark);
    file("ButtonSound1", "ButtonSound1", 's');
    for (const char* n : {"buttonMarkIfTrueSelected", "buttonMarkIfFalseSelected", "buttonMarkIfNoTFSelection"})
        add(n, Kind::mark);
    file("ButtonSound2", "ButtonSound2", 's');
    file("ButtonSound3", "ButtonSound3", 's');
    add("ButtonLockPosition", Kind::check);

    letter = 'v';
    numbers({"VideoLeft", "VideoTop", "VideoWidth", "VideoHeight"});
    // The 'v' kind sends this control's Add button to loadVideoClick instead of addFile.
    file("VideoFileName", "videoFilePathAbs", 'v');
    add("videoShowControls", Kind::check);
    add("videoAutoStart", Kind::check);
    add("VideoLockPosition", Kind::check);

    letter = 'd';
    numbers({"DragLeft", "DragTop", "DragWidth", "DragHeight"});
    add("DragName", Kind::name);
    add("DragResultsText", Kind::memo);
    add("DragMarkIfNotSelected", Kind::mark);
    file("DragFileName", "dragFilePathAbs");
    file("DragDownFileName", "dragDownFilePathAbs");
    file("DragOverFileName", "dragOverFilePathAbs");
    add("DragCanIntersect", Kind::check, "dragCanIntersect");
    add("DragLockPosition", Kind::check);

    letter = 'y';
    numbers({"FeedbackLeft", "FeedbackTop", "FeedbackWidth", "FeedbackHeight"});
    add("FeedbackName", Kind::name);
    list("FeedbackStyle", placeholders(4), 0);
    for (const char* n : {"FeedbackScoreMatch", "FeedbackScoreMax", "FeedbackScoreMin"}) add(n, Kind::mark);
    file("FeedbackSoundFile", "FeedbackAudioAbs", 's');
    add("FeedbackLockPosition", Kind::check);
    add("FeedbackShow", Kind::check);
    colour("FeedbackColor", "clYellow");

    // The widgets of the tables. They are made on the window; the page
    // layout then puts each where it is shown.
    for (size_t i = 0; i < controls.size(); ++i) {
        Control& c = controls[i];
        QWidget* widget = nullptr;
        const QString name = QString::fromStdString(c.name);
        switch (c.kind) {
        case Kind::number:
        case Kind::mark:
        case Kind::name:
        case Kind::answer: {
            auto* edit = new QLineEdit(this);
            // Sets the maximum length: number boxes take 4 characters (numSelections takes 3),
            // marks take 9, and names and answers take 100.
            edit->setMaxLength(c.kind == Kind::number ? (c.name == "numSelections" ? 3 : 4)
                                                      : c.kind == Kind::mark ? 9 : 100);
            // Every edit except an answer is read-only. All of them pass their events through the
            // window's own event filter.
            edit->setReadOnly(c.kind != Kind::answer);
            edit->installEventFilter(this);
            widget = edit;
            break;
        }
        case Kind::memo: {
            auto* memo = new QPlainTextEdit(this);
            memo->setFixedHeight(44);
            // Tab moves on to the next control instead of typing a tab into the memo.
            memo->setTabChangesFocus(true);
            limitTextLength(memo, 400);
            memo->installEventFilter(this);
            widget = memo;
            break;
        }
        case Kind::list: {
            auto* box = new QComboBox(this);
            // Looks for this row among the saved lists. A list that was never registered with
            // list() stays empty here.
            for (const auto& [index, items] : listItems)
                if (index == i) box->addItems(items);
            // The box takes the width its row gives it; its items never
            // widen the page.
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(0);
            widget = box;
            break;
        }
        case Kind::check: {
            // Checks whether the tag starts with "mv". On the text page, only the bold, italic and
            // underline rows do, so they become toggle buttons drawn in their own style.
            // TextLockPosition and TextIsSubtitle stay check boxes.
            if (c.letter == 't' && c.tag.rfind("mv", 0) == 0) {
                auto* button = new QToolButton(this);
                button->setCheckable(true);
                QFont look = button->font();
                look.setBold(c.tag == "mvBold");
                look.setItalic(c.tag == "mvItalic");
                look.setUnderline(c.tag == "mvUnderline");
                button->setFont(look);
                widget = button;
            } else {
                widget = new QCheckBox(this);
            }
            break;
        }
        case Kind::colour: {
            auto* button = new QPushButton(this);
            button->setFixedHeight(20);
            widget = button;
            break;
        }
        case Kind::file: {
            // The Add and Min buttons sit in a painted panel. The label, not the panel, gets the
            // control's name and becomes the control's widget.
            auto* panel = new QFrame(this);
            panel->setObjectName(name + "Panel");
            panel->setAutoFillBackground(true);
            paint(panel, QColor(editColour));
            auto* row = new QHBoxLayout(panel);
            row->setContentsMargins(2, 0, 0, 0);
            row->setSpacing(1);
            auto* label = new FileNameLabel(panel);
            label->setObjectName(name);
            row->addWidget(label, 1);
            for (const char* ending : {"Add", "Min"}) {
                auto* button = new QToolButton(panel);
                // Names each button after the tag plus its ending. For example, the bgFilePathAbs
                // row gives "bgFilePathAbsAdd" and "bgFilePathAbsMin".
                button->setObjectName(QString::fromStdString(c.tag) + ending);
                row->addWidget(button);
                // Copies the tag and kind so the lambdas do not hold on to the table row.
                const std::string tag = c.tag;
                const char fileKind = c.fileKind;
                // The first letter tells Add from Min.
                if (ending[0] == 'A')
                    connect(button, &QToolButton::clicked, this, [this, tag, fileKind] {
                        if (fileKind == 'v')
                            loadVideoClick();
                        else
                            addFile(tag, fileKind == 's');
                    });
                else
                    connect(button, &QToolButton::clicked, this, [this, tag] {
                        // Min clears the file by committing noFile to the tag, but only when
                        // windowCheck agrees.
                        if (windowCheck()) commitProperty(tag, std::string(noFile));
                    });
            }
            c.widget = label;
            // Skips the shared steps below, so the file label keeps no "control" property and the
            // panel, not the label, is painted.
            continue;
        }
        }
        // The object name is the control's name; FontName and FontSize are found by it at the end.
        widget->setObjectName(name);
        // Check boxes, toggle buttons and lists keep the standard palette; all other editing
        // controls take the shared edit colour.
        if (c.kind != Kind::check && c.kind != Kind::list) paint(widget, QColor(editColour));
        c.widget = widget;
        // The "control" property holds the control's row index in the table.
        widget->setProperty("control", static_cast<int>(i));
    }

    // The text page's alignment buttons: one group, one always down.
    auto* alignGroup = new QButtonGroup(this);
    {
        // Button a gets group id a and sends code 'l', 'c' or 'r' to textStyleClick.
        const char* alignNames[3] = {"LeftAlign", "CenterAlign", "RightAlign"};
        const char codes[3] = {'l', 'c', 'r'};
        for (int a = 0; a < 3; ++a) {
            auto* button = new QToolButton(this);
            button->setObjectName(alignNames[a]);
            button->setCheckable(true);
            alignGroup->addButton(button, a);
            connect(button, &QToolButton::clicked, this, [this, code = codes[a]] { textStyleClick(code, true); });
        }
        // In an exclusive group, clicking the button that is already down leaves it down.
        alignGroup->setExclusive(true);
    }

    // Field page: the range radios, the caption of the answers and the
    // scroll box that holds them.
    {
        auto* frame = new QFrame(this);
        frame->setObjectName("FieldUserRange");
        QList<QAbstractButton*> range;
        for (const char* n : {"FieldRangeTrue", "FieldRangeFalse"}) {
            auto* radio = new QRadioButton(frame);
            range << radio;
            radio->setObjectName(n);
            // Only the FieldRangeTrue radio passes true to rangeClick.
            const bool on = n == std::string("FieldRangeTrue");
            // Loading a page sets the radios to show the field: that stores
            // nothing, whatever else is selected with it.
            connect(radio, &QRadioButton::toggled, this, [this, on](bool checked) {
                // Changing the choice fires toggled on both radios, once as one unchecks and once
                // as the other checks. Acting only on the checked one calls rangeClick once.
                if (checked && !loading) rangeClick(on);
            });
        }
        keepTabOnCheckedButton(range);
        auto* label = new QLabel(this);
        label->setObjectName("FieldAnswerLabel");
        label->setWordWrap(true);
        // The contents widget is not kept here; it can be found again by its name, "FieldAnswers".
        scrollBox(this, "FieldScrollBox", "FieldAnswers");
    }

    // Button page: the custom images button and the two parts of the page
    // that the button type chooses between.
    {
        auto* custom = new QToolButton(this);
        custom->setObjectName("ButtonCustomImages");
        connect(custom, &QToolButton::clicked, this, &TInspector::ButtonCustomImagesClick);
        // The stack holds two parts, Select at index 0 and TrueFalse at index 1.
        ButtonOptions = new QStackedWidget(this);
        ButtonOptions->setObjectName("ButtonOptions");
        for (const char* part : {"Select", "TrueFalse"}) {
            auto* page = new QWidget;
            page->setObjectName(part);
            ButtonOptions->addWidget(page);
        }
    }

    // Drag page: the target grid. Its header is the table's own header, so
    // row r is target slot r and no row is ever a header.
    buildTargetGrid();

    // Align page.
    {
        const char* alignNames[6] = {"AlignLeftButton", "AlignTopButton", "AlignRightButton",
                                     "AlignBottom",     "AlignCentreX",   "AlignMiddle"};
        for (int a = 0; a < 6; ++a) {
            auto* button = new QToolButton(this);
            button->setObjectName(alignNames[a]);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The six buttons pass alignCall the codes 1 to 6, in the order of alignNames.
            connect(button, &QToolButton::clicked, this, [this, a] { alignCall(a + 1); });
        }
        for (const char* n : {"ShowGrid", "SnapToGrid"}) {
            auto* box = new QCheckBox(this);
            box->setObjectName(n);
        }
        // The two boxes made just above are found again by object name, because the loop kept no
        // pointers to them.
        auto* showGrid = findChild<QCheckBox*>("ShowGrid");
        auto* snapToGrid = findChild<QCheckBox*>("SnapToGrid");
        showGridOptions();
        connect(showGrid, &QCheckBox::clicked, this, &TInspector::showGridClick);
        connect(snapToGrid, &QCheckBox::clicked, this, &TInspector::snapToGridClick);
    }

    // Feedback page: the list of boxes, the new-box button and the criteria
    // radios in their scroll box.
    {
        buildFeedbackList();

        // The criteria radios are children of the scroll box's contents, so they scroll with it.
        QWidget* group = scrollBox(this, "FeedbackScrollBox", "FeedbackRadioGroup");
        const char* criteria[6] = {"FeedbackMaxScore",     "FeedbackMinScore",   "FeedbackScoreEquals",
                                   "FeedbackScoreBetween", "FeedbackLastResort", "FeedbackAlways"};
        QList<QAbstractButton*> radios;
        for (int c = 0; c < 6; ++c) {
            auto* radio = new QRadioButton(group);
            radio->setObjectName(criteria[c]);
            // Radio c passes its position in criteria to feedbackCriteriaClick, from 0 for
            // FeedbackMaxScore to 5 for FeedbackAlways.
            connect(radio, &QRadioButton::clicked, this, [this, c] { feedbackCriteriaClick(c); });
            radios << radio;
        }
        keepTabOnCheckedButton(radios);
    }

    // Results page.
    Results = new QPlainTextEdit(this);
    Results->setObjectName("Results");
    // Read-only: the Results page only shows text, and nothing here commits from it.
    Results->setReadOnly(true);

    // Runs once every control and extra part exists, since each page is arranged from widgets
    // already made on the window.
    for (QWidget* page : pages) arrangeInspectorPage(this, page);

    // Wiring of the tables' controls: only the author's own gestures commit.
    for (const Control& c : controls) {
        const std::string tag = c.tag;
        // Selects the wiring by widget type. File labels, edits and memos match none of these
        // branches and are not wired here.
        if (auto* box = qobject_cast<QComboBox*>(c.widget)) {
            if (c.name == "ShapePenWidth")
                connect(box, &QComboBox::activated, this, &TInspector::shapePenWidthChange);
            else if (c.name == "buttonType")
                connect(box, &QComboBox::activated, this, &TInspector::buttonTypeChange);
            else if (c.name == "FieldEditRestriction")
                connect(box, &QComboBox::activated, this, &TInspector::fieldRestrictionChange);
            else if (c.name == "FontName" || c.name == "FontSize")
                connect(box, &QComboBox::activated, this, [this, box, code = c.name == "FontName" ? 'f' : 's'] {
                    // Passes 'f' or 's' to textFormat, with the chosen text converted by s.
                    textFormat(code, s(box->currentText()));
                });
            else
                connect(box, &QComboBox::activated, this, [this, tag](int index) { listChosen(tag, index); });
        } else if (auto* check = qobject_cast<QCheckBox*>(c.widget)) {
            if (c.name == "videoShowControls")
                connect(check, &QCheckBox::clicked, this, &TInspector::videoShowControlsClick);
            else
                connect(check, &QCheckBox::clicked, this, [this, check, tag] { checkClicked(check, tag); });
        } else if (auto* toggle = qobject_cast<QToolButton*>(c.widget)) {
            // The toggle buttons in the table are the bold, italic and underline rows, so this
            // gives 'b', 'i' or 'u'.
            const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(c.name[0])));
            connect(toggle, &QToolButton::clicked, this, [this, code](bool down) { textStyleClick(code, down); });
        } else if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            // Each colour button passes itself and its tag to colourClicked.
            connect(button, &QPushButton::clicked, this, [this, button, tag] { colourClicked(button, tag); });
        }
    }

    // The screen fonts, listed once.
    if (auto* fonts = findChild<QComboBox*>("FontName")) fonts->addItems(QFontDatabase::families());
    // The sizes are fixed text items, so the current text is what the font size handler sends to
    // textFormat.
    if (auto* sizes = findChild<QComboBox*>("FontSize"))
        for (const char* size : {"8", "9", "10", "12", "14", "18", "24", "32", "36", "40", "44", "52", "60", "72"})
            sizes->addItem(size);
    setRangeMode(false);
}
