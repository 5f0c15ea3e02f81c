// The builder's main window: its design, its texts from the language file,
// the graphic styles, the spoken messages and the questions and dialogs the
// set commands ask through it.
#include "builder/Tessel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "builder/setMarkup.h"
#include "builder/setTexts.h"
#include "builder/tesselIdentity.h"
#include "platform/DateNames.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/QtMediaDevice.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/Sound.h"
#include "shared/languageFile.h"
#include "sharedui/aboutWindow.h"
#include "sharedui/languageApply.h"
#include "sharedui/nodeTree.h"
#include "sharedui/progressWindow.h"
#include "sharedui/radioGroups.h"

namespace {

const QString settingsOrganisation = QString::fromLatin1(tesselSettingsOrganisation);
const QString settingsApplication = QString::fromLatin1(tesselSettingsApplication);

constexpr int maxGraphicStyles = 50;

template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The answer list scrolls an answer into sight only when the focus moves
// within it; an answer the focus comes to from outside (Tab from the type
// list, Shift+Tab from below) is brought into sight here, so that the author
// sees where the typing goes.
class BringsAnswerIntoSight : public QObject {
public:
    explicit BringsAnswerIntoSight(QScrollArea* list) : QObject(list), list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* answer = qobject_cast<QWidget*>(watched)) list->ensureWidgetVisible(answer, 0, 0);
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea* list;
};

QLabel* label(QWidget* parent, const QString& name, int left, int top, int width = 361) {
    auto* l = named(new QLabel(parent), name);
    l->setGeometry(left, top, width, 16);
    return l;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, int top) {
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setGeometry(8, top, 361, 60);
    // The question and its choices are filled in one after another, and
    // what they store holds no tab: Tab goes on to the next box.
    m->setTabChangesFocus(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    m->setFont(font);
    return m;
}

QPushButton* button(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* b = named(new QPushButton(parent), name);
    b->setGeometry(left, top, width, 25);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// RadioGroup

RadioGroup::RadioGroup(QWidget* parent, const QString& name, Qt::Orientation orientation) : QGroupBox(parent) {
    setObjectName(name);
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(6, 2, 4, 2);
    layout->setSpacing(2);
    for (size_t i = 0; i < items.size(); ++i) {
        // The design's captions until the language file gives its own.
        items[i] = new QRadioButton(QString::number(i + 1), this);
        layout->addWidget(items[i]);
        connect(items[i], &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen) Q_EMIT itemChosen();
        });
    }
    keepTabOnCheckedButton({items[0], items[1]});
}

int RadioGroup::itemIndex() const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    const int wanted = std::clamp(index, -1, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        // An exclusive button cannot be cleared by itself.
        items[i]->setAutoExclusive(false);
        items[i]->setChecked(static_cast<int>(i) == wanted);
        items[i]->setAutoExclusive(true);
    }
}

// ---------------------------------------------------------------------------
// Construction

TTessel::TTessel(QWidget* parent, platform::MediaDevice* mediaDevice) : QMainWindow(parent), device(mediaDevice) {
    setObjectName("Tessel");
    setWindowTitle("Morvane Tessel 1.0");
    initScrambler();
    uiTexts[0] = defaultQuestionMarkup();
    uiTexts[1] = defaultSetMarkup();
    sets.lastDir = platform::documentsFolder();
    sets.dateNames = platform::localDateNames;
    store = std::make_unique<platform::SettingsStore>(settingsOrganisation, settingsApplication);

    createMenus();
    // The splash at start-up, and Help > About afterwards: a window of its
    // own, whose labels take no language lines of the main window.
    AboutBox = new TAboutBox({"logoS.jpg", "Version"});
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(792, 531);
    setCentralWidget(client);

    TestTree = named(new NodeTree(client), "TestTree");
    TestTree->setGeometry(0, 0, 193, 531);
    TestTree->setIndentation(20);
    TestTree->setRootIsDecorated(false);
    TestTree->setFocusPolicy(Qt::ClickFocus);
    TestTree->dropHandler = [this](QTreeWidgetItem* source, QTreeWidgetItem* destination) {
        TestTreeDragNodeEvent(source, destination);
    };
    connect(TestTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { TestTreeChange(node); });
    connect(TestTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { setSetNodeImage(node, true); });
    connect(TestTree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { setSetNodeImage(node, false); });

    TestPages = named(new QStackedWidget(client), "TestPages");
    TestPages->setGeometry(193, 0, 599, 497);
    createDetailsPage();
    createQuestionPage();
    connectQuestionControls();

    CreateWebPagesButton = button(client, "CreateWebPagesButton", 543, 502, 138);
    BuildButton = button(client, "BuildButton", 688, 502, 97);
    connect(CreateWebPagesButton, &QPushButton::clicked, this, [this] { CreateWebPagesCall(); });
    connect(BuildButton, &QPushButton::clicked, this, [this] { BuildButtonClick(); });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    updateEnabledState();
}

TTessel::~TTessel() {
    // The controls go after the tables: nothing they signal on the way out
    // may reach the handlers.
    loading = true;
    TestTree->blockSignals(true);
    soundPlayer.reset();
    delete AboutBox;
}

void TTessel::createDetailsPage() {
    TestDetails = named(new QWidget, "TestDetails");
    TestPages->addWidget(TestDetails);
    TestNameLabel = label(TestDetails, "TestNameLabel", 16, 16);
    TestName = named(new QLineEdit(TestDetails), "TestName");
    TestName->setGeometry(16, 34, 361, 24);
    TestName->setMaxLength(200);
    ExaminerNameLabel = label(TestDetails, "ExaminerNameLabel", 16, 70);
    ExaminerName = named(new QLineEdit(TestDetails), "ExaminerName");
    ExaminerName->setGeometry(16, 88, 361, 24);
    ExaminerName->setMaxLength(200);

    TestOptions = named(new QGroupBox(TestDetails), "TestOptions");
    TestOptions->setGeometry(16, 128, 567, 310);
    const auto box = [this](const char* name, int top) {
        auto* b = named(new QCheckBox(TestOptions), name);
        b->setGeometry(16, top, 540, 20);
        connect(b, &QCheckBox::clicked, this, [this, b] { TestChange(b); });
        return b;
    };
    allowCheating = box("allowCheating", 26);
    allowPrinting = box("allowPrinting", 52);
    allowFinishedQuestionViewing = box("allowFinishedQuestionViewing", 78);
    Style = label(TestOptions, "Style", 16, 118, 300);
    GraphicStyle = named(new QComboBox(TestOptions), "GraphicStyle");
    GraphicStyle->setGeometry(16, 136, 208, 24);
    // Only the author's choice is a change: filling the list from the set is not.
    connect(GraphicStyle, &QComboBox::activated, this, [this] { GraphicStyleChange(); });
    StyleImage = named(new QLabel(TestOptions), "StyleImage");
    StyleImage->setGeometry(16, 172, 270, 100);
    StyleImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StyleImage->hide();

    for (QLineEdit* e : {TestName, ExaminerName})
        connect(e, &QLineEdit::textChanged, this, [this, e] { TestChange(e); });
    NewQuestionButton1 = button(TestDetails, "NewQuestionButton1", 8, 453, 113);
    connect(NewQuestionButton1, &QPushButton::clicked, this, [this] { NewQuestion(); });
}

void TTessel::createQuestionPage() {
    Questions = named(new QWidget, "Questions");
    TestPages->addWidget(Questions);
    TitleLabel = label(Questions, "TitleLabel", 8, 6);
    Title = memo(Questions, "Title", 23);
    static constexpr std::array<int, 4> labelTops{97, 185, 275, 366}, memoTops{114, 202, 292, 383};
    for (size_t k = 0; k < 4; ++k) {
        const QString digit = QString::number(k + 1);
        TextLabel[k] = label(Questions, "Text" + digit + "Label", 9, labelTops[k]);
        Text[k] = memo(Questions, "Text" + digit, memoTops[k]);
    }
    QuestionTypeLabel = label(Questions, "QuestionTypeLabel", 376, 4, 210);
    QuestionType = named(new QComboBox(Questions), "QuestionType");
    QuestionType->setGeometry(377, 22, 208, 24);
    QuestionType->setMaxVisibleItems(17);
    // The design's items; the language file gives its own words for them,
    // and the index keeps its meaning.
    QuestionType->addItems({"Multiple Choice, 2 Choices", "Multiple Choice, 3 Choices", "Multiple Choice, 4 Choices",
                            "True/False, 1 Button", "True/False, 2 Buttons", "True/False, 3 Buttons",
                            "True/False, 4 Buttons", "Text, 1 Field", "Text, 2 Fields", "Text, 3 Fields",
                            "Text, 4 Fields"});
    qDisabled = named(new QCheckBox(Questions), "qDisabled");
    qDisabled->setGeometry(377, 54, 97, 17);
    qDisabled->hide();

    OptionPages = named(new QStackedWidget(Questions), "OptionPages");
    // A little wider than the design's 209 pixels, so that the entry kinds'
    // words fit beside the answers in the fonts found here.
    OptionPages->setGeometry(377, 78, 218, 387);
    static constexpr std::array<int, 4> selectTops{52, 142, 230, 319}, groupTops{27, 116, 206, 297},
        scrollTops{30, 118, 208, 300}, typeTops{25, 113, 203, 295};

    SelectPage = named(new QWidget, "Select");
    OptionPages->addWidget(SelectPage);
    SelectRadioGroup = named(new QGroupBox(SelectPage), "SelectRadioGroup");
    SelectRadioGroup->setGeometry(18, 8, 169, 353);
    // The four buttons share the page as their parent, so that choosing
    // one clears the others; the frame only stands behind them.
    for (size_t k = 0; k < 4; ++k) {
        Select[k] = named(new QRadioButton(SelectPage), "Select" + QString::number(k));
        Select[k]->setGeometry(36, selectTops[k], 145, 17);
    }
    keepTabOnCheckedButton({Select[0], Select[1], Select[2], Select[3]});

    TFPage = named(new QWidget, "TF");
    OptionPages->addWidget(TFPage);
    for (size_t k = 0; k < 4; ++k) {
        tf[k] = new RadioGroup(TFPage, "tf" + QString::number(k + 1), Qt::Horizontal);
        tf[k]->setGeometry(18, groupTops[k], 169, 64);
    }

    FieldPage = named(new QWidget, "Field");
    OptionPages->addWidget(FieldPage);
    AnswerLabel = label(FieldPage, "AnswerLabel", 0, 7, 205);
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(11);
    // A row's five answers scroll in a box three answers high, a whole
    // answer at a time, so that no answer ever shows cut at the box's edge.
    constexpr int answerPitch = 24, answerHeight = 22, answersShown = 3;
    for (size_t k = 0; k < 4; ++k) {
        const QString digit = QString::number(k + 1);
        ScrollText[k] = named(new QScrollArea(FieldPage), "ScrollText" + digit);
        ScrollText[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollText[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The box only holds the answers: the focus goes to them, never to
        // the box, which would show no focus and take no typing.
        ScrollText[k]->setFocusPolicy(Qt::NoFocus);
        ScrollText[k]->setGeometry(0, scrollTops[k], 129,
                                   answersShown * answerPitch - (answerPitch - answerHeight) +
                                       2 * ScrollText[k]->frameWidth());
        auto* edits = new QWidget;
        edits->setFixedSize(113, static_cast<int>(answer[k].size() - 1) * answerPitch + answerHeight);
        auto* intoSight = new BringsAnswerIntoSight(ScrollText[k]);
        for (size_t i = 0; i < answer[k].size(); ++i) {
            answer[k][i] = named(new QLineEdit(edits), "a" + digit + QString::number(i));
            answer[k][i]->setGeometry(0, static_cast<int>(i) * answerPitch, 113, answerHeight);
            answer[k][i]->installEventFilter(intoSight);
        }
        ScrollText[k]->setWidget(edits);
        // Dragging the slider or bringing an answer into view may stop
        // anywhere: the box settles on the nearest whole answer.
        QScrollBar* bar = ScrollText[k]->verticalScrollBar();
        bar->setSingleStep(answerPitch);
        connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
            bar->setValue(std::min(bar->maximum(), (value + answerPitch / 2) / answerPitch * answerPitch));
        });
        tType[k] = new RadioGroup(FieldPage, "tType" + digit, Qt::Vertical);
        tType[k]->setGeometry(132, typeTops[k], 84, 64);
        tType[k]->setFont(small);
    }

    NewQuestionButton2 = button(Questions, "NewQuestionButton2", 8, 453, 113);
    PreviewQuestionButton = button(Questions, "PreviewQuestionButton", 124, 453, 129);
    DeleteQuestionButton = button(Questions, "DeleteQuestionButton", 256, 453, 113);
    connect(NewQuestionButton2, &QPushButton::clicked, this, [this] { NewQuestion(); });
    connect(DeleteQuestionButton, &QPushButton::clicked, this, [this] { DeleteQuestion(); });
    connect(PreviewQuestionButton, &QPushButton::clicked, this, [this] { PreviewQuestion(); });
}

void TTessel::connectQuestionControls() {
    for (QPlainTextEdit* m : {Title, Text[0], Text[1], Text[2], Text[3]})
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { questionChange(m); });
    for (QRadioButton* b : Select)
        connect(b, &QRadioButton::toggled, this, [this, b](bool chosen) {
            // Only the button that becomes chosen stores the answer.
            if (chosen) questionChange(b);
        });
    for (auto* group : {tf[0], tf[1], tf[2], tf[3], tType[0], tType[1], tType[2], tType[3]})
        connect(group, &RadioGroup::itemChosen, this, [this, group] { questionChange(group); });
    for (const auto& row : answer)
        for (QLineEdit* e : row) connect(e, &QLineEdit::textChanged, this, [this, e] { questionChange(e); });
    connect(QuestionType, &QComboBox::currentIndexChanged, this, [this] { questionChange(QuestionType); });
    connect(qDisabled, &QCheckBox::clicked, this, [this] { questionChange(qDisabled); });
}

// ---------------------------------------------------------------------------
// Graphic styles and stored options

void TTessel::loadGraphicStyles() {
    QDir folder(platform::fromStoredPath(platform::programFolder() + "TesselTemplates"));
    styleNames.clear();
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.size() <= 3 || !platform::storablePath(name)) continue;
        styleNames.push_back(platform::toCp1252(name));
        if (static_cast<int>(styleNames.size()) == maxGraphicStyles) break;
    }
    BusyFlag busy(loading);
    GraphicStyle->clear();
    for (const std::string& name : styleNames) GraphicStyle->addItem(platform::fromCp1252(name));
}

platform::SettingsStore& TTessel::settings() { return *store; }

// ---------------------------------------------------------------------------
// Spoken messages

mvSound& TTessel::sound() {
    if (!soundPlayer) {
        if (!device) {
            ownDevice = std::make_unique<platform::QtMediaDevice>();
            device = ownDevice.get();
        }
        // The error display stays off: a sound that fails is silence.
        soundPlayer = std::make_unique<mvSound>(*device);
    }
    return *soundPlayer;
}

void TTessel::audioMessage(const std::string& key) {
    lastAudioKey = key;
    if (AudioMessages->isChecked()) playAudioKey(key);
}

void TTessel::playAudioKey(const std::string& key) {
    ::playAudioKey(sound(), platform::programFolder() + "TLSounds/", key, tesselMinimumAudioKey);
}

void TTessel::PlayLastAudioMessageExecute() { playAudioKey(lastAudioKey); }

void TTessel::setAudioMessages(bool on) {
    AudioMessages->setChecked(on);
    store->writeBool("playMessages", on);
}

// ---------------------------------------------------------------------------
// What the set commands ask

std::string TTessel::text(int number) const {
    return number >= 0 && number < tesselTextCount ? uiTexts[static_cast<size_t>(number)] : std::string();
}

platform::Answer TTessel::showMessage(const std::string& audioKey, const std::function<platform::Answer()>& show) {
    endSplash();
    // The progress window stays on top: left there, it would cover the message.
    const ProgressAside aside(progressWindow);
    audioMessage(audioKey);
    return show();
}

void TTessel::tell(const std::string& audioKey, const std::string& message) {
    showMessage(audioKey, [this, &message] {
        platform::dialogs().message(this, platform::fromCp1252(message));
        return platform::Answer::yes;
    });
}

bool TTessel::askYesNo(const std::string& audioKey, const std::string& question) {
    return showMessage(audioKey, [this, &question] {
               return platform::dialogs().askYesNo(this, platform::fromCp1252(question));
           }) == platform::Answer::yes;
}

SetAnswer TTessel::askYesNoCancel(const std::string& audioKey, const std::string& question) {
    const platform::Answer answer = showMessage(audioKey, [this, &question] {
        return platform::dialogs().askYesNoCancel(this, platform::fromCp1252(question));
    });
    switch (answer) {
        case platform::Answer::yes: return SetAnswer::yes;
        case platform::Answer::no: return SetAnswer::no;
        case platform::Answer::cancel: break;
    }
    return SetAnswer::cancel;
}

bool TTessel::acceptStoredPath(const QString& path) {
    if (platform::storablePath(path)) return true;
    showMessage("s" + std::to_string(setTexts::nameNotStorable), [this, &path] {
        platform::dialogs().warning(this, platform::fromCp1252(text(setTexts::nameNotStorable)) + "\n" + path);
        return platform::Answer::yes;
    });
    return false;
}

std::vector<std::string> TTessel::chooseFilesToOpen(const std::string& folder) {
    const QStringList chosen = platform::dialogs().openFileNames(this, OpenDialog->title,
                                                                 platform::fromStoredPath(folder), OpenDialog->qtFilter());
    std::vector<std::string> files;
    for (const QString& file : chosen)
        if (acceptStoredPath(file)) files.push_back(platform::toStoredPath(file));
    return files;
}

std::string TTessel::chooseFileToSave(const std::string& folder, const std::string& proposedName) {
    const QString chosen = platform::dialogs().saveFileName(
        this, SaveDialog->title, platform::fromStoredPath(folder + proposedName), SaveDialog->qtFilter(), "mvs");
    if (chosen.isEmpty() || !acceptStoredPath(chosen)) return {};
    const std::string path = platform::toStoredPath(chosen);
    // The question about replacing a file is asked for the name the set is
    // written to, once its extension is settled.
    const std::string written = withExtension(path, ".mvs");
    if (fileExists(written) && !askYesNo("s" + std::to_string(setTexts::replaceFile),
                                         text(setTexts::replaceFile) + "\r\n" + written))
        return {};
    return path;
}
