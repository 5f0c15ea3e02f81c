#include "ChildWin.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <type_traits>

#include "Main.h"
#include "historyWin.h"
#include "inspect.h"
#include "languageApply.h"
#include "objectTables.h"
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/questionBlocks.h"
#include "objects/selectionQueue.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/elementTaker.h"
#include "shared/mediaPairs.h"
#include "shared/colours.h"
#include "sharedui/languageMenu.h"

namespace {

// The settings of a blank question.
const std::string defaultSettings =
    "<version>1</version><ResultsText>-empty45646-</ResultsText><windowSize>0</windowSize>"
    "<bgColour>clWhite</bgColour><gridColour>clGray</gridColour><numSelections>0</numSelections>"
    "<tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs>"
    "<crossFileRel>0</crossFileRel>"
    "<questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel><xSnap>30</xSnap>"
    "<ySnap>30</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches>";

// Texts of our own, for faults the window reports.
constexpr int textSaveFailed = 401;
constexpr int textFileRefused = 402;
constexpr int textReplaceFile = 403;
constexpr int textFileUnreadable = 407;

// Content shorter than this cannot hold a question or its settings.
constexpr size_t minimumBlockLength = 10;

// A question setting the window keeps itself: its History label and what
// must happen once it has changed.
enum class AfterEffect { none, apply, audio, applyAndBuildBackground };
struct QuestionSetting {
    const char* name;
    int label;
    AfterEffect after;
    bool ignoredWhileClosing;
    bool snapStep;  // refused below 10 pixels
};

constexpr QuestionSetting questionSettingsTable[] = {
    {"ResultsText", 16, AfterEffect::none, false, false},
    {"tickFileAbs", 17, AfterEffect::apply, false, false},
    {"ShowAllFeedbackMatches", 18, AfterEffect::none, false, false},
    {"crossFileAbs", 19, AfterEffect::apply, false, false},
    {"questionAudioAbs", 20, AfterEffect::audio, false, false},
    {"windowSize", 21, AfterEffect::applyAndBuildBackground, false, false},
    {"bgColour", 22, AfterEffect::apply, true, false},
    {"ySnap", 23, AfterEffect::apply, false, true},
    {"xSnap", 24, AfterEffect::apply, false, true},
    {"gridColour", 25, AfterEffect::apply, true, false},
    {"numSelections", 26, AfterEffect::none, false, false},
};

const QuestionSetting* findQuestionSetting(const std::string& name) {
    for (const auto& s : questionSettingsTable)
        if (name == s.name) return &s;
    return nullptr;
}

// The file name with its extension replaced by ".mvq".
std::string withQuestionExtension(const std::string& path) {
    const std::string name = fileNameOfPath(path);
    const size_t dot = name.rfind('.');
    const std::string folder = path.substr(0, path.size() - name.size());
    return folder + (dot == std::string::npos ? name : name.substr(0, dot)) + ".mvq";
}


// The dotted red rectangle drawn while the author drags out a selection.
class SelectionBand final : public QWidget {
public:
    explicit SelectionBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

const char* arrowName(int key) {
    switch (key) {
        case Qt::Key_Left: return "arrowLeft";
        case Qt::Key_Up: return "arrowUp";
        case Qt::Key_Right: return "arrowRight";
        case Qt::Key_Down: return "arrowDown";
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// History rows

int stepOfRow(const HistoryColumn& numbers, int row) {
    int n = 0;
    return parseInt32(numbers[static_cast<size_t>(row)], n) ? n : 0;
}

int addHistoryRow(HistoryColumn& numbers, HistoryColumn& labels, const std::string& label, int n) {
    for (int row = 0; row < historyRowCount; ++row)
        if (stepOfRow(numbers, row) >= n) {
            numbers[static_cast<size_t>(row)].clear();
            labels[static_cast<size_t>(row)].clear();
        }
    for (int row = 0; row < historyRowCount; ++row)
        if (numbers[static_cast<size_t>(row)].empty()) {
            numbers[static_cast<size_t>(row)] = std::to_string(n);
            labels[static_cast<size_t>(row)] = label;
            return row;
        }
    std::move(numbers.begin() + 1, numbers.end(), numbers.begin());
    std::move(labels.begin() + 1, labels.end(), labels.begin());
    numbers.back() = std::to_string(n);
    labels.back() = label;
    return historyRowCount - 1;
}

int rowOfStep(const HistoryColumn& numbers, int n) {
    const std::string wanted = std::to_string(n);
    for (int row = 0; row < historyRowCount; ++row)
        if (numbers[static_cast<size_t>(row)] == wanted) return row;
    return -1;
}

// ---------------------------------------------------------------------------
// Life of the window

TMDIChild::TMDIChild(QWidget* owner) : QWidget(owner) {
    setObjectName("MDIChild");
    SaveDialog = new FileDialogTexts(this, "SaveDialog", "Save Question As...", "Question files|*.mvq");
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font("Tahoma");
    font.setPointSize(8);
    setFont(font);
    // Keys reach the window before its objects, and the pointer is followed
    // over the bare page to clear hover outlines.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    createMenus();
    fileText.clear();
    questionAudio.clear();
    // The design size, which a grid drawn before any question sets one uses.
    setOuterSize(640, 434);
    initQuestion();
}

TMDIChild::~TMDIChild() {
    // A window destroyed without closing (the program ending) still frees
    // its objects, their controls at once.
    closing = 1;
    freeEveryObject();
    if (background) {
        background->destroyControls();
        delete background;
        background = nullptr;
    }
}

void TMDIChild::createMenus() {
    QuestionMenu = new QMenuBar(this);
    QuestionMenu->setObjectName("QuestionMenu");
    QuestionMenu->hide();  // the main window shows the active window's menus

    // An item of this window: named as the language file finds it, with its
    // shortcut working while the window has the focus, whichever menu bar
    // shows (each window has its own Ctrl+S).
    const auto item = [this](QMenu* menu, const char* name, const char* caption, const char* keys, auto command) {
        QAction* action = menu->addAction(caption, this, command);
        action->setObjectName(name);
        if (*keys) {
            action->setShortcut(QKeySequence(keys));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        return action;
    };
    // An item that is the main window's own action, shown here too.
    const auto shared = [](QMenu* menu, const char* name) {
        if (MainForm)
            if (auto* action = MainForm->findChild<QAction*>(name)) menu->addAction(action);
    };

    File1 = QuestionMenu->addMenu("&File");
    File1->setObjectName("File1");
    shared(File1, "FileNew1");
    NewTest1 = item(File1, "NewTest1", "New Question List", "", [] {
        if (MainForm) MainForm->questionList->NewFile();
    });
    shared(File1, "FileOpen1");
    Reopen1 = File1->addMenu("&Reopen");
    Reopen1->setObjectName("Reopen");
    File1->addSeparator();
    Close1 = item(File1, "Close1", "&Close", "", [this] {
        if (auto* frame = subWindow())
            frame->close();
        else
            close();
    });
    Save1 = item(File1, "Save1", "&Save", "Ctrl+S", [this] { SaveQuestion(); });
    SaveAs1 = item(File1, "SaveAs1", "Save &As", "", [this] { SaveAsQuestion(); });
    File1->addSeparator();
    PageSetup1 = item(File1, "PageSetup1", "Print Setup", "", [this] { PageSetupClick(); });
    Print1 = item(File1, "Print1", "Print", "", [this] { PrintClick(); });
    File1->addSeparator();
    shared(File1, "FileExit1");

    Edit1 = QuestionMenu->addMenu("&Edit");
    Edit1->setObjectName("Edit1");
    Undo = item(Edit1, "Undo", "Undo", "Ctrl+Z", [this] { undo(); });
    Redo = item(Edit1, "Redo", "Redo", "Ctrl+Shift+Z", [this] { redo(); });
    Edit1->addSeparator();
    Delete1 = item(Edit1, "Delete1", "Delete", "Del", [this] { DeleteObjects(); });
    Edit1->addSeparator();
    Cut = item(Edit1, "Cut", "Cut", "Ctrl+X", [this] { CutClick(); });
    Copy = item(Edit1, "Copy", "Copy", "Ctrl+C", [this] { CopyClick(); });
    Paste = item(Edit1, "Paste", "Paste", "Ctrl+V", [this] { PasteClick(); });
    Duplicate = item(Edit1, "Duplicate", "Duplicate", "Ctrl+D", [this] { DuplicateClick(); });
    SelectAll = item(Edit1, "SelectAll", "Select All", "Ctrl+A", [this] { SelectAllClick(); });
    for (QAction* a : {Undo, Redo, Cut, Copy, Paste, Duplicate}) a->setEnabled(false);

    Create1 = QuestionMenu->addMenu("&Create");
    Create1->setObjectName("Create1");
    NewTextArea1 = item(Create1, "TextArea1", "Text Area", "Ctrl+1", [this] { CreateNewTextArea(); });
    NewShape1 = item(Create1, "CreateShape1", "Shape", "Ctrl+2", [this] { CreateNewShape(); });
    NewPicture1 = item(Create1, "CreatePicture1", "Picture", "Ctrl+3", [this] { CreateNewPicture(); });
    NewTextField1 = item(Create1, "Field1", "Answer Field", "Ctrl+4", [this] { CreateNewTextField(); });
    NewButton1 = item(Create1, "CreateButton1", "Button", "Ctrl+5", [this] { CreateNewButton(); });
    shared(Create1, "VideoCreate");
    shared(Create1, "DragCreate");

    // While the question is tried, nothing may edit it: the Edit and Create
    // items go off together (shortcuts included) and come back as they were.
    editingCommands = new QActionGroup(this);
    editingCommands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* a : {Undo, Redo, Delete1, Cut, Copy, Paste, Duplicate, SelectAll, NewTextArea1, NewShape1,
                       NewPicture1, NewTextField1, NewButton1})
        editingCommands->addAction(a);

    Control1 = QuestionMenu->addMenu("&Control");
    Control1->setObjectName("Control1");
    Play1 = item(Control1, "Play1", "Play", "Ctrl+P", [this] { PlayClick(); });
    Pause1 = item(Control1, "Pause1", "Pause", "Ctrl+L", [this] { PauseClick(); });
    Mark1 = item(Control1, "Mark1", "Mark", "Ctrl+M", [this] { MarkAnswer(); });
    Cheat1 = item(Control1, "Cheat1", "Cheat", "Ctrl+T", [this] { Cheat1Click(); });
    Reset1 = item(Control1, "Reset1", "Reset", "Ctrl+R", [this] { ResetQuestion(); });
    for (QAction* a : {Pause1, Mark1, Cheat1, Reset1}) a->setEnabled(false);

    // The options are the main window's own, shown from here too.
    View1 = QuestionMenu->addMenu("&Options");
    View1->setObjectName("View1");
    History1 = item(View1, "History1", "History", "Ctrl+H", [] {
        if (MainForm) MainForm->showHistoryWindow();
    });
    View1->addSeparator();
    for (const char* name : {"ShowTestInspector", "ShowAdvancedOptions", "ShowRollovers", "ShowAllToolbars",
                             "AudioMessages", "AudioWarnings"})
        shared(View1, name);
    Language1 = View1->addMenu("&Language");
    Language1->setObjectName("LangChoices");

    Help1 = QuestionMenu->addMenu("&Help");
    Help1->setObjectName("Help1");
    if (MainForm) MainForm->fillHelpMenu(Help1);
    createPopupMenus();
}

QMdiSubWindow* TMDIChild::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::string TMDIChild::uiText(int n) const { return MainForm ? MainForm->uiText(n) : std::string(); }

void TMDIChild::showQuestionPage(const std::string& markup) {
    if (Inspector) Inspector->showQuestionPage(markup);
}

void TMDIChild::initQuestion() {
    if (MainForm) MainForm->applyLanguageToForm(this);
    playMode = 0;
    closing = 0;
    historyPosition = savedPosition = newestStep = 1;
    pickedText.clear();
    lastResults.clear();
    historyRowNumbers.fill("");
    historyLabels.fill("");
    historyRowNumbers[0] = "1";
    historyLabels[0] = uiText(5);
    settingsSnapshots.fill("");
    settingsSnapshotSteps.fill(-1);
    filePath.clear();
    xSnap = ySnap = 30;
    settingsMarkup = defaultSettings;
    enableSelectionCommands(false);
    if (!background) background = new mvBackground(*this, historyPosition);
    if (MainForm && MainForm->ShowGrid) drawGrid();
    if (!serviceObject) serviceObject = std::make_unique<mvObject>();
    serviceObject->host = this;
    loadTickCrossImages();
    buildReopenMenu();
    buildLanguageMenu();
    Undo->setEnabled(true);
    Redo->setEnabled(false);
    setWindowTitle(platform::fromCp1252(uiText(7)));
}

std::string TMDIChild::captionName() const {
    const std::string withoutExtension = filePath.size() > 4 ? filePath.substr(0, filePath.size() - 4) : std::string();
    return fileNameOfPath(withoutExtension);
}

void TMDIChild::setCaptionFromPath() {
    const std::string name = captionName();
    setWindowTitle(platform::fromCp1252(name.empty() ? uiText(7) : name));
}

void TMDIChild::warnAuthor(int textNumber, const std::string& detail) {
    if (MainForm) MainForm->warnAboutFile(textNumber, detail, this);
}

void TMDIChild::refuseFile(int textNumber) {
    const std::string path = filePath;
    filePath.clear();
    fileText.clear();
    settingsMarkup = defaultSettings;
    warnAuthor(textNumber, path);
    closeUnopened();
}

void TMDIChild::closeUnopened() {
    // The window was made for the file alone: nobody asked for a blank one.
    if (auto* frame = subWindow())
        frame->close();
    else
        close();
}

void TMDIChild::loadQuestion(const std::string& path, int asTemplate) {
    // Every object showing the same picture file shares one reading of it.
    const mvObject::SharedPictures pictures;
    filePath = path;
    DataFileStatus status = DataFileStatus::ok;
    fileText = readKindFile(path, &status);
    if (status != DataFileStatus::ok) {
        // A damaged or foreign file is refused rather than shown as a blank
        // question that a later Save would write over it.
        refuseFile(status == DataFileStatus::unreadable ? textFileUnreadable : textFileRefused);
        return;
    }
    if (getTagInt(fileText, "version", 0) > 1) {
        if (MainForm) MainForm->audioMessage("s6");
        platform::dialogs().message(this, platform::fromCp1252(uiText(6)));
        filePath.clear();
        closeUnopened();
        return;
    }
    fileText = getTag(fileText, "mvQuestion");
    if (fileText.size() < minimumBlockLength) {
        refuseFile(textFileRefused);
        return;
    }
    const std::string settings = getTag(fileText, "qSettings");
    if (settings.size() < minimumBlockLength) {
        refuseFile(textFileRefused);
        return;
    }
    settingsMarkup = settings;
    applySettings();
    // Objects are looked for outside the settings only: a block the settings
    // happen to hold stays a setting, or every save would add another object.
    buildObjectsFromMarkup(removeTag(fileText, "qSettings"));
    if (asTemplate == 1) {
        // A template opens as a new untitled question; the template itself
        // is never written (the program folder may be read-only).
        filePath.clear();
    } else {
        loadTickCrossImages();
        if (MainForm) MainForm->addRecentQuestion(filePath);
    }
    setCaptionFromPath();
}

void TMDIChild::buildObjectsFromMarkup(std::string markup) {
    if (!background) background = new mvBackground(*this, historyPosition);
    const std::string backgroundBlock = withoutStructureTags(getTag(markup, "mvBackground"));
    if (!backgroundBlock.empty()) {
        background->markup = backgroundBlock;
        background->buildControls(playMode);
    }
    markup = removeTag(markup, "mvBackground");
    // Each kind reads its blocks in turn, up to the size of its table; a
    // block too short to hold an object ends its kind.
    const auto readBlocks = [&markup](const char* tag, int limit, size_t minimum, const auto& build) {
        ElementTaker blocks(std::move(markup), tag);
        for (int i = 0; i < limit; ++i) {
            const std::string block = withoutStructureTags(blocks.take());
            if (block.size() < minimum) break;
            build(block);
        }
        markup = blocks.rest();
    };
    // Order of kinds: buttons, pictures, shapes, videos, texts, answer
    // fields, drag items, feedback boxes.
    readBlocks("mvButton", 60, 5, [this](const std::string& block) { CreateButton(block, false); });
    readBlocks("mvPicture", 60, 5, [this](const std::string& block) { CreatePicture(block, false); });
    readBlocks("mvShape", 60, 5, [this](const std::string& block) { CreateShape(block, false); });
    readBlocks("mvVideo", 5, 5, [this](const std::string& block) { CreateVideo(block, false); });
    readBlocks("mvText", 60, 5, [this](const std::string& block) { CreateTextArea(block, false); });
    readBlocks("mvField", 60, 5, [this](const std::string& block) { CreateTextField(block, false); });
    readBlocks("mvDrag", 60, 5, [this](const std::string& block) { CreateDrag(block, false); });
    readBlocks("mvFeedback", 20, 5, [this](const std::string& block) { CreateFeedback(block, false); });
    refreshFeedbackList();
    arrangeLayers();
}

void TMDIChild::setOuterSize(int width, int height) {
    // The window cannot be made smaller than its design minimum.
    const int outerW = std::max(width, 620);
    const int outerH = std::max(height, 440);
    setFixedSize(outerW - 6, outerH - 25);
    if (auto* frame = subWindow()) {
        frame->adjustSize();
        // A shown window that changes size is laid out and painted whole at
        // once, not only where it stood before.
        if (QLayout* layout = frame->layout()) layout->activate();
        update();
    }
}

int TMDIChild::outerWidth() const { return width() + 6; }

int TMDIChild::outerHeight() const { return height() + 25; }

void TMDIChild::applySettings() {
    const int windowSize = getTagInt(settingsMarkup, "windowSize", 1);
    if (windowSize == 1)
        setOuterSize(800, 554);
    else if (windowSize == 2)
        setOuterSize(1024, 722);
    else
        setOuterSize(640, 434);
    // A colour the class library would not know leaves the page white
    // instead of stopping the load half-way.
    std::uint32_t bgr = 0xFFFFFF;
    if (!colourFromText(getTag(settingsMarkup, "bgColour"), bgr)) bgr = 0xFFFFFF;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colourFromBgr(bgr));
    setPalette(pal);
    if (background) showQuestionPage(settingsMarkup + background->writeMarkup());
    loadTickCrossImages();
    xSnap = getTagInt(settingsMarkup, "xSnap", 0);
    ySnap = getTagInt(settingsMarkup, "ySnap", 0);
    // Drawn once the new size and steps are known, so it never shows the old ones.
    if (MainForm && MainForm->ShowGrid) drawGrid();
}

void TMDIChild::loadTickCrossImages() {
    if (!serviceObject) return;
    const auto load = [&](QPixmap& image, const char* absTag, const char* relTag, const char* standard) {
        if (getTagText(settingsMarkup, absTag) == noFile) {
            serviceObject->loadPictureFile(image, platform::programFolder() + standard);
            return;
        }
        // Looked up without writing back: only the sound's pair is kept up to date here.
        const std::string found =
            resolveMediaPath(getTagText(settingsMarkup, absTag), getTagText(settingsMarkup, relTag), filePath);
        if (!found.empty()) serviceObject->loadPictureFile(image, found);
    };
    load(tickImage, "tickFileAbs", "tickFileRel", "Buttons/tick.gif");
    load(crossImage, "crossFileAbs", "crossFileRel", "Buttons/cross.gif");
}

void TMDIChild::resolveQuestionAudio() {
    questionAudio = std::string(noFile);
    // Found beside the question after a move: remembered without an undo step.
    const std::string found = resolveMediaTags(settingsMarkup, "questionAudioAbs", "questionAudioRel", filePath);
    if (!found.empty() && isMediaFileValid(found)) questionAudio = found;
}

bool TMDIChild::SaveQuestion() {
    commitTypingInPlace();
    if (filePath.empty()) return SaveAsQuestion();
    setCaptionFromPath();
    const std::string folder = folderOfPath(filePath);
    settingsMarkup = refreshRelativeTags(settingsMarkup, mediaPairsOfKind(MediaBlockKind::questionSettings), folder);
    fileText = "<mvQuestion><qSettings>" + settingsMarkup + "</qSettings>";
    // Blocks by kind: background, answer fields, texts, pictures, shapes,
    // feedback boxes, videos, buttons, drag items.
    if (background) fileText += background->writeMarkup();
    eachOf([this](auto* object) { fileText += object->writeMarkup(); }, fieldSlots, textSlots, pictureSlots, shapeSlots,
           feedbackSlots, videoSlots, buttonSlots, dragSlots);
    fileText += " </mvQuestion>";
    if (!writeKindFile(filePath, fileText)) {
        // The old file is untouched and the question still counts as modified.
        warnAuthor(textSaveFailed, filePath);
        return false;
    }
    savedPosition = historyPosition;
    if (MainForm && filePath.rfind(platform::programFolder() + "Templates/", 0) != 0)
        MainForm->addRecentQuestion(filePath);
    return true;
}

bool TMDIChild::SaveAsQuestion() {
    commitTypingInPlace();
    const std::string startFolder = MainForm ? MainForm->lastQuestionDir : std::string();
    const QString chosen = platform::dialogs().saveFileName(this, SaveDialog->title, platform::fromStoredPath(startFolder),
                                                            SaveDialog->qtFilter(), "mvq");
    if (chosen.isEmpty() || (MainForm && !MainForm->acceptStoredPath(chosen))) return false;
    const std::string name = withQuestionExtension(platform::toStoredPath(chosen));
    if (MainForm) MainForm->lastQuestionDir = folderOfPath(name);
    // The question about replacing a file is asked for the name actually
    // written, after the extension has been settled.
    if (fileExists(name) && MainForm) MainForm->audioMessage("s" + std::to_string(textReplaceFile));
    if (fileExists(name) &&
        platform::dialogs().askYesNo(this, platform::fromCp1252(uiText(textReplaceFile)) + "\n" +
                                               platform::fromStoredPath(name)) != platform::Answer::yes)
        return false;
    const std::string previous = filePath;
    filePath = name;
    if (!SaveQuestion()) {
        filePath = previous;
        setCaptionFromPath();
        return false;
    }
    return true;
}

void TMDIChild::fActivate() {
    if (background) showQuestionPage(settingsMarkup + background->writeMarkup());
    if (History) History->showRows(*this);
    if (MainForm) MainForm->setPlayMode(playMode);
    if (Inspector) Inspector->showResults(lastResults);
}

void TMDIChild::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!background) return;
    QPainter painter(this);
    background->paint(painter);
}

bool TMDIChild::FormCloseSaveChanges() {
    // Typing that changed a text makes the question modified, so it is asked about.
    commitTypingInPlace();
    if (closeAgreed || !modified()) return closeAgreed = true;
    if (MainForm) MainForm->audioMessage("s3");
    std::string name = captionName();
    if (name.empty()) name = uiText(2);
    const QString text = platform::fromCp1252(uiText(3) + " " + name + uiText(4));
    switch (platform::dialogs().askYesNoCancel(this, text)) {
        case platform::Answer::cancel: return false;
        case platform::Answer::no: return closeAgreed = true;
        case platform::Answer::yes: return closeAgreed = SaveQuestion();  // a cancelled or failed save keeps the window
    }
    return false;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (closing == 0 && !FormCloseSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMDIChild::FormClose() {
    if (closing) return;
    if (MainForm && MainForm->ActiveMDIChild() == this) MainForm->disableQuestionControls();
    closing = 1;
    if (background) {
        background->destroyControls();
        delete background;
        background = nullptr;
    }
    destroyAllObjects();
    tickImage = QPixmap();
    crossImage = QPixmap();
    serviceObject.reset();
}

void TMDIChild::freeEveryObject() {
    // Nothing freed may stay behind in the answer queues.
    buttonSelectionQueue = {};
    dragPlacementQueue = {};
    freeAll(fieldSlots);
    freeAll(textSlots);
    freeAll(pictureSlots);
    freeAll(shapeSlots);
    freeAll(feedbackSlots);
    freeAll(videoSlots);
    freeAll(buttonSlots);
    freeAll(dragSlots);
}

void TMDIChild::destroyAllObjects() {
    // Kinds: answer fields, texts, pictures, shapes, feedback boxes, videos,
    // buttons, drag items; then the grid.
    freeEveryObject();
    clearGrid();
    // Only the window on show owns the History window's rows.
    if (History && (!MainForm || MainForm->ActiveMDIChild() == this || MainForm->ActiveMDIChild() == nullptr))
        History->clearRows();
}

// ---------------------------------------------------------------------------
// Undo history

void TMDIChild::syncHistoryPosition() {
    // Background, pictures, shapes, feedback boxes, videos, buttons, texts,
    // answer fields, drag items.
    if (background) background->currentStep = historyPosition;
    eachOf([this](auto* object) { object->currentStep = historyPosition; }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
}

void TMDIChild::retireObjects() {
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes. An object deleted more than 26 steps before the newest
    // is freed for good; every other drops what can no longer be redone, and
    // one whose creation was undone is freed too: the branch that made it is
    // gone, and it must never come back.
    const auto retire = [this](auto& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            auto* object = table[i];
            if (!object) continue;
            const bool deletedLongAgo = !object->alive && object->deletedAtStep != mvObject::neverDeleted &&
                                        object->deletedAtStep + 26 < newestStep;
            if (!deletedLongAgo) object->truncateRedo();
            if (deletedLongAgo || object->abandoned()) {
                // A freed answer must not stay queued: the queue would hand
                // a dangling object to the next choice.
                using Kind = std::remove_pointer_t<decltype(object)>;
                if constexpr (std::is_same_v<Kind, mvButton>) unqueueSelection(buttonSelectionQueue, object);
                if constexpr (std::is_same_v<Kind, mvDrag>) unqueueSelection(dragPlacementQueue, object);
                freeObject(table, i);
            }
        }
    };
    retire(pictureSlots);
    retire(shapeSlots);
    retire(videoSlots);
    retire(buttonSlots);
    retire(textSlots);
    retire(fieldSlots);
    retire(dragSlots);
    retire(feedbackSlots);
}

void TMDIChild::addHistoryStep(int step, const std::string& label) {
    // Every object a command changes records the same step: once the newest
    // row shows it, the others have nothing left to add.
    if (step == historyPosition && step == newestStep) {
        const int row = rowOfStep(historyRowNumbers, step);
        if (row >= 0 && historyLabels[static_cast<size_t>(row)] == label) return;
    }
    if (step > historyPosition && savedPosition >= step) {
        // The saved state lay on the branch this step gives up: no
        // reachable step matches the file any more.
        savedPosition = -1;
    }
    historyPosition = std::max(historyPosition, step);
    newestStep = historyPosition;
    retireObjects();
    if (background) background->truncateRedo();
    // The settings of steps given up can never be reached again.
    for (size_t i = 0; i < settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] >= historyPosition) {
            settingsSnapshots[i].clear();
            settingsSnapshotSteps[i] = -1;
        }
    Undo->setEnabled(true);
    Redo->setEnabled(false);
    addHistoryRow(historyRowNumbers, historyLabels, label, historyPosition);
    if (History && (!MainForm || MainForm->ActiveMDIChild() == this)) History->showRows(*this);
}

void TMDIChild::recordCommandStep(int label) {
    // Typing in place comes first, as a step of its own.
    commitTypingInPlace();
    // The objects learn the position the step is recorded over first, so
    // that what the step gives up is judged from there; then the new one.
    syncHistoryPosition();
    addHistoryStep(historyPosition + 1, uiText(label));
    syncHistoryPosition();
}

void TMDIChild::gotoHistoryStep(int n) {
    // A text being typed in place keeps its own undo; the question waits.
    if (n > newestStep || n < 1 || textEditState() == 2) return;
    syncHistoryPosition();
    // A target typed into the grid belongs to the step being left.
    eachObject(dragSlots, [](mvDrag* item) { item->commitTargetEdits(); });
    const int left = historyPosition;
    historyPosition = n;
    if (background) background->gotoStep(n);
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([n](auto* object) { object->gotoStep(n); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
    arrangeLayers();
    deselectAll();
    swapSettingsSnapshot(left);
    // From here on the objects stand at the step arrived at.
    syncHistoryPosition();
    Undo->setEnabled(historyPosition > 0);
    Redo->setEnabled(historyPosition < newestStep);
    if (History && (!MainForm || MainForm->ActiveMDIChild() == this)) History->HistoryPosition(historyPosition);
}

void TMDIChild::recordSettingsStep(const std::string& label) {
    const int p = historyPosition;
    addHistoryStep(p + 1, label);
    size_t slot = settingsSnapshots.size();
    for (size_t i = 0; i < settingsSnapshots.size() && slot == settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] == p) slot = i;
    if (slot == settingsSnapshots.size()) {
        int lowest = p;
        for (size_t i = 0; i < settingsSnapshots.size(); ++i)
            if (settingsSnapshotSteps[i] < lowest) {
                lowest = settingsSnapshotSteps[i];
                slot = i;
            }
    }
    if (slot == settingsSnapshots.size()) slot = settingsSnapshots.size() - 1;
    settingsSnapshots[slot] = settingsMarkup;
    settingsSnapshotSteps[slot] = p;
    syncHistoryPosition();
}

void TMDIChild::swapSettingsSnapshot(int stepLeft) {
    for (size_t i = 0; i < settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] == historyPosition) {
            std::swap(settingsMarkup, settingsSnapshots[i]);
            settingsSnapshotSteps[i] = stepLeft;
            applySettings();
            return;
        }
}

// While a text is being typed in place, its editor has the undo.
void TMDIChild::undo() {
    if (textEditState() != 2) gotoHistoryStep(historyPosition - 1);
}

void TMDIChild::redo() {
    if (textEditState() != 2) gotoHistoryStep(historyPosition + 1);
}

void TMDIChild::changeSetting(const std::string& name, const std::string& rawValue) {
    // Stored inert, so that no typed text can change the document's structure.
    applySetting(name, encodeMarkupValue(cleanText(rawValue)));
}

void TMDIChild::changeSettingPath(const std::string& name, const std::string& path) {
    applySetting(name, encodeMarkupValue(path));
}

void TMDIChild::applySetting(const std::string& name, const std::string& value) {
    syncHistoryPosition();
    if (const QuestionSetting* setting = findQuestionSetting(name)) {
        if (getTag(settingsMarkup, name) == value) return;
        if (setting->ignoredWhileClosing && closing == 1) return;
        bool refused = false;
        if (setting->snapStep) {
            int step = 0;
            if (!parseInt32(value, step)) step = 0;
            refused = step < 10;
        }
        if (!refused) {
            recordSettingsStep(uiText(setting->label));
            settingsMarkup = setTag(settingsMarkup, name, value);
        }
        switch (setting->after) {
            case AfterEffect::none: break;
            case AfterEffect::apply: applySettings(); break;
            case AfterEffect::audio:
                resolveQuestionAudio();
                showQuestionPage(settingsMarkup);
                break;
            case AfterEffect::applyAndBuildBackground:
                applySettings();
                if (background) background->buildControls(playMode);
                break;
        }
        return;
    }
    // Background, pictures, shapes, feedback boxes, videos, buttons, texts,
    // answer fields, drag items.
    const InspectorBatch batch(*this);
    if (background) background->changeSetting(name, value);
    eachOf([&](auto* object) { object->changeSetting(name, value); }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
    if (name == "TextLayer" || name == "ShapeLayer" || name == "PictureLayer" || name == "ButtonLayer")
        arrangeLayers();
}

bool TMDIChild::idInUse(const std::string& id) const {
    const auto hasId = [&id](const auto* object) { return getTag(object->markup, "id") == id; };
    return anyOf(hasId, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots,
                 feedbackSlots);
}

// ---------------------------------------------------------------------------
// Menus

void TMDIChild::buildReopenMenu() {
    if (MainForm) MainForm->fillReopenMenu(Reopen1);
}

void TMDIChild::buildLanguageMenu() {
    // The items run their command queued: choosing a language rebuilds this
    // very menu, which must not delete the item while it is still signalling.
    Language1->clear();
    if (!MainForm) return;
    Language1->menuAction()->setVisible(MainForm->languageNames.size() > 1);
    fillLanguageMenu(Language1, MainForm->languageNames, MainForm->currentLanguage, this, [](const std::string& name) {
        if (MainForm) MainForm->LanguageSelection(name);
    });
}

// ---------------------------------------------------------------------------
// Creating objects

void TMDIChild::CreateNewTextArea() { newObjectCommand(textSlots, 9); }

void TMDIChild::CreateNewShape() { newObjectCommand(shapeSlots, 11); }

void TMDIChild::CreateNewPicture() {
    if (!newObjectCommand(pictureSlots, 10)) return;
    // The new picture asks for its file at once; cancelled, it stays empty.
    // The inspector's picture dialog, with the language's title and filter.
    const std::string path = Inspector ? Inspector->askForMediaFile(this, false) : std::string();
    if (!path.empty()) changeSettingPath("picFilePathAbs", path);
}

void TMDIChild::CreateTextArea(const std::string& markup, bool selected) {
    buildFromMarkup(textSlots, markup, selected, 40);
}

void TMDIChild::CreatePicture(const std::string& markup, bool selected) {
    buildFromMarkup(pictureSlots, markup, selected, 40);
}

void TMDIChild::CreateShape(const std::string& markup, bool selected) {
    buildFromMarkup(shapeSlots, markup, selected, 40);
}

void TMDIChild::toggleTextStyle(char code, bool buttonDown) {
    syncHistoryPosition();
    eachObject(textSlots, [&](mvText* text) { text->applyStyleButton(code, buttonDown); });
}

void TMDIChild::setTextFormat(char code, const std::string& value) {
    // A font name or colour text is stored like any typed value.
    const std::string stored = encodeMarkupValue(cleanText(value));
    syncHistoryPosition();
    eachObject(textSlots, [&](mvText* text) { text->applyFontSetting(code, stored); });
}

// ---------------------------------------------------------------------------
// Keys

int TMDIChild::textEditState() const {
    for (const mvText* text : textSlots)
        if (text && text->editState() != 0) return text->editState();
    return 0;
}

bool TMDIChild::shapeKeyDown(int key, Qt::KeyboardModifiers shift) {
    const int editState = textEditState();
    if (editState == 2) return false;  // the key belongs to the text being edited
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        key = 0;
    }
    if (playMode == 1) return key == 0;
    if (const char* arrow = arrowName(key)) {
        arrowMoveBroadcast(arrow);
        return true;
    }
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    if (key == Qt::Key_Backspace) {
        DeleteObjects();
        return true;
    }
    if (editState == 1) {
        audioWarning("s27");
        platform::dialogs().message(this, platform::fromCp1252(uiText(27)));
        return true;
    }
    return key == 0;
}

void TMDIChild::shapeKeyUp(int key) {
    if (playMode == 1) return;
    // Each release stores the new position of every moved object as one step.
    if (const char* arrow = arrowName(key)) changeSetting(arrow, "");
}

void TMDIChild::arrowMoveBroadcast(const std::string& arrow) {
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([&](auto* object) { object->arrowMove(arrow); }, pictureSlots, shapeSlots, videoSlots, buttonSlots,
           textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::keyPressEvent(QKeyEvent* event) {
    if (shapeKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TMDIChild::keyReleaseEvent(QKeyEvent* event) {
    // A key held down repeats its press, not its release.
    if (event->isAutoRepeat()) return;
    shapeKeyUp(event->key());
    QWidget::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// The rubber band on the bare page

void TMDIChild::fMouseDown(Qt::MouseButton button, int x, int y) {
    if (playMode == 1 || button != Qt::LeftButton) return;
    deselectAll();
    enableSelectionCommands(false);
    if (!selectionBand) selectionBand = new SelectionBand(this);
    bandOriginX = x;
    bandOriginY = y;
    selectionBand->setGeometry(x, y, 1, 1);
    selectionBand->show();
    selectionBand->raise();
    inspectorShowPage('q');
}

void TMDIChild::fMouseMove(int x, int y) {
    // Dragged up or to the left the band has no size and shows nothing.
    if (selectionBand)
        selectionBand->resize(std::max(0, x - bandOriginX), std::max(0, y - bandOriginY));
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([](auto* object) { object->clearHover(); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::fMouseUp(int x, int y) {
    if (!selectionBand) return;
    delete selectionBand;
    selectionBand = nullptr;
    // A band dragged up or to the left never showed, so it selects nothing.
    if (x < bandOriginX || y < bandOriginY) return;
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([&](auto* object) { object->selectIfInRect(bandOriginX, bandOriginY, x, y); }, pictureSlots, shapeSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton && playMode == 0 && WinPop) {
        WinPop->popup(event->globalPosition().toPoint());
        return;
    }
    fMouseDown(event->button(), at.x(), at.y());
}

void TMDIChild::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    fMouseMove(at.x(), at.y());
}

void TMDIChild::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    fMouseUp(at.x(), at.y());
}

// ---------------------------------------------------------------------------
// Selection, dragging and deletion

void TMDIChild::deselectAll() {
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([](auto* object) { object->setSelected(false); }, pictureSlots, shapeSlots, videoSlots, buttonSlots,
           textSlots, fieldSlots, dragSlots, feedbackSlots);
    refreshFeedbackList();
}

void TMDIChild::enableSelectionCommands(bool flag) {
    for (QAction* a : {Cut, Copy, Duplicate}) a->setEnabled(flag);
    Paste->setEnabled(MainForm && MainForm->editorClipboard.size() > 20);
}

void TMDIChild::setXYoffsetPriorToDrag(int x, int y) {
    // Answer fields, texts, pictures, shapes, videos, buttons, drag items,
    // feedback boxes.
    eachOf([&](auto* object) { object->setXYoffsetPriorToDrag(x, y); }, fieldSlots, textSlots, pictureSlots,
           shapeSlots, videoSlots, buttonSlots, dragSlots, feedbackSlots);
}

void TMDIChild::mouseDrag(int x, int y) {
    // Pictures, shapes, feedback boxes, videos, buttons, texts, answer
    // fields, drag items.
    eachOf([&](auto* object) { object->mouseDrag(x, y, xSnap, ySnap); }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
}

void TMDIChild::commitDragBroadcast() {
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes: the History row keeps the label of the last to commit.
    eachOf([](auto* object) { object->commitBounds(); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
}

bool TMDIChild::anySelected() const {
    return anyOf([](const auto* object) { return object->selected && object->alive; }, pictureSlots, shapeSlots,
                 videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::DeleteObjects() {
    // While a text is typed in place, Delete belongs to its editor.
    if (textEditState() == 2 || !anySelected()) return;
    recordCommandStep(28);
    deleteSelectedObjects();
}

void TMDIChild::deleteSelectedObjects() {
    enableSelectionCommands(false);
    // Answer fields, texts, pictures, shapes, feedback boxes, videos,
    // buttons, drag items.
    eachOf([](auto* object) { object->deleteIfSelected(); }, fieldSlots, textSlots, pictureSlots, shapeSlots,
           feedbackSlots, videoSlots, buttonSlots, dragSlots);
    refreshFeedbackList();
    arrangeLayers();
}

void TMDIChild::arrangeLayers() {
    // What is built later lies on top: the background, then layers 9 down
    // to 0 (pictures, shapes, buttons, texts within a layer), then drag
    // items, answer fields and videos, then feedback boxes.
    const mvObject::SharedPictures pictures;
    std::unordered_map<const mvObject*, std::string> owners;
    eachOf([&owners](const mvObject* object) { owners.emplace(object, getTag(object->markup, "feedback")); },
           pictureSlots, shapeSlots, textSlots, videoSlots);
    const auto previousOwners = std::exchange(feedbackOwners, &owners);
    if (background) background->buildControls(static_cast<std::uint8_t>(playMode));
    const auto onPage = [&](auto* object, int layer) { object->buildOn(playMode, layer, "0", this); };
    for (int layer = 9; layer >= 0; --layer) {
        eachOf([&](auto* object) { onPage(object, layer); }, pictureSlots, shapeSlots);
        eachObject(buttonSlots, [&](mvButton* button) { button->buildControls(playMode, layer); });
        eachObject(textSlots, [&](mvText* text) { onPage(text, layer); });
    }
    eachObject(dragSlots, [&](mvDrag* item) { item->buildControls(playMode); });
    eachObject(fieldSlots, [&](mvField* field) { field->buildControls(playMode); });
    eachObject(videoSlots, [&](mvVideo* video) { video->buildOn(playMode, "0", this); });
    // While the question is tried a box shows only once it is marked.
    eachObject(feedbackSlots, [&](mvFeedback* box) {
        if (playMode == 1)
            box->destroyControls();
        else
            box->buildControls(playMode);
    });
    feedbackOwners = previousOwners;
}

// ---------------------------------------------------------------------------
// Feedback boxes and their contents

void TMDIChild::placeFeedbackContents(const std::string& id, QWidget* panel) {
    // An object known to lie elsewhere is passed by; any other decides itself.
    const auto mayLieIn = [&](const mvObject* object) {
        if (!feedbackOwners) return true;
        const auto owner = feedbackOwners->find(object);
        return owner == feedbackOwners->end() || owner->second == id;
    };
    // Layers 9 down to 0: pictures, shapes, texts; then videos.
    for (int layer = 9; layer >= 0; --layer)
        eachOf([&](auto* object) {
            if (mayLieIn(object)) object->buildOn(playMode, layer, id, panel);
        }, pictureSlots, shapeSlots, textSlots);
    eachObject(videoSlots, [&](mvVideo* video) {
        if (mayLieIn(video)) video->buildOn(playMode, id, panel);
    });
}

void TMDIChild::releaseFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->destroyControls();
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

void TMDIChild::deleteFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->deleteObject();
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

void TMDIChild::deselectFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->setSelected(false);
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

// ---------------------------------------------------------------------------
// What objects ask of their window

bool TMDIChild::snapToGrid() const { return MainForm && MainForm->SnapToGrid != 0; }

bool TMDIChild::showRollovers() const { return MainForm && MainForm->showEditRollovers != 0; }

void TMDIChild::audioWarning(const std::string& key) {
    if (MainForm) MainForm->audioWarning(key);
}

void TMDIChild::playSoundFile(const std::string& path) {
    if (MainForm) MainForm->playSoundFile(path);
}

void TMDIChild::inspectorShowPage(char letter) {
    flushPageLoads();
    if (Inspector) Inspector->showPage(letter);
}

void TMDIChild::inspectorLoadPage(char letter, const std::string& markup) {
    if (inspectorBatchDepth > 0) {
        // Only the last object to ask shows on its page.
        std::erase_if(pendingPageLoads, [letter](const auto& load) { return load.first == letter; });
        pendingPageLoads.emplace_back(letter, markup);
        return;
    }
    if (Inspector) Inspector->loadPage(letter, markup);
}

void TMDIChild::inspectorClearPage(char letter) {
    flushPageLoads();
    if (Inspector) Inspector->clearPage(letter);
}

void TMDIChild::flushPageLoads() {
    const auto loads = std::exchange(pendingPageLoads, {});
    if (Inspector)
        for (const auto& [letter, markup] : loads) Inspector->loadPage(letter, markup);
}

TMDIChild::InspectorBatch::InspectorBatch(TMDIChild& window) : window(window) { ++window.inspectorBatchDepth; }

TMDIChild::InspectorBatch::~InspectorBatch() {
    if (--window.inspectorBatchDepth == 0) window.flushPageLoads();
}

void TMDIChild::inspectorShowValue(const std::string& editName, int value) {
    if (Inspector) Inspector->showValue(editName, value);
}
