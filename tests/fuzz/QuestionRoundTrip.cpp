#include "QuestionRoundTrip.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"

namespace {

void closeQuestion(TMDIChild* w) {
    if (!w) return;
    w->savedPosition = w->historyPosition;  // nothing left to ask about
    if (QMdiSubWindow* frame = w->subWindow())
        frame->close();
    else
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeAllQuestions() {
    for (int i = MainForm->MDIChildCount() - 1; i >= 0; --i) closeQuestion(MainForm->MDIChildren(i));
}

// The window showing the question at `path`, or null when the loader
// refused the file (a refused file leaves no titled window).
TMDIChild* openQuestion(const std::string& path) {
    QPointer<TMDIChild> w = MainForm->openQuestionFile(path, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!w) return nullptr;
    if (w->filePath.empty()) {
        closeQuestion(w);
        return nullptr;
    }
    // Shown and painted as the author would see it before saving: what is
    // saved must not depend on how often the page was drawn.
    QCoreApplication::processEvents();
    w->repaint();
    return w;
}

// Saves the question where it came from and closes its window; the document
// as written, or "" with `fault` set.
std::string saveAndClose(TMDIChild* w, const char* which, std::string& fault) {
    const std::string path = w->filePath;
    const bool saved = w->SaveQuestion();
    closeQuestion(w);
    return savedDocument(saved, path, which, fault);
}

// The bundled example pictures beside the question, so that questions
// naming them show real pictures of real sizes.
void placeExamplePictures(const std::string& folder) {
    for (const char* name : {"welcome-sun.gif", "welcome-tile.gif"}) {
        const std::filesystem::path to = osPath(folder + name);
        std::error_code ec;
        if (!std::filesystem::exists(to, ec))
            std::filesystem::copy_file(osPath(platform::programFolder() + "Examples/" + name), to, ec);
    }
}

}  // namespace

QuestionRoundTrip runQuestionRoundTrip(const std::string& markup, const std::string& folder) {
    QuestionRoundTrip trip;
    closeAllQuestions();
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    placeExamplePictures(base);
    const std::string path = base + "question.mvq";
    if (!writeKindFile(path, markup)) {
        trip.fault = "the question file could not be written";
        return trip;
    }
    TMDIChild* first = openQuestion(path);
    if (!first) return trip;
    trip.accepted = true;
    trip.firstSave = saveAndClose(first, "first", trip.fault);
    if (!trip.fault.empty()) return trip;

    TMDIChild* second = openQuestion(path);
    if (!second) {
        trip.fault = "the question the editor saved is refused when opened again";
        return trip;
    }
    trip.secondSave = saveAndClose(second, "second", trip.fault);
    if (trip.fault.empty() && trip.firstSave != trip.secondSave)
        trip.fault = "saving the reopened question changed it: " + describeDifference(trip.firstSave, trip.secondSave);
    closeAllQuestions();
    return trip;
}
