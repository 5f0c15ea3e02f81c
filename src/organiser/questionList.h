// What the editor asks of the question list organiser: adding the question
// to the current list, starting a new list, opening lists and converting
// builder sets, and its window (the list inspector). Until the organiser
// exists the main window holds this service, which does nothing.
#pragma once

#include <string>

class QuestionListService {
public:
    virtual ~QuestionListService() = default;
    // Builds the markup of a new list from the interface texts; once the
    // language file has been read.
    virtual void resetDefaultListMarkup() {}
    // The organiser's windows take the texts of the language now in use.
    virtual void applyLanguageTexts() {}
    // Adds a saved question (its absolute path) to the current list.
    virtual void addQuestionFile(const std::string& /*path*/) {}
    // Opens a new, untitled question list.
    virtual void NewFile() {}
    // Opens a list file; `mode` "x" shows it, "print" prints it.
    virtual void openListFile(const std::string& /*path*/, const std::string& /*mode*/) {}
    // Reopens the lists of the last run from the stored lastTestFiles text.
    virtual void reopenLastLists(const std::string& /*stored*/) {}
    // Converts a builder set file into a new list.
    virtual void convertTesselFile(const std::string& /*path*/) {}
    // Offers again the open question windows the current list does not hold
    // yet; the editor asks whenever a question window's file may have
    // changed (the Reopen menus are filled again then).
    virtual void rebuildQuestionsMenu() {}
    // The list inspector: shown, put back at its start place, and its
    // advanced controls shown or hidden.
    virtual void showTestInspector() {}
    virtual void positionTestInspector() {}
    virtual void setAdvancedOptionsVisible(bool /*shown*/) {}
    // At exit, before anything else: offers the modified lists for saving and
    // records the open ones. False when a list the author wanted saved was
    // not, so that the program stays open.
    virtual bool saveOpenListsState() { return true; }
    // The inspector's visibility and place (Left + "x" + Top) between runs;
    // an empty place when there is no inspector.
    virtual bool inspectorShown() const { return false; }
    virtual std::string inspectorPosition() const { return {}; }
    virtual void restoreInspector(bool /*shown*/, const std::string& /*position*/) {}
};
