// What a start asks of the editor, a verb with a document: the start's own
// command line, and each entry a later start hands over (queued by
// HandOffQueue until start-up is done).
#include <QMdiSubWindow>
#include <QPointer>

#include "ChildWin.h"
#include "Main.h"
#include "platform/Texts.h"
#include "startUpRules.h"

namespace {

constexpr int textNotAQuestion = 406;
constexpr int textHandOffRefusals = 268;

}  // namespace

void TMainForm::receiveHandOff(const QByteArray& message) { handOffs.receive(message); }

QString TMainForm::handOffHeading() const { return platform::fromCp1252(uiText(textHandOffRefusals)); }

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
