// The question window's menus and the commands they run that belong to no
// other part: the menu bar, the reopen and language menus, new objects and
// the text style commands.
#include "ChildWin.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "Main.h"
#include "inspect.h"
#include "languageApply.h"
#include "objectTables.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "shared/Mvutils.h"
#include "sharedui/languageMenu.h"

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
