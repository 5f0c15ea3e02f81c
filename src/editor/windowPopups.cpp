// The question window's popup menus: the results-text menu of a text area,
// the window's own menu (Add to test), the mark presets of answer buttons,
// and the help topic for what is selected.
#include <QAction>
#include <QMenu>

#include "ChildWin.h"
#include "shared/Mvutils.h"
#include "editor/editorShell.h"
#include "editor/shellMenus.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"

namespace {

// Interface text numbers for the two kinds of results-menu caption and for the save-first prompt.
constexpr int textUseAsQuestionResults = 38;
constexpr int textUseAsResultsOf = 39;
constexpr int textSaveBeforeAdding = 58;

// The answer kinds whose results text may be picked, with their name and
// results-text tags and the inspector page that shows them.
struct ResultsTarget {
    // Tag read from an object's markup to match its name against a menu caption.
    const char* nameTag;
    // Tag that receives the picked text.
    const char* resultsTag;
    // Inspector page reloaded when a selected object takes the text.
    char page;
};
constexpr ResultsTarget fieldResults{"FieldName", "FieldResultsText", 'f'};
constexpr ResultsTarget buttonResults{"ButtonName", "buttonResultsText", 'b'};
constexpr ResultsTarget dragResults{"DragName", "DragResultsText", 'd'};

}  // namespace

void TMDIChild::createPopupMenus() {
    TextCopyPopUp = new QMenu(this);
    TextCopyPopUp->setObjectName("TextCopyPopUp");

    WinPop = new QMenu(this);
    WinPop->setObjectName("WinPop");
    AddToTest1 = WinPop->addAction("Add to test", this, [this] { AddToTestClick(); });
    AddToTest1->setObjectName("AddToTest");

    // Each action's object name is also the preset passed to buttonPopClick; it is copied into a
    // std::string so the handler keeps its own copy.
    const auto presets = [this](QMenu*& menu, const char* name,
                                std::initializer_list<std::pair<const char*, const char*>> items) {
        menu = new QMenu(this);
        menu->setObjectName(name);
        for (const auto& [itemName, caption] : items) {
            QAction* item = menu->addAction(caption);
            item->setObjectName(itemName);
            const std::string preset = itemName;
            connect(item, &QAction::triggered, this, [this, preset] { buttonPopClick(preset); });
        }
    };
    presets(SelectButtonMenu, "SelectButtonMenu",
            {{"SelectButtonMenuCorrect", "Correct"}, {"SelectButtonMenuWrong", "Wrong"}});
    presets(TFButtonMenu, "TFButtonMenu",
            {{"TFButtonMenuTrue", "True"}, {"TFButtonMenuFalse", "False"},
             {"TFButtonMenuNoSelection", "No Selection"}});
}

// ---------------------------------------------------------------------------
// Results text

void TMDIChild::buildResultsTextMenu() {
    if (pickedText.empty()) return;
    // Rebuilt on each popup so the captions follow the current object names.
    TextCopyPopUp->clear();
    const auto item = [this](const std::string& caption) {
        // Each handler carries its caption, and resultsTextMenuClick tells the targets apart by
        // that caption alone.
        connect(TextCopyPopUp->addAction(platform::fromCp1252(caption)), &QAction::triggered, this,
                [this, caption] { resultsTextMenuClick(caption); });
    };
    item(uiText(textUseAsQuestionResults));
    TextCopyPopUp->addSeparator();
    // Only live objects whose name is not the placeholder get an item, captioned as the results-of
    // text, a blank, then the name.
    const auto named = [&](const auto& table, const ResultsTarget& target) {
        for (const auto* object : table)
            if (object && object->alive && getTag(object->markup, target.nameTag) != emptyPlaceholder)
                item(uiText(textUseAsResultsOf) + " " + getTag(object->markup, target.nameTag));
    };
    named(fieldSlots, fieldResults);
    named(buttonSlots, buttonResults);
    named(dragSlots, dragResults);
}

void TMDIChild::resultsTextMenuClick(const std::string& caption) {
    syncHistoryPosition();
    // The question caption is matched first; any other caption is treated as the results-of prefix
    // plus a name.
    if (caption == uiText(textUseAsQuestionResults)) {
        changeSetting("ResultsText", pickedText);
        showQuestionPage(settingsMarkup);
    } else {
        // The prefix text and its blank are stripped, so a caption of that prefix, a blank and
        // "Q1" yields the name "Q1".
        const size_t prefix = uiText(textUseAsResultsOf).size() + 1;
        const std::string name = caption.size() >= prefix ? caption.substr(prefix) : std::string();
        const auto give = [&](auto& table, const ResultsTarget& target) {
            // Deleted objects kept for undo take it too, as named.
            eachObject(table, [&](auto* object) {
                // Every object of the three kinds with that name takes the text, so duplicate
                // names all receive it.
                if (getTag(object->markup, target.nameTag) != name) return;
                object->setTagUndoable(target.resultsTag, pickedText);
                // A selected object reloads its inspector page so the page shows the new text.
                if (object->selected) inspectorLoadPage(target.page, object->markup);
            });
        };
        give(fieldSlots, fieldResults);
        give(buttonSlots, buttonResults);
        give(dragSlots, dragResults);
    }
    syncHistoryPosition();
}

// ---------------------------------------------------------------------------
// Add to test

void TMDIChild::AddToTestClick() {
    if (filePath.empty()) {
        // The list keeps file paths: an untitled question has none yet.
        shell.audioMessage("s" + std::to_string(textSaveBeforeAdding));
        platform::dialogs().message(this, platform::fromCp1252(uiText(textSaveBeforeAdding)));
        return;
    }
    shellMenus.addToQuestionList(filePath);
}

// ---------------------------------------------------------------------------
// Answer button presets

void TMDIChild::popUpButtonMenu(int buttonType, const QPoint& screenPosition) {
    (buttonType == 0 ? SelectButtonMenu : TFButtonMenu)->popup(screenPosition);
}

void TMDIChild::buttonPopClick(const std::string& itemName) {
    // Every selected button takes the preset, stored under buttonPop as the action's object name,
    // e.g. "TFButtonMenuTrue".
    eachObject(buttonSlots, [&itemName](mvButton* button) {
        if (button->selected) button->changeSetting("buttonPop", itemName);
    });
}

// ---------------------------------------------------------------------------
// Help

std::string TMDIChild::helpPageForSelection() const {
    const auto anySelectedIn = [](const auto& table) {
        return anyObject(table, [](const auto* object) { return object->selected; });
    };
    // Checks run in this order, so with a field and a picture both selected the field topic wins;
    // with nothing selected the general page is returned.
    if (anySelectedIn(fieldSlots)) return "F66FieldLinks.htm";
    if (anySelectedIn(textSlots)) return "F67TextLinks.htm";
    if (anySelectedIn(buttonSlots)) return "F68ButtonLinks.htm";
    if (anySelectedIn(pictureSlots)) return "F69PictureLinks.htm";
    if (anySelectedIn(shapeSlots)) return "F70Shapes.htm";
    if (anySelectedIn(videoSlots)) return "F71VideoLinks.htm";
    if (anySelectedIn(dragSlots)) return "F72DragLinks.htm";
    if (anySelectedIn(feedbackSlots)) return "F73Feedback.htm";
    return "Links.html";
}

void TMDIChild::popUpResultsTextMenu(const std::string& text, const QPoint& screenPosition) {
    // The text as the author typed it, followed by one blank.
    pickedText = text + " ";
    // Builds the menu from the picked text before showing it, and it is shown only when it holds
    // items.
    buildResultsTextMenu();
    if (!TextCopyPopUp->isEmpty()) TextCopyPopUp->popup(screenPosition);
}
