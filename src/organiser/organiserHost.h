// What the question list organiser needs of the editor it runs in: the
// interface texts and audio messages, the editor's windows it joins, the
// last question folder and the path checks of the editor's Open, the recent
// lists of the Reopen menu, the lists remembered between runs, and the open
// question windows. The editor's main window implements it; the organiser's
// tests use a recording fake, so that the organiser builds and runs without
// the editor.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "organiser/questionList.h"

class QPoint;
class QString;
class QWidget;
class ProgressReport;
struct QuestionWindowState;

class OrganiserHost {
public:
    virtual ~OrganiserHost() = default;

    // Takes the list inspector as the editor's question-list service.
    virtual void takeListInspector(std::unique_ptr<QuestionListService> inspector) = 0;

    // Interface text n of the language file ("" when unset), and all of them.
    virtual std::string uiText(int n) const = 0;
    virtual const std::vector<std::string>& interfaceTexts() const = 0;
    // Speaks an audio message or an audio warning key ("s" + text number).
    virtual void audioMessage(const std::string& key) = 0;
    virtual void audioWarning(const std::string& key) = 0;

    // Makes a tool window one of the editor's: it stands over the main window
    // and takes the language lines now and at every language switch.
    virtual void adoptWindow(QWidget* window) = 0;
    // Only the language lines, now and at every switch.
    virtual void addLanguageWindow(QWidget* window) = 0;
    // The centre of the main window, without and with its frame.
    virtual QPoint windowCentre() const = 0;
    virtual QPoint frameCentre() const = 0;
    // The editor's one progress window.
    virtual ProgressReport& progressWindow() = 0;

    // The folder the question dialogs start in, with its final "/".
    virtual std::string lastQuestionFolder() const = 0;
    virtual void setLastQuestionFolder(const std::string& folder) = 0;
    // A chosen path that stored texts cannot spell is refused with a message
    // over `over` (the main window when null).
    virtual bool acceptStoredPath(const QString& path, QWidget* over) = 0;
    // A document named in a dialog, checked as the editor's Open checks it:
    // its stored path, or none after the author was told why.
    virtual std::optional<std::string> acceptDocument(const QString& name, QWidget* over) = 0;

    // The recent lists of the Reopen menu, most recent first; after a change
    // the editor stores them and fills its Reopen menu again.
    virtual std::span<std::string> recentListPaths() = 0;
    virtual void recentListsChanged() = 0;
    // Stores the lists open at exit (the lastTestFiles text) for the next run.
    virtual void rememberOpenLists(const std::string& stored) = 0;

    // Opens a question file in a question window of its own.
    virtual void openQuestion(const std::string& path) = 0;
    // The open question windows: the active one first, then the others by
    // their last activation.
    virtual std::vector<QuestionWindowState> openQuestionWindows() const = 0;
    // Stores what the author has begun in any open question window and not
    // yet left, as leaving it stores it: a build then finds it, and a window
    // holding it counts as modified.
    virtual void storePendingQuestionEdits() = 0;
    // Saves the windows at these places of openQuestionWindows() as it was
    // read, in this order (a save may change which window is active). Stops
    // at the first that was not saved (the author has been told): false.
    virtual bool saveQuestionWindows(const std::vector<int>& places) = 0;
};
