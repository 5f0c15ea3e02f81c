// The main window's commands beyond the question windows: help and the web
// pages, the toolbars, advanced options, New Question and Open.
#include "editor/shellCommands.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/advancedOptions.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "editor/languageApply.h"
#include "editor/mainSettings.h"
#include "editor/shellWindows.h"
#include "editor/templateChooser.h"
#include "editor/helpViewer.h"
#include "ChildWin.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// The web pages of the Help menu and the texts that hold their addresses.
struct WebPage {
    // The action's object name, which is also the name helpMenu lists, so fillHelpMenu can find
    // the action with findChild.
    const char* action;
    // The number of the interface text that holds the page's address. The lambda reads it through
    // uiText each time the action fires, not once when the action is built.
    int address;
};
constexpr WebPage webPages[] = {{"DisplayMorvaneWebSite", 70},
                                {"DisplayMorvaneHelpAndSupportWebPages", 71},
                                {"DisplayMorvaneFeedbackForm", 72},
                                {"DisplayMorvaneDownloadWebPage", 73}};

// The Help menu, the same in the main window and in every question window;
// "" stands for a separator.
const char* const helpMenu[] = {"Help",
                                "HelpTutorial",
                                "PlayLastAudioMessage",
                                "",
                                "DisplayMorvaneWebSite",
                                "DisplayMorvaneHelpAndSupportWebPages",
                                "DisplayMorvaneFeedbackForm",
                                "DisplayMorvaneDownloadWebPage",
                                "",
                                "HelpAbout1"};

// The text warnAboutFile shows for a chosen file whose extension Open does not handle.
constexpr int textNotAQuestion = 406;

}  // namespace

// A name containing either kind of slash, and the names "." and "..", give "", so a result always
// lies directly in the Templates folder. For example, "Quiz" gives programFolder() +
// "Templates/Quiz.mvq", while "../Quiz" gives "".
std::string templateFilePath(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return {};
    return platform::programFolder() + "Templates/" + name + ".mvq";
}

// The extension arrives lowercased from lowerExtension, so "Q.MVQ" counts as a question, just as
// "q.mvq" does.
OpenedFileKind openedFileKind(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".mvq") return OpenedFileKind::question;
    if (extension == ".mvl") return OpenedFileKind::list;
    if (extension == ".mvs") return OpenedFileKind::set;
    return OpenedFileKind::other;
}

void TMainForm::createShellActions() {
    // Builds an action parented to the main window and names it so findChild can reach it. It adds
    // the action to the window so its shortcut works, and wires triggered to the command. The
    // command can be a member function pointer or a lambda, and `this` as the context ends the
    // connection along with the window.
    const auto action = [this](QAction*& member, const char* name, const QString& caption, auto command) {
        member = new QAction(caption, this);
        member->setObjectName(name);
        addAction(member);
        connect(member, &QAction::triggered, this, command);
    };
    action(HelpAbout1, "HelpAbout1", "&About...", [this] { showAboutBox(this); });
    action(Help, "Help", "&Help Topics", [] { showHelpForActiveWindow(); });
    action(HelpTutorial, "HelpTutorial", "&Tutorial", [] { startTutorial(); });
    // Like Tell Me (F2), help and the tutorial answer their keys over every
    // window of the editor.
    Help->setShortcut(QKeySequence(Qt::Key_F1));
    HelpTutorial->setShortcut(QKeySequence(Qt::Key_F3));
    for (QAction* a : {Help, HelpTutorial}) a->setShortcutContext(Qt::ApplicationShortcut);
    // Each web page's action is kept only in a local. It stays reachable as a named child of the
    // window, and the lambda carries its own text number.
    for (const WebPage& page : webPages) {
        QAction* member = nullptr;
        // Captioned by the language file, like every item.
        action(member, page.action, QString(),
               [this, n = page.address] { platform::openWebPage(platform::fromCp1252(uiText(n))); });
    }
    action(ShowAllToolbars, "ShowAllToolbars", "Show All &Toolbars", &TMainForm::ShowAllToolbarsExecute);
    action(ShowAdvancedOptions, "ShowAdvancedOptions", "Show &Advanced Options",
           &TMainForm::ShowAdvancedOptionsExecute);
    // The checked state holds the shown or hidden choice, which ShowAdvancedOptionsExecute reads
    // and restoreAdvancedOptions sets.
    ShowAdvancedOptions->setCheckable(true);
    action(ShowTestInspector, "ShowTestInspector", "Show &List Inspector",
           [this] { questionList->showTestInspector(); });
    action(NewTest1, "NewTest1", "New Question List", [this] { questionList->NewFile(); });
}

// Items follow helpMenu's order. A name with no direct child action of that name is left out, but
// the separators around it stay.
void TMainForm::fillHelpMenu(QMenu* menu) const {
    for (const char* name : helpMenu) {
        if (!*name) {
            menu->addSeparator();
        } else if (auto* item = findChild<QAction*>(name, Qt::FindDirectChildrenOnly)) {
            menu->addAction(item);
        }
    }
}

void TMainForm::ShowAllToolbarsExecute() {
    // Toolbars are searched among all descendants, and a name that matches none is passed over.
    for (const char* name : {"FileToolBar", "PauseAndPlay", "PMark", "Create"})
        if (auto* bar = findChild<QToolBar*>(name)) bar->show();
    if (propertyWindow) {
        propertyWindow->show();
        propertyWindow->positionInspector();
    }
    questionList->positionTestInspector();
    if (historyWindow) historyWindow->positionHistory();
}

void TMainForm::ShowAdvancedOptionsExecute() {
    // A checkable action has already changed its state when triggered fires, so this reads the new
    // choice before it is applied and stored.
    const bool shown = ShowAdvancedOptions->isChecked();
    setAdvancedOptionsVisible(shown);
    storeAdvancedOptions(*store, shown);
}

void TMainForm::restoreAdvancedOptions() {
    // setChecked does not emit triggered, so the visibility is applied explicitly here and nothing
    // is written back to the store.
    ShowAdvancedOptions->setChecked(storedAdvancedOptions(*store));
    setAdvancedOptionsVisible(ShowAdvancedOptions->isChecked());
}

void TMainForm::FileNew1Execute() { newQuestionFromTemplate(*this); }

TMDIChild* newQuestionFromTemplate(TMainForm& main) {
    const TemplateChoice choice = chooseTemplate(&main);
    switch (choice.kind) {
    case TemplateChoice::Kind::cancelled: return nullptr;
    case TemplateChoice::Kind::blank: return main.openBlankQuestion();
    case TemplateChoice::Kind::named: {
        // A template that went since the chooser listed it opens nothing.
        const std::string path = choice.path.empty() ? templateFilePath(choice.name) : choice.path;
        if (path.empty() || !fileExists(path)) return nullptr;
        return main.openQuestionFile(path, true);
    }
    }
    // Reached only for a kind outside the enumerators listed above.
    return nullptr;
}

void TMainForm::FileOpen1Execute() {
    const QStringList chosen = platform::dialogs().openFileNames(
        this, OpenDialog->title, platform::fromStoredPath(lastQuestionDir), OpenDialog->qtFilter());
    // Only the first chosen name that can be stored sets lastQuestionDir. If the first name cannot
    // be stored, the next one that can be stored sets it instead.
    bool folderTaken = false;
    for (const QString& name : chosen) {
        // The folder is the first chosen file's, whatever becomes of the file.
        if (!folderTaken && platform::storablePath(name)) {
            lastQuestionDir = folderOfPath(platform::toStoredPath(name));
            folderTaken = true;
        }
        const std::optional<std::string> accepted = acceptDocument(name);
        // A file acceptDocument gives back nothing for is skipped, and the rest are still opened.
        if (!accepted) continue;
        const std::string& path = *accepted;
        switch (openedFileKind(path)) {
        case OpenedFileKind::question: openQuestionFile(path, false); break;
        case OpenedFileKind::list: questionList->openListFile(path, "x"); break;
        case OpenedFileKind::set:
            // A set file is converted first, and then the list inspector is shown with the result.
            questionList->convertTesselFile(path);
            questionList->showTestInspector();
            break;
        case OpenedFileKind::other: warnAboutFile(textNotAQuestion, path); break;
        }
    }
}
