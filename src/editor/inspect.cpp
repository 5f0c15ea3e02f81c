// TInspector: the window and its life, the rules of its boxes, and what
// the author's edits in any box commit. The pages' tables, their loading and
// clearing, and each page's own commands live in the inspector*Page files.
#include "editor/inspect.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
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
#include "editor/propertyWindowShell.h"
#include "editor/fileNameLabel.h"
#include "editor/inspectorLayout.h"
#include "editor/languageApply.h"
#include "editor/textLimit.h"
#include "objects/Mvtext.h"
#include "objects/buttonRules.h"
#include "platform/Colours.h"
#include "platform/CommandScope.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/colours.h"
#include "editor/inspectorShared.h"
#include "sharedui/windowPlace.h"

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

using namespace inspectorParts;

namespace {

ColourPicker& colourPicker() {
    static ColourPicker picker;
    return picker;
}

const char* const pictureFilter =
    "All Image Formats|*.jpg;*.jpeg;*.bmp;*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    "Gif Images (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp";
const char* const soundFilter =
    "All Sound Formats|*.mp3;*.mp2;*.wav;*.aif|MPeg 3 Audio File (*.mp3)|*.mp3|MPeg 2 Audio File (*.mp2)|*.mp2|"
    "Wave Audio Files (*.wav)|*.wav|Audio Interchange Format (*.aif)|*.aif";
// Names of the video dialog's filters for web video and for any file.
constexpr int textWebVideo = 52;
constexpr int textAllFiles = 59;

}  // namespace

QColor pickColour(QWidget* parent, const QColor& current) {
    // The colour goes to the question that was active when it was asked for.
    const platform::CommandScope waiting;
    if (colourPicker()) return colourPicker()(parent, current);
    return platform::chooseColour(parent, current);
}

void setColourPicker(ColourPicker picker) { colourPicker() = std::move(picker); }

// A tool window of its owner: above the main window and its question
// windows, but not above the program's boxes or other programs' windows.
TInspector::TInspector(QWidget* owner, PropertyWindowShell* shell)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shell(shell) {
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

TInspector::~TInspector() = default;

// ---------------------------------------------------------------------------
// Window

void TInspector::positionInspector() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    placeWindow(this, {desktop.width() - 200, desktop.top() + 20});
}

void TInspector::applyLanguageTexts() {
    if (!shell) return;
    // Besides the editor's own kinds, the kinds a browser plays in a web test
    // (authors are told to convert their videos to those), and every file.
    OpenVideoDialog->filter = q(shell->uiText(46)) + "|*.avi;*.mpg;*.mpeg;*.mov;*.swf;*.mp4;*.webm;*.ogv;*.ogg|" +
                              q(shell->uiText(47)) + "|*.avi|" + q(shell->uiText(48)) + "|*.mpg;*.mpeg|" +
                              q(shell->uiText(49)) + "|*.mov|" + q(shell->uiText(50)) + "|*.swf|" +
                              q(shell->uiText(textWebVideo)) + "|*.mp4;*.webm;*.ogv;*.ogg|" +
                              q(shell->uiText(textAllFiles)) + "|*";
    const auto text = [this](int n) { return q(shell->uiText(n)); };
    DragTargetGrid->setColumnWidth(0, 100);
    DragTargetGrid->setColumnWidth(1, 40);
    DragTargetGrid->setHorizontalHeaderLabels({text(40), text(41)});
    FeedbackList->setHorizontalHeaderLabels({text(42), text(43)});
    auto* styles = named<QComboBox>("buttonStyle");
    const QSignalBlocker blocker(styles);
    // The shown button keeps its style through the new words.
    const int chosenStyle = styles->currentIndex();
    styles->clear();
    styles->addItem(text(44));
    styles->addItem(text(45));
    // The button reads a chosen index against the same folders.
    for (const std::string& folder : buttonStyleFolders(platform::programFolder() + "Buttons/")) styles->addItem(q(folder));
    styles->setCurrentIndex(chosenStyle < styles->count() ? chosenStyle : -1);
    // Captions the language gives by number.
    named<QLabel>("ButtonSound1Label")->setText(text(51));
    const bool advancedShown = shell && shell->advancedOptionsShown();
    named<QLabel>("PictureNormalLabel")->setText(text(advanced::pictureFileCaption(advancedShown)));
    setRangeMode(named<QRadioButton>("FieldRangeTrue")->isChecked());
    // A list filled for the first time starts on its first item; a cleared
    // list shows none.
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
    // Grown where it was shrunk, as far as the screen allows: a window moved
    // low while small would otherwise grow past the screen's bottom edge.
    if (isVisible()) placeWindow(this, pos());
    Grow1->setEnabled(false);
    Shrink1->setEnabled(true);
}

void TInspector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
    QWidget::changeEvent(event);
}

void TInspector::closeEvent(QCloseEvent* event) {
    // The window has no close box of its own, and nothing would bring it
    // back: a close the window manager asks for (its title bar's close
    // button, Alt+F4) leaves it where it is. The program's own closing of
    // its windows, when it ends, is not the window manager's.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TInspector::FormDeactivate() { storeBoxBeingTyped(); }

void TInspector::storeBoxBeingTyped() {
    // The box keeps the focus of this window while another one is active.
    QWidget* focused = focusWidget();
    if (!focused) return;
    const QVariant index = focused->property("control");
    if (!index.isValid()) return;
    if (!qobject_cast<QLineEdit*>(focused) && !qobject_cast<QPlainTextEdit*>(focused)) return;
    const Control& c = controls[static_cast<size_t>(index.toInt())];
    // Only what the author typed is pending. With several objects selected
    // the box shows the one loaded last, and storing that unchanged would
    // give its value to every other selected object of its kind.
    const std::string text = textOfBox(focused);
    if (text == enteredText) return;
    std::string v = text;
    if (c.kind == Kind::name || c.kind == Kind::answer || c.kind == Kind::memo) v = inspector::emptyExitValue(v);
    commitProperty(c.tag, v);
    enteredText = text;
}

std::string TInspector::textOfBox(const QWidget* box) {
    if (auto* edit = qobject_cast<const QLineEdit*>(box)) return s(edit->text());
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return s(memo->toPlainText());
    return {};
}

void TInspector::boxShownAgain(QWidget* box) {
    // The page wrote the focused box again (the object moved, or another
    // one was loaded): what it shows now is no typing of the author's.
    if (box == focusWidget()) enteredText = textOfBox(box);
}

// ---------------------------------------------------------------------------
// Commits

TMDIChild* TInspector::servedQuestion() const { return shell ? shell->activeQuestion() : nullptr; }

bool TInspector::windowCheck() const { return shell && shell->activeQuestion() && shownWindow; }

InspectorCommands* TInspector::activeCommands() const {
    if (!windowCheck()) return nullptr;
    return windowCommands ? windowCommands() : shell->activeQuestion();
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
        // Back from a popup (a menu, the box's own menu) the author is still
        // in the box: what was typed before it is still to be stored.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) enteredText = textOfBox(widget);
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
    const std::string text = textOfBox(box);
    // A box the author only passed through stores nothing: the value it
    // shows belongs to the object loaded last, not to every selected one.
    if (text == enteredText) return;
    if (c.kind == Kind::number || c.kind == Kind::mark) commitProperty(c.tag, text);
    else commitProperty(c.tag, inspector::emptyExitValue(text));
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
    if (!shell) return {};
    const auto kind = sound ? PropertyWindowShell::MediaFolder::sound : PropertyWindowShell::MediaFolder::picture;
    const std::string folder = shell->mediaFolder(kind);
    const FileDialogTexts& dialog = *(sound ? OpenSoundDialog : OpenPDialog);
    const QString chosen =
        platform::dialogs().openFileName(over, dialog.title, platform::fromStoredPath(folder), dialog.qtFilter());
    if (chosen.isEmpty() || !shell->acceptStoredPath(chosen)) return {};
    const std::string path = platform::toStoredPath(chosen);
    shell->setMediaFolder(kind, folderOfPath(path));
    return path;
}
