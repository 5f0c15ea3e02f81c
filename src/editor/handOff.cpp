// What later starts of the editor hand to the running one: each message is
// one entry (a verb and a document) or, empty, only a call to come to the
// front. Entries wait while start-up runs and are then carried out in the
// order they came.
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "ChildWin.h"
#include "Main.h"
#include "shared/Mvutils.h"
#include "startUpRules.h"

void TMainForm::receiveHandOff(const QByteArray& message) {
    // A flood of entries cannot grow the queue without end.
    if (static_cast<int>(pendingHandOffs.size()) >= handOffEntryLimit) return;
    pendingHandOffs.push_back(message);
    if (startUpDone) scheduleHandOffs();
}

void TMainForm::scheduleHandOffs() {
    if (pendingHandOffs.empty() || handOffsScheduled) return;
    handOffsScheduled = true;
    // Carried out from the event loop, never inside the socket's reading.
    QTimer::singleShot(0, this, [this] {
        handOffsScheduled = false;
        carryOutHandOffs();
    });
}

void TMainForm::carryOutHandOffs() {
    // Entries that arrive while a print dialog waits join the loop below.
    if (carryingOutHandOffs) return;
    carryingOutHandOffs = true;
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    while (!pendingHandOffs.empty()) {
        const std::string message = pendingHandOffs.front().toStdString();
        pendingHandOffs.pop_front();
        HandOffEntry entry;
        // A malformed entry is dropped alone; so is one whose document has gone.
        if (!parseHandOffEntry(message, entry) || !fileExists(entry.document)) continue;
        switch (documentAction(entry.verb, entry.document)) {
            case DocumentAction::openQuestion:
                openQuestionFile(entry.document, false);
                break;
            case DocumentAction::printQuestion: {
                const int before = MDIChildCount();
                const QPointer<TMDIChild> child = openQuestionFile(entry.document, false);
                if (!child) break;
                const bool openedToPrint = MDIChildCount() > before;
                child->PrintClick();
                // Only a window opened for the printing closes: one the
                // author had open stays as it was.
                if (child && openedToPrint)
                    if (QMdiSubWindow* frame = child->subWindow()) frame->close();
                break;
            }
            case DocumentAction::openList:
                questionList->openListFile(entry.document, "x");
                break;
            case DocumentAction::printList:
                questionList->openListFile(entry.document, "print");
                break;
            case DocumentAction::nothing:
                break;
        }
    }
    carryingOutHandOffs = false;
}
