// A question window for object tests: it records what the objects ask of it
// and, like the window, hands the broadcasts of a mouse gesture and of
// deselectAll to the objects listed in `objects`.
#pragma once

#include <QPoint>
#include <QRect>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objects/Mveditable.h"
#include "objects/Mvobject.h"
#include "objects/QuestionHost.h"

class FakeHost : public QuestionHost {
public:
    std::vector<std::pair<int, std::string>> historySteps;
    std::vector<std::string> questionPages;
    std::set<std::string> ids;
    mutable int idQueries = 0;
    std::string filePath;
    std::string settings = "<qSettings>s</qSettings>";
    QWidget page;
    int width = 640;
    int height = 434;

    // The window's undo position: raised by each recorded step, written into
    // every listed object by syncHistoryPosition.
    int position = 0;
    std::vector<mvEditable*> objects;
    int syncs = 0;
    int deselectAlls = 0;
    std::vector<bool> selectionCommands;
    std::vector<std::pair<int, int>> offsets;  // setXYoffsetPriorToDrag
    std::vector<std::pair<int, int>> drags;    // mouseDrag
    int commits = 0;
    std::vector<std::string> feedbackDeselected;
    std::vector<std::string> warnings;
    std::vector<std::string> sounds;  // files handed to the sound channel
    int gridX = 0;
    int gridY = 0;
    bool snapping = false;
    bool rollovers = false;
    // "show s", "load s", "clear s", in order; the markup last loaded; the
    // last value shown in each edit box.
    std::vector<std::string> inspector;
    std::string loadedMarkup;
    std::map<std::string, int> shownValues;

    void addHistoryStep(int step, const std::string& label) override {
        historySteps.emplace_back(step, label);
        position = std::max(position, step);
    }
    std::string questionFilePath() const override { return filePath; }
    std::string questionSettings() const override { return settings; }
    std::string uiText(int n) const override { return "text" + std::to_string(n); }
    void showQuestionPage(const std::string& markup) override { questionPages.push_back(markup); }
    QWidget* surface() override { return &page; }
    int outerWidth() const override { return width; }
    int outerHeight() const override { return height; }
    bool idInUse(const std::string& id) const override {
        ++idQueries;
        return ids.count(id) > 0;
    }

    void syncHistoryPosition() override {
        ++syncs;
        for (mvEditable* object : objects) object->currentStep = position;
    }
    void deselectAll() override {
        ++deselectAlls;
        for (mvEditable* object : objects) object->setSelected(false);
    }
    void enableSelectionCommands(bool flag) override { selectionCommands.push_back(flag); }
    void setXYoffsetPriorToDrag(int x, int y) override {
        offsets.emplace_back(x, y);
        for (mvEditable* object : objects) object->setXYoffsetPriorToDrag(x, y);
    }
    void mouseDrag(int x, int y) override {
        drags.emplace_back(x, y);
        for (mvEditable* object : objects) object->mouseDrag(x, y, gridX, gridY);
    }
    void commitDragBroadcast() override {
        ++commits;
        for (mvEditable* object : objects) object->commitBounds();
    }
    void deselectFeedback(const std::string& id) override { feedbackDeselected.push_back(id); }
    int gridStepX() const override { return gridX; }
    int gridStepY() const override { return gridY; }
    bool snapToGrid() const override { return snapping; }
    bool showRollovers() const override { return rollovers; }
    void audioWarning(const std::string& key) override { warnings.push_back(key); }
    void warnAuthor(int textNumber, const std::string& detail) override {
        authorWarnings.push_back("s" + std::to_string(textNumber) + ":" + detail);
    }
    std::vector<std::string> authorWarnings;
    void playSoundFile(const std::string& path) override { sounds.push_back(path); }
    void inspectorShowPage(char letter) override { inspector.push_back(std::string("show ") + letter); }
    void inspectorLoadPage(char letter, const std::string& markup) override {
        inspector.push_back(std::string("load ") + letter);
        loadedMarkup = markup;
    }
    void inspectorClearPage(char letter) override { inspector.push_back(std::string("clear ") + letter); }
    void inspectorShowValue(const std::string& editName, int value) override { shownValues[editName] = value; }
    // How often the inspector's video import was asked for.
    int videoImports = 0;
    void inspectorLoadVideoClick() override { ++videoImports; }

    QPixmap tick;
    QPixmap cross;
    const QPixmap& tickPicture() const override { return tick; }
    const QPixmap& crossPicture() const override { return cross; }
    // "queue", "unqueue" calls in order, with the object they named.
    std::vector<std::pair<std::string, const void*>> queueCalls;
    void queueButtonSelection(mvButton* button) override { queueCalls.emplace_back("queue button", button); }
    void unqueueButtonSelection(mvButton* button) override { queueCalls.emplace_back("unqueue button", button); }
    void queueDragPlacement(mvDrag* item) override { queueCalls.emplace_back("queue drag", item); }
    void unqueueDragPlacement(mvDrag* item) override { queueCalls.emplace_back("unqueue drag", item); }
    // What dragOverlapsOther answers; the rectangles it was asked about.
    bool overlapAnswer = false;
    std::vector<QRect> overlapQuestions;
    bool dragOverlapsOther(const mvDrag*, const QRect& bounds) override {
        overlapQuestions.push_back(bounds);
        return overlapAnswer;
    }
    // "place id", "release id", "delete id", "deselect id", in order.
    std::vector<std::string> feedbackCalls;
    void placeFeedbackContents(const std::string& id, QWidget*) override { feedbackCalls.push_back("place " + id); }
    void releaseFeedbackContents(const std::string& id) override { feedbackCalls.push_back("release " + id); }
    void deleteFeedbackContents(const std::string& id) override { feedbackCalls.push_back("delete " + id); }
    void deselectFeedbackContents(const std::string& id) override { feedbackCalls.push_back("deselect " + id); }
    // The target grid rows chosen, in order.
    std::vector<int> targetRows;
    void inspectorSelectTarget(int slot) override { targetRows.push_back(slot); }
    // The button menus popped up: the type they were for and where.
    std::vector<std::pair<int, QPoint>> buttonMenus;
    // The texts a results-text menu was asked for.
    std::vector<std::string> resultsMenus;
    void popUpResultsTextMenu(const std::string& text, const QPoint&) override { resultsMenus.push_back(text); }
    void popUpButtonMenu(int buttonType, const QPoint& screenPosition) override {
        buttonMenus.emplace_back(buttonType, screenPosition);
    }
    int feedbackListRefreshes = 0;
    void refreshFeedbackList() override { ++feedbackListRefreshes; }
};

// No effect may sleep in a test. The waits are recorded instead, with the
// bounds of the effect's outline at each frame.
class NoWaiting {
public:
    explicit NoWaiting(QWidget* page = nullptr) {
        saved = std::move(mvObject::highlightWait);
        mvObject::highlightWait = [this, page](int ms) {
            waits.push_back(ms);
            if (!page) return;
            // The effect's outline is the one child that lets the mouse through.
            for (QWidget* child : page->findChildren<QWidget*>())
                if (child->testAttribute(Qt::WA_TransparentForMouseEvents) && !child->isHidden()) shown.push_back(child->geometry());
        };
    }
    ~NoWaiting() { mvObject::highlightWait = std::move(saved); }
    std::vector<int> waits;
    std::vector<QRect> shown;

private:
    std::function<void(int)> saved;
};

// The outline bounds of every frame of an effect.
inline std::vector<QRect> effectBounds(const std::vector<HighlightFrame>& frames) {
    std::vector<QRect> bounds;
    for (const HighlightFrame& frame : frames) bounds.push_back(frame.bounds);
    return bounds;
}
