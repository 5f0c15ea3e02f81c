// What later starts of the editor hand to the running one: each message is
// one entry (a verb and a document) or, empty, only a call to come to the
// front. Entries wait while start-up runs and are then carried out in the
// order they came. The start's own command line is carried out the same way.
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "ChildWin.h"
#include "Main.h"
#include "startUpRules.h"

namespace {

constexpr int textNotAQuestion = 406;

}  // namespace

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
        // A malformed entry is dropped alone.
        if (parseHandOffEntry(message, entry)) carryOutDocument(entry.verb, entry.document, true);
    }
    carryingOutHandOffs = false;
}

void TMainForm::carryOutDocument(std::string_view verb, const std::string& document, bool closePrinted) {
    // Any other verb is carried but asks for nothing.
    if (verb != openVerb && verb != printVerb) return;
    // Told the same way as Open tells it; the other entries still run.
    const std::optional<std::string> accepted = acceptDocument(QString::fromUtf8(document));
    if (!accepted) return;
    const std::string& path = *accepted;
    switch (documentAction(verb, path)) {
        case DocumentAction::openQuestion:
            openQuestionFile(path, false);
            break;
        case DocumentAction::printQuestion: {
            const int before = MDIChildCount();
            const QPointer<TMDIChild> child = openQuestionFile(path, false);
            if (!child) break;
            const bool openedToPrint = MDIChildCount() > before;
            child->PrintClick();
            // Only a window opened for the printing closes: one the
            // author had open stays as it was.
            if (closePrinted && child && openedToPrint)
                if (QMdiSubWindow* frame = child->subWindow()) frame->close();
            break;
        }
        case DocumentAction::openList:
            questionList->openListFile(path, "x");
            break;
        case DocumentAction::printList:
            questionList->openListFile(path, "print");
            break;
        case DocumentAction::nothing:
            warnAboutFile(textNotAQuestion, path);
            break;
    }
}
