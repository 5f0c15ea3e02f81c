// Trying a question: play, pause, mark, cheat and reset. While the question
// is tried nothing may edit it, and leaving play mode always takes the
// answers back and hides the feedback.
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QThread>

#include "ChildWin.h"
#include "editor/editorShell.h"
#include "editor/propertyPages.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "platform/CommandScope.h"

std::function<void(int)> TMDIChild::cheatWait = [](int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
};

namespace {

// Eats the keys and clicks that arrived while the answers were shown: they
// were meant for a page the user could not answer on.
class InputSwallower : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return false;
        }
    }
};

void discardWaitingInput() {
    if (!QCoreApplication::instance()) return;
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

}  // namespace

void TMDIChild::setTrying(bool trying) {
    playMode = trying ? 1 : 0;
    Play1->setEnabled(!trying);
    for (QAction* a : {Pause1, Mark1, Cheat1, Reset1}) a->setEnabled(trying);
    editingCommands->setEnabled(!trying);
    Edit1->setEnabled(!trying);
    Create1->setEnabled(!trying);
    shell.setPlayMode(playMode);
}

void TMDIChild::PlayClick() {
    if (playMode == 1) return;
    // What is being typed belongs to the question before it is tried.
    storePendingEdits();
    deselectAll();
    enableSelectionCommands(false);
    setTrying(true);
    clearGrid();
    arrangeLayers();  // feedback boxes hide while the question is tried
    resolveQuestionAudio();
    if (questionAudio != noFile) shell.playSoundFile(questionAudio);
}

void TMDIChild::PauseClick() {
    if (playMode == 0) return;
    setTrying(false);
    if (shell.gridShown()) drawGrid();
    ResetQuestion();
    arrangeLayers();
    shell.playSoundFile(std::string(noFile));
}

void TMDIChild::MarkAnswer() {
    if (playMode != 1) return;
    const MarkTotals totals = markAnswers();
    properties.showResults(lastResults);
    showFeedbackFor(totals);
}

void TMDIChild::ResetQuestion() {
    eachOf([](auto* object) { object->ResetQuestion(); }, buttonSlots, fieldSlots, dragSlots);
    eachObject(feedbackSlots, [](mvFeedback* box) { box->destroyControls(); });
    lastResults.clear();
    properties.showResults(lastResults);
}

void TMDIChild::ShowAnswers() {
    eachOf([](auto* object) { object->ShowAnswers(); }, buttonSlots, fieldSlots);
    // Every item goes home first, so that each finds its best target free.
    dragPlacementQueue = {};
    eachObject(dragSlots, [](mvDrag* item) {
        item->glideTo(getTagInt(item->markup, "DragLeft", 0), getTagInt(item->markup, "DragTop", 0));
    });
    eachObject(dragSlots, [](mvDrag* item) { item->ShowAnswers(); });
}

void TMDIChild::RestoreUserAnswers() {
    eachOf([](auto* object) { object->RestoreUserAnswers(); }, buttonSlots, fieldSlots);
    dragPlacementQueue = {};
    eachObject(dragSlots, [](mvDrag* item) { item->RestoreUserAnswers(); });
}

void TMDIChild::Cheat1Click() {
    if (playMode != 1) return;
    // The pass over the waiting input runs the event loop: nothing else
    // asked of the editor meanwhile runs before the answers are back.
    const platform::CommandScope underWay;
    ShowAnswers();
    // The answers stay on screen for a second, during which the window takes
    // no input; then the user's own come back.
    repaint();
    if (cheatWait) cheatWait(cheatMilliseconds);
    discardWaitingInput();
    RestoreUserAnswers();
}
