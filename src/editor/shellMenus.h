// The main window's part of a question window's menus: its shared actions,
// the Help and Reopen menus, the language choices, the question list
// commands and the History window. The main window implements it.
#pragma once

#include <string>
#include <vector>

class QAction;
class QMenu;

class ShellMenus {
public:
    virtual ~ShellMenus() = default;
    // One of the main window's own actions, named as the language file
    // finds it (null when there is none).
    virtual QAction* sharedAction(const char* name) const = 0;
    virtual void fillHelpMenu(QMenu* menu) const = 0;
    virtual void fillReopenMenu(QMenu* menu) = 0;
    // The language files found, the one in use, and choosing another.
    virtual const std::vector<std::string>& languageChoices() const = 0;
    virtual std::string chosenLanguage() const = 0;
    virtual void LanguageSelection(const std::string& languageName) = 0;
    // The question list organiser: a new list, and a question added to it.
    virtual void newQuestionList() = 0;
    virtual void addToQuestionList(const std::string& path) = 0;
    virtual void showHistoryWindow() = 0;
};
