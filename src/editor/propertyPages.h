// What a question window asks of the property window: its pages shown,
// loaded from an object's markup and cleared, the values and lists that
// follow the page, the results of marking, and the file dialogs whose titles
// and filters it keeps. The property window implements it.
#pragma once

#include <string>
#include <vector>

class QWidget;

// One row of the feedback list: the box's id, its name as the author typed
// it (decoded) and whether it shows in the editor.
struct FeedbackRow {
    std::string id;
    std::string name;
    bool shown = false;
};

class PropertyPages {
public:
    virtual ~PropertyPages() = default;
    virtual void showQuestionPage(const std::string& markup) = 0;
    virtual void showPage(char letter) = 0;
    virtual void loadPage(char letter, const std::string& markup) = 0;
    virtual void clearPage(char letter) = 0;
    virtual void showValue(const std::string& editName, int value) = 0;
    virtual void showFeedbackList(const std::vector<FeedbackRow>& rows, int selectedRow) = 0;
    virtual void selectTargetRow(int slot) = 0;
    virtual void showTargetCell(int slot, int column, const std::string& text) = 0;
    virtual void showResults(const std::string& results) = 0;
    // What the author typed into a box and has not left yet, stored as
    // leaving the box stores it; a box only passed through stores nothing.
    virtual void storeBoxBeingTyped() = 0;
    // A picture or sound file chosen in the property window's dialog over
    // `over` ("" when cancelled), and the video page's file command.
    virtual std::string askForMediaFile(QWidget* over, bool sound) = 0;
    virtual void loadVideoClick() = 0;
};
