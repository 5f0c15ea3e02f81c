#include "sharedui/helpViewer.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "platform/Paths.h"
#include "sharedui/windowPlace.h"
#include "platform/Programs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

QPointer<QTextBrowser> viewer;
std::string shownPage;

// The window's title and the page it reports are those of the page it
// shows, also after the reader has followed a link.
void followShownPage(const QUrl& source) {
    if (!viewer) return;
    viewer->setWindowTitle(viewer->documentTitle());
    shownPage = platform::toCp1252(QFileInfo(source.toLocalFile()).fileName());
}

}  // namespace

bool helpAvailable(const HelpBook& book) { return QFileInfo(platform::fromStoredPath(book.folder)).isDir(); }

bool showHelpPage(const HelpBook& book, const std::string& topic, QWidget* owner,
                  const std::function<void(QWidget*)>& prepare) {
    if (!helpAvailable(book)) return false;
    if (viewer && viewer->parentWidget() != owner) closeHelpViewer();
    const QString folder = platform::fromStoredPath(book.folder);
    if (!viewer) {
        // A window of its own that stays over its owner.
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlags(Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName("HelpViewer");
        viewer->setOpenExternalLinks(true);
        viewer->resize(560, 480);
        // Over the middle of the window it explains, as a desktop places a
        // window that belongs to another, as far as the screen allows: the
        // property window it often explains stands at the screen's edge.
        if (owner && owner->isVisible()) placeWindowOver(viewer, owner->frameGeometry());
        // Closed by Escape, as the program's boxes are.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), viewer);
        QObject::connect(close, &QShortcut::activated, viewer, &QWidget::close);
        QObject::connect(viewer, &QTextBrowser::sourceChanged, viewer, followShownPage);
        if (prepare) prepare(viewer);
    }
    viewer->setSearchPaths({folder});
    const std::string page = fileExists(book.folder + topic) ? topic : book.contents;
    const QUrl source = QUrl::fromLocalFile(folder + platform::fromCp1252(page));
    viewer->setSource(source);
    // The same page again changes no source.
    followShownPage(source);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

void closeHelpViewer() {
    if (viewer) {
        viewer->close();
        delete viewer;
    }
    shownPage.clear();
}

void bringHelpViewerForward() {
    const auto forward = [] {
        if (!viewer || !viewer->isVisible()) return;
        viewer->raise();
        viewer->activateWindow();
    };
    forward();
    if (viewer) QTimer::singleShot(0, viewer, forward);
}

QTextBrowser* helpViewerWindow() { return viewer; }
std::string helpPageShown() { return viewer ? shownPage : std::string(); }

std::string tutorialProgramPath() { return platform::programFolder() + "tutorial/mvTutor"; }

TutorialStart startTutorialProgram() {
    platform::Programs& programs = platform::programs();
    const std::string program = tutorialProgramPath();
    // The one started before is still there: one tutorial at a time.
    if (programs.running(platform::fromStoredPath(program))) return TutorialStart::running;
    if (fileExists(program) && programs.start(platform::fromStoredPath(program), {})) return TutorialStart::started;
    return TutorialStart::missing;
}

void closeTutorial() { platform::programs().askToClose(platform::fromStoredPath(tutorialProgramPath())); }
