// The builder's menus and what they reach beyond the sets: the general
// commands of the dispatch table, help and the tutorial, the maker's web
// pages, printing, the About window, the language files with the Language
// menu, the hints Tell Me speaks and the keys F1, F2 and F3.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "builder/Tessel.h"
#include "builder/shellTexts.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/languageFile.h"
#include "sharedui/aboutWindow.h"
#include "sharedui/helpViewer.h"
#include "sharedui/hints.h"
#include "sharedui/languageApply.h"
#include "sharedui/languageMenu.h"

namespace {

// Shown when the program cannot run at all, so it cannot come from a language file.
const char* const noLanguageMessage =
    "At least one language file needs to be available in the folder called TLLang. "
    "None can be found. This application will now exit.";

// The pages of the maker's web site that the Help menu opens.
struct WebPage {
    const char* item;
    const char* page;
};
constexpr WebPage webPages[] = {{"DisplayMorvaneWebSite", ""},
                                {"DisplayMorvaneHelpAndSupportWebPages", "support.html"},
                                {"DisplayMorvaneFeedbackForm", "feedback.html"},
                                {"DisplayMorvaneDownloadWebPage", "downloads.html"}};

// A hint shows once the pointer has rested this long, and stays this long:
// as long as the editor's, so that the hints of both programs behave alike.
constexpr int hintWaitMs = 2000;
constexpr int hintShownMs = 7000;

template <typename T>
T* named(T* object, const char* name) {
    object->setObjectName(name);
    return object;
}

// Empties a menu whose item may be the one being clicked: the items go once
// the click has been handled.
void clearMenuLater(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        if (action->parent() == menu) action->deleteLater();
    }
}

// The builder's help pages, in a folder of their own beside the editor's.
HelpBook tesselHelp() { return {platform::programFolder() + "TLHelp/", "LinksTL.html"}; }

}  // namespace

// ---------------------------------------------------------------------------
// Menus

void TTessel::createMenus() {
    menuBar()->setNativeMenuBar(false);
    const auto menu = [this](QMenu*& member, const char* name, const char* caption) {
        member = named(menuBar()->addMenu(caption), name);
    };
    const auto item = [this](QMenu* menu, QAction*& member, const char* name, const char* caption, auto handler) {
        member = named(menu->addAction(caption), name);
        connect(member, &QAction::triggered, this, handler);
    };
    // The items of the dispatch table find their command by their name.
    const auto general = [this, &item](QMenu* menu, QAction*& member, const char* name, const char* caption) {
        item(menu, member, name, caption, [this, name] { GeneralCall(findChild<QAction*>(name)); });
    };

    menu(File, "File", "File");
    general(File, NewFileM, "NewFileM", "New Set");
    NewFileM->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    named(File->addSeparator(), "N3");
    item(File, Open, "Open", "Open", [this] { FileOpen1Execute(); });
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Reopen = named(File->addMenu("Reopen"), "Reopen");
    general(File, CloseMenu, "CloseMenu", "Close");
    named(File->addSeparator(), "N5");
    item(File, Save1, "Save1", "Save", [this] { SaveTest(); });
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    item(File, SaveAs1, "SaveAs1", "Save As", [this] { SaveTestAs(); });
    named(File->addSeparator(), "N2");
    general(File, PrintSetup1, "PrintSetup1", "Print Setup");
    general(File, Print1, "Print1", "Print");
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    named(File->addSeparator(), "N4");
    general(File, FileExit1, "FileExit1", "Exit");

    menu(Options, "Options", "Options");
    general(Options, AudioMessages, "AudioMessages", "Audio Messages");
    AudioMessages->setCheckable(true);
    AudioMessages->setChecked(true);
    LangChoices = named(Options->addMenu("Language"), "LangChoices");
    LangChoices->menuAction()->setVisible(false);

    menu(Help, "Help", "Help");
    general(Help, HelpAbout1, "HelpAbout1", "About");
    item(Help, Help1, "Help1", "Help Topics", [this] { HelpExecute(); });
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    item(Help, PlayLastAudioMessage, "PlayLastAudioMessage", "Tell Me (Audio)",
         [this] { PlayLastAudioMessageExecute(); });
    PlayLastAudioMessage->setShortcut(QKeySequence(Qt::Key_F2));
    item(Help, Tutorial1, "Tutorial1", "Tutorial", [this] { HelpTutorialExecute(); });
    Tutorial1->setShortcut(QKeySequence(Qt::Key_F3));
    named(Help->addSeparator(), "N1");
    general(Help, DisplayMorvaneWebSite, "DisplayMorvaneWebSite", "Display the Morvane Web Site");
    general(Help, DisplayMorvaneHelpAndSupportWebPages, "DisplayMorvaneHelpAndSupportWebPages",
            "Display the Morvane Help and Support Web Pages");
    general(Help, DisplayMorvaneDownloadWebPage, "DisplayMorvaneDownloadWebPage",
            "Display the Morvane Downloads Web Pages");
    general(Help, DisplayMorvaneFeedbackForm, "DisplayMorvaneFeedbackForm", "Display the Morvane Feedback Web Pages");
    // The keys work over the builder's other windows too (the help viewer,
    // the About window).
    for (QAction* key : {Help1, PlayLastAudioMessage, Tutorial1}) key->setShortcutContext(Qt::ApplicationShortcut);

    OpenDialog = new FileDialogTexts(this, "OpenDialog", "Open Tessel File...", "Tessel Files|*.mvs");
    SaveDialog = new FileDialogTexts(this, "SaveDialog", "Save Tessel File...", "Tessel Files|*.mvs");
    SaveBankDialog = new FileDialogTexts(this, "SaveBankDialog", "Save Question Bank As...", "Question Banks|*.mvb");
    SaveWebDialog = new FileDialogTexts(this, "SaveWebDialog", "Save Web Test  As...", "Web Pages|*htm");
}

void TTessel::GeneralCall(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item) return;
    const QString name = item->objectName();
    for (const WebPage& page : webPages)
        if (name == QLatin1String(page.item)) {
            platform::openWebPage(platform::fromCp1252(text(shellTexts::webSite)) + QLatin1String(page.page));
            return;
        }
    if (name == "AudioMessages") {
        // The click has already moved the check mark: the option follows it.
        setAudioMessages(AudioMessages->isChecked());
    } else if (name == "NewFileM") {
        newSet();
    } else if (name == "CloseMenu") {
        closeSet();
    } else if (name == "PrintSetup1") {
        platform::runPrinterSetup(this);
    } else if (name == "Print1") {
        // A failed print is never taken for a printed page.
        if (platform::printScaledToFit(this, *centralWidget()) == platform::PrintResult::failed)
            say(shellTexts::printFailed);
    } else if (name == "HelpAbout1") {
        AboutBox->showAsAbout();
    } else if (name == "FileExit1") {
        close();
    }
}

void TTessel::say(int textNumber) { tell("s" + std::to_string(textNumber), text(textNumber)); }

// ---------------------------------------------------------------------------
// Help and the tutorial

bool TTessel::helpAvailable() const { return ::helpAvailable(tesselHelp()); }

bool TTessel::showHelpTopic(const std::string& topic) { return showHelpPage(tesselHelp(), topic, this); }

void TTessel::HelpExecute() {
    // The builder's help has one way in: its start page.
    if (!showHelpTopic("LinksTL.html")) say(shellTexts::noHelp);
}

void TTessel::HelpTutorialExecute() {
    if (startTutorialProgram() == TutorialStart::missing) say(shellTexts::noTutorial);
}

// ---------------------------------------------------------------------------
// The keys F1, F2 and F3

namespace {

// Sees every key of the application before the windows and the menu
// shortcuts do: F1, F2 and F3 reach the builder with any modifiers held and
// whichever of its windows is in front, even while their menu item is
// disabled.
class ShortCutKeys final : public QObject {
public:
    explicit ShortCutKeys(TTessel* tessel) : QObject(tessel), tessel(tessel) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() < Qt::Key_F1 || key->key() > Qt::Key_F3) return QObject::eventFilter(watched, event);
        // The override keeps the menu items' own shortcuts from acting as
        // well; the key then arrives as a key press, which acts once.
        event->accept();
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) tessel->ApplicationShortCut(key->key());
        return true;
    }

private:
    TTessel* tessel;
};

}  // namespace

bool TTessel::ApplicationShortCut(int key) {
    switch (key) {
        case Qt::Key_F1: HelpExecute(); return true;
        case Qt::Key_F2: PlayLastAudioMessageExecute(); return true;
        case Qt::Key_F3: HelpTutorialExecute(); return true;
        default: return false;
    }
}

void TTessel::installApplicationHandlers() {
    new ShortCutKeys(this);
    watchStatusTips(this, [this](const QString& hint) { applicationHint(hint); });
    setHintTimings(this, hintWaitMs, hintShownMs);
}

// ---------------------------------------------------------------------------
// Language files

bool TTessel::findLanguageFiles() {
    languageNames = languageFileNames(platform::programFolder() + "TLLang", tesselLanguageLimit);
    currentLanguage = defaultLanguageName;
    if (languageNames.empty()) {
        platform::dialogs().warning(this, QString::fromLatin1(noLanguageMessage));
        return false;
    }
    // One file is used whatever the stored choice names.
    currentLanguage = chooseLanguageName(languageNames, languageNames.size() > 1 ? store->readString("langchoice", "")
                                                                                  : std::string());
    clearMenuLater(LangChoices);
    LangChoices->menuAction()->setVisible(languageNames.size() > 1);
    if (languageNames.size() > 1)
        fillLanguageMenu(LangChoices, languageNames, currentLanguage, this,
                         [this](const std::string& name) { LanguageSelection(name); });
    loadLanguageFile();
    return true;
}

void TTessel::LanguageSelection(const std::string& languageName) {
    store->writeString("langchoice", languageName);
    for (QAction* item : LangChoices->actions())
        item->setChecked(item->text() == literalMenuCaption(languageName));
    currentLanguage = languageName;
    loadLanguageFile();
    // A list the file gives again (the question types) lost its choice:
    // the page shows the current set's values once more.
    showCurrent();
}

void TTessel::loadLanguageFile() {
    const std::string path = platform::programFolder() + "TLLang/" + currentLanguage + ".mvc";
    const std::optional<LanguageText> read = readLanguageFile(path, tesselLanguageRules);
    if (!read) return;
    const LanguageText& language = *read;
    for (const auto& [number, value] : language.texts) uiTexts[static_cast<size_t>(number)] = value;
    for (const auto& [number, value] : language.hints) hintTexts[static_cast<size_t>(number)] = value;
    // Replacing a list's items changes its selection: nothing of that is an edit.
    BusyFlag busy(loading);
    // The window's components are looked up by name once for the whole file.
    const ComponentIndex components(this);
    for (const LanguageEntry& entry : language.entries) applyLanguageEntry(entry, components);
}

void TTessel::applyLanguageEntry(const LanguageEntry& entry) { applyLanguageEntry(entry, ComponentIndex(this)); }

void TTessel::applyLanguageEntry(const LanguageEntry& entry, const ComponentIndex& components) {
    if (entry.property == "FormCaption") {
        if (entry.component == "Tessel") setWindowTitle(platform::fromCp1252(entry.value));
        if (entry.component == "AboutBox") AboutBox->setWindowTitle(platform::fromCp1252(entry.value));
        return;
    }
    QObject* component = components.find(platform::fromCp1252(entry.component));
    if (!component) return;
    // A radio group takes its caption, its two items and its hint, nothing
    // else; a push button takes any other property as its caption.
    const bool radioGroup = qobject_cast<RadioGroup*>(component) || component == SelectRadioGroup;
    if (radioGroup && entry.property != "Caption" && entry.property != "Item1" && entry.property != "Item2" &&
        entry.property != "Hint")
        return;
    const bool pushButton = qobject_cast<QPushButton*>(component) != nullptr;
    setComponentText(component, pushButton && entry.property != "Hint" ? "Caption" : entry.property, entry.value);
}

void TTessel::applicationHint(const QString& hint) {
    // Hint text 0 holds the hints filed without a number: it never speaks.
    const int n = hintNumberOf(hintTexts, platform::toCp1252(hint), 1);
    if (n >= 1) lastAudioKey = "Hint" + std::to_string(n);
}
