// TInspector: the window, its pages built from tables, the page loaders and
// clearers, and what the author's edits commit.
#include "editor/inspect.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/advancedOptions.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/fileNameLabel.h"
#include "editor/inspectorLayout.h"
#include "editor/languageApply.h"
#include "editor/textLimit.h"
#include "objects/Mvtext.h"
#include "objects/buttonRules.h"
#include "platform/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/colours.h"

TInspector* Inspector = nullptr;

// ---------------------------------------------------------------------------
// Rules

namespace inspector {

KeyFilter keyFilterOf(Kind kind) {
    switch (kind) {
    case Kind::number: return KeyFilter::integer;
    case Kind::mark: return KeyFilter::real;
    case Kind::name: return KeyFilter::free;
    default: return KeyFilter::none;
    }
}

bool keyAccepted(KeyFilter filter, char typed, const std::string& text) {
    static const std::string digits = "-0123456789";
    // The characters cleanText keeps, less the backslash and the underscore.
    static const std::string nameChars =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ !\xA3$%&*()-+=][}{;:'@#~|/?.,><";
    switch (filter) {
    case KeyFilter::integer: return digits.find(typed) != std::string::npos;
    case KeyFilter::real:
        return digits.find(typed) != std::string::npos || (typed == '.' && text.find('.') == std::string::npos);
    case KeyFilter::free: return typed != '\0' && nameChars.find(typed) != std::string::npos;
    case KeyFilter::none: return true;
    }
    return false;
}

std::string shownText(Kind kind, const std::string& stored) {
    const std::string text = decodeMarkupValue(stored);
    if ((kind == Kind::answer || kind == Kind::memo) && text == emptyPlaceholder) return {};
    return text;
}

std::string fileLabel(const std::string& stored) {
    if (stored.empty() || stored == noFile) return {};
    return fileNameOfPath(decodeMarkupValue(stored));
}

std::string colourOrDefault(const std::string& stored, const std::string& defaultName) {
    return stored.size() < 4 ? defaultName : stored;
}

std::string emptyExitValue(const std::string& text) {
    const std::string trimmed = trimText(text);
    return trimmed.empty() ? std::string(emptyPlaceholder) : trimmed;
}

int alignmentButton(const std::string& stored) {
    if (stored == "0") return 0;
    if (stored == "1") return 1;
    return 2;
}

}  // namespace inspector

using inspector::Kind;

namespace {

ColourPicker& colourPicker() {
    static ColourPicker picker;
    return picker;
}

QString q(const std::string& text) { return platform::fromCp1252(text); }
std::string s(const QString& text) { return platform::toCp1252(text); }

QColor colourOf(const std::string& text) {
    std::uint32_t bgr = 0;
    if (!colourFromText(text, bgr)) return {};
    return platform::colourFromBgr(bgr);
}

std::uint32_t bgrOf(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Editing controls share one colour.
constexpr QRgb editColour = qRgb(0xDE, 0xEF, 0xEC);

void paint(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The page whose letter it is, or -1.
int pageOfLetter(char letter) {
    switch (letter) {
    case 'q': return TInspector::questionPage;
    case 't': return TInspector::textPage;
    case 's': return TInspector::shapePage;
    case 'p': return TInspector::picturePage;
    case 'f': return TInspector::fieldPage;
    case 'b': return TInspector::buttonPage;
    case 'v': return TInspector::videoPage;
    case 'd': return TInspector::dragPage;
    case 'y': return TInspector::feedbackPage;
    default: return -1;
    }
}

// The slot of keptMarkup: question, picture, shape, drag, text, field, button, video, feedback.
int keptSlot(char letter) {
    static const std::string order = "qpsdtfbvy";
    const size_t at = order.find(letter);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

const char* const pictureFilter =
    "All Image Formats|*.jpg;*.jpeg;*.bmp;*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    "Gif Images (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp";
const char* const soundFilter =
    "All Sound Formats|*.mp3;*.mp2;*.wav;*.aif|MPeg 3 Audio File (*.mp3)|*.mp3|MPeg 2 Audio File (*.mp2)|*.mp2|"
    "Wave Audio Files (*.wav)|*.wav|Audio Interchange Format (*.aif)|*.aif";

// A box on `owner` that scrolls what it holds up and down, never sideways;
// returns the widget it holds.
QWidget* scrollBox(QWidget* owner, const char* name, const char* contentsName) {
    auto* box = new QScrollArea(owner);
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contents = new QWidget;
    contents->setObjectName(contentsName);
    box->setWidget(contents);
    return contents;
}

}  // namespace

QColor pickColour(QWidget* parent, const QColor& current) {
    if (colourPicker()) return colourPicker()(parent, current);
    return QColorDialog::getColor(current, parent);
}

void setColourPicker(ColourPicker picker) { colourPicker() = std::move(picker); }

// ---------------------------------------------------------------------------
// Page tables

struct TInspector::Control {
    std::string name;
    Kind kind;
    std::string tag;     // the markup tag it edits (its name unless said)
    char letter;         // the loader that fills it
    int defaultIndex = 0;
    std::string defaultColour;
    char fileKind = 'p';  // file controls: p picture, s sound, v video
    QWidget* widget = nullptr;
};

namespace {

QStringList placeholders(int count, int first = 1) {
    QStringList items;
    for (int i = 0; i < count; ++i) items << QString::number(first + i);
    return items;
}

}  // namespace

TInspector::TInspector(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                                         Qt::WindowTitleHint) {
    Inspector = this;
    setObjectName("Inspector");
    OpenPDialog = new FileDialogTexts(this, "OpenPDialog", "Import Picture...", pictureFilter);
    OpenSoundDialog = new FileDialogTexts(this, "OpenSoundDialog", "Import Sound...", soundFilter);
    // The video filter is made from the language's texts when they are applied.
    OpenVideoDialog = new FileDialogTexts(this, "OpenVideoDialog", "Import Video...", QString());
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE1, 0xDF, 0xD3));
    setPalette(palette);
    resize(196, 534);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ExpandButton = new QPushButton(this);
    ExpandButton->setObjectName("ExpandButton");
    ExpandButton->setFlat(true);
    ExpandButton->setFixedHeight(25);
    ExpandButton->hide();
    connect(ExpandButton, &QPushButton::clicked, this, &TInspector::Grow1Click);
    layout->addWidget(ExpandButton);
    // The window starts grown; its popup menu shrinks it to the button.
    Popup = new QMenu(this);
    Popup->setObjectName("Popup");
    Shrink1 = Popup->addAction(QString(), this, &TInspector::Shrink1Click);
    Shrink1->setObjectName("Shrink1");
    Grow1 = Popup->addAction(QString(), this, &TInspector::Grow1Click);
    Grow1->setObjectName("Grow1");
    Grow1->setEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(mapToGlobal(at)); });
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->setTabPosition(QTabWidget::East);
    layout->addWidget(Pages);

    buildPages();
    positionInspector();
    clearQuestionPage();
    for (char letter : std::string("psyftvbd")) clearPage(letter);
}

TInspector::~TInspector() {
    if (Inspector == this) Inspector = nullptr;
}

void TInspector::buildPages() {
    static const char* const names[pageCount] = {"QuestionTab", "TextTab",  "ShapeTab", "PictureTab",
                                                 "FieldTab",    "ButtonTab", "VideoTab", "DragTab",
                                                 "AlignTab",    "FeedbackTab", "ResultsTab"};
    // The tab captions come from the language file, like every caption here.
    for (int p = 0; p < pageCount; ++p) {
        auto* page = new QWidget;
        page->setObjectName(names[p]);
        pages[static_cast<size_t>(p)] = page;
        Pages->addTab(page, QString());
    }

    char letter = 'q';
    const auto add = [&](const std::string& name, Kind kind, const std::string& tag = {}) -> Control& {
        Control control{name, kind, tag.empty() ? name : tag, letter, 0, {}, 'p', nullptr};
        controls.push_back(control);
        return controls.back();
    };
    // Lists that name choices hold placeholders until the language file
    // gives their words; number lists keep their numbers.
    std::vector<std::pair<size_t, QStringList>> listItems;
    const auto list = [&](const std::string& name, const QStringList& items, int defaultIndex,
                          const std::string& tag = {}) {
        Control& c = add(name, Kind::list, tag);
        c.defaultIndex = defaultIndex;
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
    add("FontName", Kind::list, "mvFontName").defaultIndex = -2;  // chosen by text
    add("FontSize", Kind::list, "mvFontSize").defaultIndex = -2;
    colour("TextColour", "clBlack", "mvFontColour");

    letter = 's';
    add("ShapeTransparent", Kind::check);
    list("ShapeShape", placeholders(3), 0);
    list("ShapeStyle", placeholders(7), 0);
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
    list("FieldEditRestriction", placeholders(3), 0, "editRestriction");
    for (const char* n : {"FieldMarkIfCorrect", "FieldMarkIfIncorrect", "FieldMarkIfNotSelected"}) add(n, Kind::mark);
    add("FieldResultsText", Kind::memo);
    for (int i = 1; i <= 20; ++i) add("FieldAnswer" + std::to_string(i), Kind::answer);
    add("FieldLockPosition", Kind::check);

    letter = 'b';
    add("ButtonName", Kind::name);
    numbers({"buttonLeft", "buttonTop"});
    list("buttonType", placeholders(2), 0);
    list("ButtonLayer", layers, 6);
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
            edit->setMaxLength(c.kind == Kind::number ? (c.name == "numSelections" ? 3 : 4)
                                                      : c.kind == Kind::mark ? 9 : 100);
            edit->setReadOnly(c.kind != Kind::answer);
            edit->installEventFilter(this);
            widget = edit;
            break;
        }
        case Kind::memo: {
            auto* memo = new QPlainTextEdit(this);
            memo->setFixedHeight(44);
            memo->setTabChangesFocus(true);
            limitTextLength(memo, 400);
            memo->installEventFilter(this);
            widget = memo;
            break;
        }
        case Kind::list: {
            auto* box = new QComboBox(this);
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
                button->setObjectName(QString::fromStdString(c.tag) + ending);
                row->addWidget(button);
                const std::string tag = c.tag;
                const char fileKind = c.fileKind;
                if (ending[0] == 'A')
                    connect(button, &QToolButton::clicked, this, [this, tag, fileKind] {
                        if (fileKind == 'v')
                            loadVideoClick();
                        else
                            addFile(tag, fileKind == 's');
                    });
                else
                    connect(button, &QToolButton::clicked, this, [this, tag] {
                        if (windowCheck()) commitProperty(tag, std::string(noFile));
                    });
            }
            c.widget = label;
            continue;
        }
        }
        widget->setObjectName(name);
        if (c.kind != Kind::check && c.kind != Kind::list) paint(widget, QColor(editColour));
        c.widget = widget;
        widget->setProperty("control", static_cast<int>(i));
    }

    // The text page's alignment buttons: one group, one always down.
    auto* alignGroup = new QButtonGroup(this);
    {
        const char* alignNames[3] = {"LeftAlign", "CenterAlign", "RightAlign"};
        const char codes[3] = {'l', 'c', 'r'};
        for (int a = 0; a < 3; ++a) {
            auto* button = new QToolButton(this);
            button->setObjectName(alignNames[a]);
            button->setCheckable(true);
            alignGroup->addButton(button, a);
            connect(button, &QToolButton::clicked, this, [this, code = codes[a]] { textStyleClick(code, true); });
        }
        alignGroup->setExclusive(true);
    }

    // Field page: the range radios, the caption of the answers and the
    // scroll box that holds them.
    {
        auto* frame = new QFrame(this);
        frame->setObjectName("FieldUserRange");
        for (const char* n : {"FieldRangeTrue", "FieldRangeFalse"}) {
            auto* radio = new QRadioButton(frame);
            radio->setObjectName(n);
            const bool on = n == std::string("FieldRangeTrue");
            connect(radio, &QRadioButton::toggled, this, [this, on](bool checked) {
                if (checked) rangeClick(on);
            });
        }
        auto* label = new QLabel(this);
        label->setObjectName("FieldAnswerLabel");
        label->setWordWrap(true);
        scrollBox(this, "FieldScrollBox", "FieldAnswers");
    }

    // Button page: the custom images button and the two parts of the page
    // that the button type chooses between.
    {
        auto* custom = new QToolButton(this);
        custom->setObjectName("ButtonCustomImages");
        connect(custom, &QToolButton::clicked, this, &TInspector::ButtonCustomImagesClick);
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
            connect(button, &QToolButton::clicked, this, [this, a] { alignCall(a + 1); });
        }
        for (const char* n : {"ShowGrid", "SnapToGrid"}) {
            auto* box = new QCheckBox(this);
            box->setObjectName(n);
        }
        auto* showGrid = findChild<QCheckBox*>("ShowGrid");
        auto* snapToGrid = findChild<QCheckBox*>("SnapToGrid");
        if (MainForm) {
            showGrid->setChecked(MainForm->ShowGrid != 0);
            snapToGrid->setChecked(MainForm->SnapToGrid != 0);
        }
        connect(showGrid, &QCheckBox::clicked, this, &TInspector::showGridClick);
        connect(snapToGrid, &QCheckBox::clicked, this, &TInspector::snapToGridClick);
    }

    // Feedback page: the list of boxes, the new-box button and the criteria
    // radios in their scroll box.
    {
        buildFeedbackList();

        QWidget* group = scrollBox(this, "FeedbackScrollBox", "FeedbackRadioGroup");
        const char* criteria[6] = {"FeedbackMaxScore",     "FeedbackMinScore",   "FeedbackScoreEquals",
                                   "FeedbackScoreBetween", "FeedbackLastResort", "FeedbackAlways"};
        for (int c = 0; c < 6; ++c) {
            auto* radio = new QRadioButton(group);
            radio->setObjectName(criteria[c]);
            connect(radio, &QRadioButton::clicked, this, [this, c] { feedbackCriteriaClick(c); });
        }
    }

    // Results page.
    Results = new QPlainTextEdit(this);
    Results->setObjectName("Results");
    Results->setReadOnly(true);

    for (QWidget* page : pages) arrangeInspectorPage(this, page);

    // Wiring of the tables' controls: only the author's own gestures commit.
    for (const Control& c : controls) {
        const std::string tag = c.tag;
        if (auto* box = qobject_cast<QComboBox*>(c.widget)) {
            if (c.name == "ShapePenWidth")
                connect(box, &QComboBox::activated, this, &TInspector::shapePenWidthChange);
            else if (c.name == "buttonType")
                connect(box, &QComboBox::activated, this, &TInspector::buttonTypeChange);
            else if (c.name == "FieldEditRestriction")
                connect(box, &QComboBox::activated, this, &TInspector::fieldRestrictionChange);
            else if (c.name == "FontName" || c.name == "FontSize")
                connect(box, &QComboBox::activated, this, [this, box, code = c.name == "FontName" ? 'f' : 's'] {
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
            const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(c.name[0])));
            connect(toggle, &QToolButton::clicked, this, [this, code](bool down) { textStyleClick(code, down); });
        } else if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            connect(button, &QPushButton::clicked, this, [this, button, tag] { colourClicked(button, tag); });
        }
    }

    // The screen fonts, listed once.
    if (auto* fonts = findChild<QComboBox*>("FontName")) fonts->addItems(QFontDatabase::families());
    if (auto* sizes = findChild<QComboBox*>("FontSize"))
        for (const char* size : {"8", "9", "10", "12", "14", "18", "24", "32", "36", "40", "44", "52", "60", "72"})
            sizes->addItem(size);
    setRangeMode(false);
}

// ---------------------------------------------------------------------------
// Loading and clearing

namespace {

// Counts one page change for as long as it lives.
class PageChange {
public:
    explicit PageChange(int& depth) : depth(depth) { ++depth; }
    ~PageChange() { --depth; }
    PageChange(const PageChange&) = delete;
    PageChange& operator=(const PageChange&) = delete;

private:
    int& depth;
};

template <class W>
void setSilently(W* widget, auto set) {
    const QSignalBlocker blocker(widget);
    set(widget);
}

// Marks a size in the size list that is not one of its own: it is there
// only for the text shown.
constexpr int shownOnlyRole = Qt::UserRole + 1;

void dropShownOnlySizes(QComboBox* sizes) {
    setSilently(sizes, [](QComboBox* b) {
        for (int i = b->count() - 1; i >= 0; --i)
            if (b->itemData(i, shownOnlyRole).toBool()) b->removeItem(i);
    });
}

// The font boxes show the font a text is drawn with. A stored name that
// names a screen font shows as stored; any other (a font this computer
// lacks, or none) shows the font the screen puts in its place. A size the
// list does not hold joins it, in its place among the others, while the text
// is shown. Only the author's own choice is stored.
void showDrawnFont(QComboBox* names, QComboBox* sizes, const std::string& markup, const QFont& base) {
    const QFontInfo drawn(textAreaFont(markup, base));
    if (names->currentIndex() < 0) {
        const int found = names->findText(drawn.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        setSilently(names, [found](QComboBox* b) { b->setCurrentIndex(found); });
    }
    dropShownOnlySizes(sizes);
    int index = sizes->findText(q(decodeMarkupValue(getTag(markup, "mvFontSize"))),
                                Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        const int points = drawn.pointSize();
        index = sizes->findText(QString::number(points), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0 && points > 0) {
            index = 0;
            while (index < sizes->count() && sizes->itemText(index).toInt() < points) ++index;
            setSilently(sizes, [&](QComboBox* b) {
                b->insertItem(index, QString::number(points));
                b->setItemData(index, true, shownOnlyRole);
            });
        }
    }
    setSilently(sizes, [index](QComboBox* b) { b->setCurrentIndex(index); });
}

void setColourBox(QPushButton* box, const std::string& text) {
    box->setProperty("colourText", q(text));
    const QColor colour = colourOf(text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Button, colour.isValid() ? colour : QColor(editColour));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setText(colour.isValid() ? QString() : q(text));
}

}  // namespace

void TInspector::loadControl(const Control& c, const std::string& markup) {
    const std::string v = getTag(markup, c.tag);
    QWidget* w = c.widget;
    switch (c.kind) {
    case Kind::number:
    case Kind::mark:
    case Kind::name:
    case Kind::answer:
        setSilently(static_cast<QLineEdit*>(w), [&](QLineEdit* e) { e->setText(q(inspector::shownText(c.kind, v))); });
        break;
    case Kind::memo:
        setSilently(static_cast<QPlainTextEdit*>(w),
                    [&](QPlainTextEdit* e) { e->setPlainText(q(inspector::shownText(c.kind, v))); });
        break;
    case Kind::list: {
        auto* box = static_cast<QComboBox*>(w);
        if (c.defaultIndex == -3) break;  // the button style is detected later
        int index = -1;
        if (c.defaultIndex == -2) {
            // Chosen by text: the first item exactly equal to the value.
            const QString value = q(decodeMarkupValue(v));
            for (int i = 0; i < box->count() && index < 0; ++i)
                if (box->itemText(i) == value) index = i;
        } else {
            index = getTagInt(markup, c.tag, c.defaultIndex);
            if (index < 0 || index >= box->count()) index = -1;
        }
        setSilently(box, [&](QComboBox* b) { b->setCurrentIndex(index); });
        break;
    }
    case Kind::check:
        setSilently(static_cast<QAbstractButton*>(w), [&](QAbstractButton* b) { b->setChecked(v == "1"); });
        break;
    case Kind::colour:
        setColourBox(static_cast<QPushButton*>(w), inspector::colourOrDefault(v, c.defaultColour));
        break;
    case Kind::file:
        static_cast<FileNameLabel*>(w)->setFileName(q(inspector::fileLabel(v)));
        break;
    }
}

void TInspector::emptyControl(const Control& c) {
    QWidget* w = c.widget;
    switch (c.kind) {
    case Kind::number:
    case Kind::mark:
    case Kind::name:
    case Kind::answer: setSilently(static_cast<QLineEdit*>(w), [](QLineEdit* e) { e->clear(); }); break;
    case Kind::memo: setSilently(static_cast<QPlainTextEdit*>(w), [](QPlainTextEdit* e) { e->clear(); }); break;
    case Kind::list: setSilently(static_cast<QComboBox*>(w), [](QComboBox* b) { b->setCurrentIndex(-1); }); break;
    case Kind::colour: setColourBox(static_cast<QPushButton*>(w), ""); break;
    case Kind::file: static_cast<FileNameLabel*>(w)->setFileName({}); break;
    case Kind::check: break;  // check boxes keep their last state on a cleared page
    }
}

void TInspector::setPageLoaded(Page p, bool loaded) {
    QWidget* page = pages[p];
    page->setEnabled(loaded);
    QPalette palette = page->palette();
    // A control disabled on a loaded page (the feedback page's cleared
    // box) still shows grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, loaded ? QColor(Qt::black) : QColor(Qt::gray));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(Qt::gray));
    page->setPalette(palette);
}

void TInspector::keepMarkup(char letter, const std::string& markup) {
    const int slot = keptSlot(letter);
    if (slot >= 0) keptMarkup[static_cast<size_t>(slot)] = markup;
}

std::string TInspector::keptMarkupOf(char letter) const {
    const int slot = keptSlot(letter);
    return slot >= 0 ? keptMarkup[static_cast<size_t>(slot)] : std::string();
}

void TInspector::loadPage(char letter, const std::string& markup) {
    const PageChange change(pageChanges);
    if (letter == 'q') {
        showQuestionPage(markup);
        return;
    }
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    pageEmptied[static_cast<size_t>(p)] = false;
    loading = true;
    keepMarkup(letter, markup);
    setPageLoaded(static_cast<Page>(p), true);
    for (const char* ending : {"Add", "Min"})
        for (const Control& c : controls)
            if (c.letter == letter && c.kind == Kind::file)
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(true);
    // The clearer disabled the box's own controls; the list of boxes
    // stayed usable.
    if (letter == 'y') enableFeedbackBoxControls(true);
    for (const Control& c : controls)
        if (c.letter == letter) loadControl(c, markup);

    switch (letter) {
    case 't': {
        const int button = inspector::alignmentButton(getTag(markup, "mvAlignment"));
        const char* names[3] = {"LeftAlign", "CenterAlign", "RightAlign"};
        if (auto* b = named<QToolButton>(names[button])) setSilently(b, [](QToolButton* t) { t->setChecked(true); });
        // The text is drawn in the font of the window it lies on, where it
        // names none of its own.
        showDrawnFont(named<QComboBox>("FontName"), named<QComboBox>("FontSize"), markup,
                      shownWindow ? shownWindow->font() : QApplication::font());
        break;
    }
    case 's': {
        auto* penStyle = named<QComboBox>("ShapePenStyle");
        const bool single = getTagInt(markup, "ShapePenWidth", 0) == 1;
        if (!single) setSilently(penStyle, [](QComboBox* b) { b->setCurrentIndex(-1); });
        penStyle->setEnabled(single);
        break;
    }
    case 'f': updateRangeOptions(); break;
    case 'b': {
        const int type = getTagInt(markup, "buttonType", 0);
        if (type == 0 || type == 1) ButtonOptions->setCurrentIndex(type);
        showStyleOfButton(markup);
        break;
    }
    case 'v': {
        auto* autoStart = named<QCheckBox>("videoAutoStart");
        const QSignalBlocker blocker(autoStart);
        if (getTag(markup, "videoShowControls") == "1") {
            autoStart->setTristate(false);
            autoStart->setEnabled(true);
        } else {
            autoStart->setTristate(true);
            autoStart->setCheckState(Qt::PartiallyChecked);
            autoStart->setEnabled(false);
        }
        break;
    }
    case 'd': fillTargetGrid(markup); break;
    case 'y': {
        const int criteria = getTagInt(markup, "FeedbackCriteria", 0);
        const char* names[6] = {"FeedbackMaxScore",     "FeedbackMinScore",   "FeedbackScoreEquals",
                                "FeedbackScoreBetween", "FeedbackLastResort", "FeedbackAlways"};
        if (criteria >= 0 && criteria <= 5)
            if (auto* r = named<QRadioButton>(names[criteria])) setSilently(r, [](QRadioButton* b) { b->setChecked(true); });
        break;
    }
    default: break;
    }
    loading = false;
}

void TInspector::showStyleOfButton(const std::string& markup) {
    auto* box = named<QComboBox>("buttonStyle");
    const int type = getTagInt(markup, "buttonType", 0);
    std::vector<std::string> keys;
    if (type == 0) keys = {"s1", "s2", "s3"};
    if (type == 1) keys = {"tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7"};
    int index = 0;
    if (!keys.empty()) {
        // Stored paths use "/" or "\": compare with "/" throughout.
        const auto slashes = [](std::string text) {
            std::replace(text.begin(), text.end(), '\\', '/');
            return text;
        };
        const std::string buttonsFolder = slashes(platform::programFolder() + "Buttons/");
        std::string style = getTag(markup, "buttonStyle");
        if (style == "0" || style == "1") style.clear();
        bool standard = true;
        for (const std::string& key : keys) {
            std::string p = slashes(decodeMarkupValue(getTag(markup, key)));
            p = p.size() >= 4 ? p.substr(0, p.size() - 4) : std::string();
            if (fileNameOfPath(p) != key || p.find(buttonsFolder) == std::string::npos ||
                p.find("Buttons/" + style) == std::string::npos) {
                standard = false;
                break;
            }
        }
        if (!standard) index = 0;
        else if (style.empty()) index = 1;
        else {
            index = box->findText(q(style), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index < 0) index = box->currentIndex();
        }
    }
    setSilently(box, [&](QComboBox* b) { b->setCurrentIndex(index); });
}

void TInspector::showQuestionPage(const std::string& markup) {
    const PageChange change(pageChanges);
    loading = true;
    keepMarkup('q', markup);
    setPageLoaded(questionPage, true);
    for (const Control& c : controls)
        if (c.letter == 'q') {
            if (c.kind == Kind::file)
                for (const char* ending : {"Add", "Min"})
                    if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(true);
            c.widget->setEnabled(true);
            loadControl(c, markup);
        }
    loading = false;
    TMDIChild* active = MainForm ? MainForm->ActiveMDIChild() : nullptr;
    if (active != shownWindow) {
        shownWindow = active;
        for (char letter : std::string("tpsyvbdf")) clearPage(letter);
        if (active) active->deselectAll();
    }
}

void TInspector::showPage(char letter) {
    const PageChange change(pageChanges);
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    Pages->setCurrentIndex(p);
    pageEmptied[static_cast<size_t>(p)] = false;
    setPageLoaded(static_cast<Page>(p), true);
    const auto enable = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (auto* w = named<QWidget>(n)) w->setEnabled(true);
    };
    switch (letter) {
    case 'd':
        enable({"dragFilePathAbsAdd", "dragOverFilePathAbsAdd", "dragDownFilePathAbsAdd", "dragFilePathAbsMin",
                "dragOverFilePathAbsMin", "dragDownFilePathAbsMin", "DragWidth", "DragHeight", "DragName"});
        break;
    case 'p':
        enable({"picFilePathAbsAdd", "picOverFilePathAbsAdd", "picDownFilePathAbsAdd", "picAudioAbsAdd",
                "picFilePathAbsMin", "picOverFilePathAbsMin", "picDownFilePathAbsMin", "picAudioAbsMin"});
        break;
    case 'q':
        enable({"bgImageFile", "TickGraphic", "CrossGraphic", "bgFilePathAbsMin", "tickFileAbsMin", "crossFileAbsMin",
                "bgColour"});
        break;
    case 'v': enable({"videoAutoStart", "videoShowControls", "videoFilePathAbsMin"}); break;
    default: break;
    }
}

void TInspector::clearQuestionPage() {
    const PageChange change(pageChanges);
    for (const Control& c : controls)
        if (c.letter == 'q' && pages[questionPage]->isAncestorOf(c.widget)) emptyControl(c);
    for (const Control& c : controls)
        if (c.letter == 'q' && c.kind == Kind::file)
            for (const char* ending : {"Add", "Min"})
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(false);
    named<QWidget>("bgColour")->setEnabled(false);
    setPageLoaded(questionPage, false);
}

void TInspector::clearPage(char letter) {
    if (letter == 'q') {
        clearQuestionPage();
        return;
    }
    clearObjectPage(letter);
}

void TInspector::clearObjectPage(char letter) {
    const PageChange change(pageChanges);
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    if (letter != 't' && Pages->currentIndex() > questionPage) Pages->setCurrentIndex(questionPage);
    // Every deselected object clears its page: a page already empty is left
    // as it is, which keeps selecting among hundreds of objects quick.
    if (pageEmptied[static_cast<size_t>(p)] && letter != 'y') return;
    for (const Control& c : controls)
        if (c.letter == letter) emptyControl(c);
    for (const Control& c : controls)
        if (c.letter == letter && c.kind == Kind::file)
            for (const char* ending : {"Add", "Min"})
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(false);
    switch (letter) {
    case 't': dropShownOnlySizes(named<QComboBox>("FontSize")); break;
    case 'y':
        // The list of boxes and the new-box button stay usable.
        for (const Control& c : controls)
            if (auto* check = qobject_cast<QCheckBox*>(c.widget); check && c.letter == 'y')
                setSilently(check, [](QCheckBox* b) { b->setChecked(false); });
        enableFeedbackBoxControls(false);
        setPageLoaded(feedbackPage, true);
        return;
    case 'v':
        for (const char* n : {"videoAutoStart", "videoShowControls"}) {
            auto* box = named<QCheckBox>(n);
            setSilently(box, [](QCheckBox* b) {
                b->setTristate(false);
                b->setChecked(false);
            });
            box->setEnabled(false);
        }
        break;
    case 'd': {
        const QSignalBlocker blocker(DragTargetGrid);
        DragTargetGrid->clearContents();
        break;
    }
    case 'f':
        for (const char* n : {"FieldRangeTrue", "FieldRangeFalse"}) named<QWidget>(n)->setEnabled(false);
        setRangeMode(false);
        break;
    default: break;
    }
    setPageLoaded(static_cast<Page>(p), false);
    pageEmptied[static_cast<size_t>(p)] = true;
}

void TInspector::enableFeedbackBoxControls(bool on) {
    for (const Control& c : controls)
        if (c.letter == 'y') {
            c.widget->setEnabled(on);
            if (auto* caption = named<QLabel>(QString::fromStdString(c.name) + "Label")) caption->setEnabled(on);
        }
    for (QRadioButton* r : named<QWidget>("FeedbackRadioGroup")->findChildren<QRadioButton*>()) r->setEnabled(on);
}

void TInspector::showValue(const std::string& editName, int value) {
    if (auto* edit = named<QLineEdit>(QString::fromStdString(editName)))
        setSilently(edit, [&](QLineEdit* e) { e->setText(QString::number(value)); });
}

// ---------------------------------------------------------------------------
// Window

void TInspector::positionInspector() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    move(desktop.width() - 200, desktop.top() + 20);
}

void TInspector::applyLanguageTexts() {
    if (!MainForm) return;
    OpenVideoDialog->filter = q(MainForm->uiText(46)) + "|*.avi;*.mpg;*.mpeg;*.mov;*.swf|" + q(MainForm->uiText(47)) +
                                  "|*.avi|" + q(MainForm->uiText(48)) + "|*.mpg;*.mpeg|" + q(MainForm->uiText(49)) +
                                  "|*.mov|" + q(MainForm->uiText(50)) + "|*.swf";
    const auto text = [](int n) { return q(MainForm->uiText(n)); };
    DragTargetGrid->setColumnWidth(0, 100);
    DragTargetGrid->setColumnWidth(1, 40);
    DragTargetGrid->setHorizontalHeaderLabels({text(40), text(41)});
    FeedbackList->setHorizontalHeaderLabels({text(42), text(43)});
    auto* styles = named<QComboBox>("buttonStyle");
    const QSignalBlocker blocker(styles);
    styles->clear();
    styles->addItem(text(44));
    styles->addItem(text(45));
    // The button reads a chosen index against the same folders.
    for (const std::string& folder : buttonStyleFolders(platform::programFolder() + "Buttons/")) styles->addItem(q(folder));
    // Captions the language gives by number.
    named<QLabel>("ButtonSound1Label")->setText(text(51));
    const bool advancedShown = MainForm && MainForm->advancedOptions;
    named<QLabel>("PictureNormalLabel")->setText(text(advanced::pictureFileCaption(advancedShown)));
    setRangeMode(named<QRadioButton>("FieldRangeTrue")->isChecked());
    // The language's list items leave the first one chosen; a cleared list
    // shows none.
    for (const Control& c : controls)
        if (auto* box = qobject_cast<QComboBox*>(c.widget); box && !box->isEnabled())
            setSilently(box, [](QComboBox* b) { b->setCurrentIndex(-1); });
}

void TInspector::setPlayMode(bool trying) {
    const PageChange change(pageChanges);
    for (int p = 0; p < pageCount; ++p) Pages->setTabVisible(p, trying ? p == resultsPage : p != resultsPage);
    Pages->setCurrentIndex(trying ? resultsPage : questionPage);
}

void TInspector::showResults(const std::string& results) {
    Results->setPlainText(platform::fromCp1252(results).replace("\r\n", "\n"));
}

void TInspector::Shrink1Click() {
    Pages->hide();
    ExpandButton->show();
    resize(width(), 47);
    Grow1->setEnabled(true);
    Shrink1->setEnabled(false);
}

void TInspector::Grow1Click() {
    ExpandButton->hide();
    Pages->show();
    resize(width(), 534);
    Grow1->setEnabled(false);
    Shrink1->setEnabled(true);
}

void TInspector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
    QWidget::changeEvent(event);
}

void TInspector::FormDeactivate() {
    QWidget* focused = focusWidget();
    if (!focused) return;
    const QVariant index = focused->property("control");
    if (!index.isValid()) return;
    const Control& c = controls[static_cast<size_t>(index.toInt())];
    std::string v;
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) v = s(edit->text());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) v = s(memo->toPlainText());
    else return;
    if (c.kind == Kind::name || c.kind == Kind::answer || c.kind == Kind::memo) v = inspector::emptyExitValue(v);
    commitProperty(c.tag, v);
    enteredText = v;
}

// ---------------------------------------------------------------------------
// Commits

bool TInspector::windowCheck() const { return MainForm && MainForm->ActiveMDIChild() && shownWindow; }

InspectorCommands* TInspector::activeCommands() const {
    if (!windowCheck()) return nullptr;
    return windowCommands ? windowCommands() : MainForm->ActiveMDIChild();
}

void TInspector::commitProperty(const std::string& tag, const std::string& value) {
    if (value.empty() || !windowCheck()) return;
    shownWindow->changeSetting(tag, value);
}

bool TInspector::eventFilter(QObject* watched, QEvent* event) {
    if (passingKey) return false;
    const QVariant index = watched->property("control");
    if (!index.isValid()) return QWidget::eventFilter(watched, event);
    const Control& c = controls[static_cast<size_t>(index.toInt())];
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: return boxKey(widget, c, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) enteredText = s(edit->text());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) enteredText = s(memo->toPlainText());
        break;
    case QEvent::FocusOut: {
        // Losing the window or opening a popup is not leaving the box; the
        // window's deactivation commits what is pending.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && pageChanges == 0)
            boxLeft(widget, c);
        break;
    }
    default: break;
    }
    return false;
}

bool TInspector::boxKey(QWidget* box, const Control& c, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (c.kind == Kind::answer || c.kind == Kind::memo) {
        if (!enter) return false;
        // No line break is typed: the text is cleaned and the focus moves on,
        // which commits it as the box is left.
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(q(cleanText(s(edit->text()))));
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) memo->setPlainText(q(cleanText(s(memo->toPlainText()))));
        QWidget* next = box->nextInFocusChain();
        while (next != box && !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)))
            next = next->nextInFocusChain();
        if (next != box) next->setFocus(Qt::TabFocusReason);
        return true;
    }
    auto* edit = static_cast<QLineEdit*>(box);
    const auto passUnlocked = [&] {
        passingKey = true;
        edit->setReadOnly(false);
        QCoreApplication::sendEvent(edit, key);
        edit->setReadOnly(true);
        passingKey = false;
        return true;
    };
    if (enter) {
        commitProperty(c.tag, s(edit->text()));
        return true;
    }
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) return passUnlocked();
    const QString typed = key->text();
    if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const std::string byte = s(typed);
        if (byte.size() == 1 && platform::storable(typed) &&
            inspector::keyAccepted(inspector::keyFilterOf(c.kind), byte[0], s(edit->text())))
            return passUnlocked();
        return true;
    }
    // Moving, selecting and copying work on a read-only box; pasting and
    // cutting do not.
    return false;
}

void TInspector::boxLeft(QWidget* box, const Control& c) {
    std::string text;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) text = s(edit->text());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) text = s(memo->toPlainText());
    if (c.kind == Kind::number || c.kind == Kind::mark) {
        if (text != enteredText) commitProperty(c.tag, text);
    } else {
        commitProperty(c.tag, inspector::emptyExitValue(text));
    }
    enteredText = text;
}

void TInspector::checkClicked(QCheckBox* box, const std::string& tag) {
    if (!windowCheck() || box->checkState() == Qt::PartiallyChecked) return;
    commitProperty(tag, box->isChecked() ? "1" : "0");
}

void TInspector::listChosen(const std::string& tag, int index) {
    if (!windowCheck() || index < 0) return;
    commitProperty(tag, std::to_string(index));
}

void TInspector::colourClicked(QPushButton* box, const std::string& tag) {
    if (!windowCheck()) return;
    const QColor chosen = pickColour(this, colourOf(s(box->property("colourText").toString())));
    if (!chosen.isValid()) return;
    const std::string text = colourToText(bgrOf(chosen));
    setColourBox(box, text);
    if (tag == "mvFontColour") textFormat('c', text);
    else commitProperty(tag, text);
}

void TInspector::addFile(const std::string& tag, bool sound) {
    if (!windowCheck()) return;
    const std::string path = askForMediaFile(this, sound);
    if (!path.empty()) shownWindow->changeSettingPath(tag, path);
}

std::string TInspector::askForMediaFile(QWidget* over, bool sound) {
    if (!MainForm) return {};
    std::string& folder = sound ? MainForm->lastSoundDir : MainForm->lastPictureDir;
    const FileDialogTexts& dialog = *(sound ? OpenSoundDialog : OpenPDialog);
    const QString chosen =
        platform::dialogs().openFileName(over, dialog.title, platform::fromStoredPath(folder), dialog.qtFilter());
    if (chosen.isEmpty() || !MainForm->acceptStoredPath(chosen)) return {};
    const std::string path = platform::toStoredPath(chosen);
    folder = folderOfPath(path);
    return path;
}

void TInspector::loadVideoClick() {
    if (!MainForm) return;
    const QString chosen = platform::dialogs().openFileName(
        this, OpenVideoDialog->title, platform::fromStoredPath(MainForm->lastVideoDir), OpenVideoDialog->qtFilter());
    if (chosen.isEmpty() || !MainForm->acceptStoredPath(chosen)) return;
    const std::string path = platform::toStoredPath(chosen);
    MainForm->lastVideoDir = folderOfPath(path);
    if (windowCheck()) shownWindow->changeSettingPath("videoFilePathAbs", path);
}

void TInspector::textStyleClick(char code, bool down) {
    if (!windowCheck()) return;
    shownWindow->toggleTextStyle(code, down);
    showPage('t');
}

void TInspector::textFormat(char code, const std::string& value) {
    if (!windowCheck() || value.empty()) return;
    shownWindow->setTextFormat(code, value);
    showPage('t');
}

void TInspector::alignCall(int code) {
    if (!windowCheck()) return;
    MainForm->ActiveMDIChild()->alignSelected(code);
}

void TInspector::shapePenWidthChange(int index) {
    if (!windowCheck()) return;
    commitProperty("ShapePenWidth", std::to_string(index));
    auto* penStyle = named<QComboBox>("ShapePenStyle");
    const QSignalBlocker blocker(penStyle);
    if (index != 1) {
        penStyle->setCurrentIndex(-1);
        penStyle->setEnabled(false);
    } else {
        const int style = getTagInt(keptMarkupOf('s'), "ShapePenStyle", 0);
        penStyle->setCurrentIndex(style < penStyle->count() ? style : -1);
        penStyle->setEnabled(true);
    }
}

void TInspector::buttonTypeChange(int index) {
    if (!windowCheck()) return;
    commitProperty("buttonType", std::to_string(index));
    const bool trueFalse = index == 1;
    ButtonOptions->setCurrentIndex(trueFalse ? 1 : 0);
    if (!trueFalse)
        if (auto* label = named<QLabel>("ButtonSound1Label")) label->setText(q(MainForm->uiText(51)));
}

void TInspector::fieldRestrictionChange(int index) {
    if (!MainForm || !MainForm->ActiveMDIChild() || !shownWindow) return;
    shownWindow->changeSetting("editRestriction", std::to_string(index));
    updateRangeOptions();
}

void TInspector::updateRangeOptions() {
    auto* on = named<QRadioButton>("FieldRangeTrue");
    auto* off = named<QRadioButton>("FieldRangeFalse");
    auto* restriction = named<QComboBox>("FieldEditRestriction");
    // A radio that becomes checked runs its click rule, as the author's
    // click would; one already checked runs nothing.
    if (restriction->currentIndex() <= 0) {
        off->setChecked(true);
        on->setEnabled(false);
        off->setEnabled(false);
        return;
    }
    on->setEnabled(true);
    off->setEnabled(true);
    const bool range = getTagInt(keptMarkupOf('f'), "useRange", 0) == 1;
    (range ? on : off)->setChecked(true);
    setRangeMode(range);
}

void TInspector::rangeClick(bool on) {
    keepMarkup('f', setTag(keptMarkupOf('f'), "useRange", on ? "1" : "0"));
    if (MainForm && MainForm->ActiveMDIChild() && shownWindow) shownWindow->changeSetting("useRange", on ? "1" : "0");
    setRangeMode(on);
}

void TInspector::setRangeMode(bool on) {
    const auto text = [](int n) { return MainForm ? q(MainForm->uiText(n)) : QString(); };
    if (auto* label = named<QLabel>("FieldAnswerLabel")) label->setText(text(on ? 53 : 56));
    for (int i = 1; i <= 20; ++i) {
        auto* answer = named<QLineEdit>("FieldAnswer" + QString::number(i));
        const bool bound = i <= 2;
        answer->setEnabled(!on || bound);
        paint(answer, on ? (bound ? QColor(Qt::yellow) : QColor(0xC0, 0xC0, 0xC0)) : QColor(editColour));
        if (bound) answer->setToolTip(on ? text(i == 1 ? 54 : 55) : text(57));
    }
}

void TInspector::videoShowControlsClick() {
    if (!windowCheck()) return;
    auto* controlsBox = named<QCheckBox>("videoShowControls");
    auto* autoStart = named<QCheckBox>("videoAutoStart");
    const QSignalBlocker blocker(autoStart);
    if (controlsBox->isChecked()) {
        commitProperty("videoShowControls", "1");
        autoStart->setTristate(false);
        autoStart->setEnabled(true);
        autoStart->setChecked(getTag(keptMarkupOf('v'), "videoAutoStart") == "1");
    } else {
        commitProperty("videoShowControls", "0");
        autoStart->setTristate(true);
        autoStart->setCheckState(Qt::PartiallyChecked);
        autoStart->setEnabled(false);
    }
}

void TInspector::feedbackCriteriaClick(int criteria) {
    if (!windowCheck()) return;
    commitProperty("FeedbackCriteria", std::to_string(criteria));
}

void TInspector::showGridClick() {
    if (!windowCheck()) return;
    const bool on = named<QCheckBox>("ShowGrid")->isChecked();
    MainForm->ShowGrid = on ? 1 : 0;
    for (int i = MainForm->MDIChildCount() - 1; i >= 0; --i) {
        TMDIChild* window = MainForm->MDIChildren(i);
        if (on)
            window->drawGrid();
        else
            window->clearGrid();
    }
    MainForm->settings().writeBool("ShowGrid", on);
}

void TInspector::snapToGridClick() {
    if (!MainForm) return;
    const bool on = named<QCheckBox>("SnapToGrid")->isChecked();
    MainForm->SnapToGrid = on ? 1 : 0;
    MainForm->settings().writeBool("SnapToGrid", on);
}
