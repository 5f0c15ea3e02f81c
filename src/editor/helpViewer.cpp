#include "helpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "Main.h"
#include "ChildWin.h"
#include "inspect.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Programs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

constexpr int textNoHelp = 75;
constexpr int textNoTutorial = 76;

QPointer<QTextBrowser> viewer;
std::string shownTopic;
// The viewer last belonged to a window other than the inspector.
bool helpOwnerOther = false;

std::string pageTopic(QWidget* window, const char* pages, const std::string& prefix) {
    auto* tabs = window->findChild<QTabWidget*>(pages);
    return prefix + std::to_string(tabs ? std::max(0, tabs->currentIndex()) : 0) + ".htm";
}

QString text(int n) { return MainForm ? platform::fromCp1252(MainForm->uiText(n)) : QString(); }

void say(int n) {
    if (!MainForm) return;
    MainForm->audioMessage("s" + std::to_string(n));
    platform::dialogs().message(MainForm, text(n));
}

}  // namespace

HelpRequest helpRequestFor(const TMainForm& main, QWidget* active) {
    const QString name = active ? active->objectName() : QString();
    if (name == "AboutBox") return {"Credits.htm", active};
    if (name == "TemplateDialog") return {"F64TemplateLinks.htm", active};
    if (name == "OKBottomDlg") return {"F23HowCustomGraphics.htm", active};
    if (name == "History") return {"F28WhatHistory.htm", nullptr};
    if (name == "OutputOptions") return {"F65OutputRules.htm", nullptr};
    if (name == "Test") return {pageTopic(active, "TestPages", "FTestInspector"), nullptr};
    if (name == "Inspector") return {pageTopic(active, "Pages", "FQInspector"), nullptr};
    // A question window lies inside the main window: the main window is
    // the active one while a question window has the focus.
    if (active == &main || name == "MDIChild")
        if (TMDIChild* question = main.ActiveMDIChild()) return {question->helpPageForSelection(), nullptr};
    return {"Links.html", nullptr};
}

std::string helpFolder() { return platform::programFolder() + "help/"; }

bool showHelpTopic(const std::string& topic, QWidget* owner) {
    const QString folder = platform::fromStoredPath(helpFolder());
    if (!QFileInfo(folder).isDir()) {
        say(textNoHelp);
        return false;
    }
    if (!owner && MainForm) owner = Inspector;
    const bool other = owner && owner != Inspector;
    if (other != helpOwnerOther) closeHelp();
    helpOwnerOther = other;

    if (!viewer) {
        // A window of its own that stays over its owner.
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlags(Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName("HelpViewer");
        viewer->setOpenExternalLinks(true);
        viewer->resize(560, 480);
        if (MainForm) MainForm->applyLanguageToForm(viewer);
    }
    viewer->setSearchPaths({folder});
    // A topic without its page opens at the contents.
    const std::string page = fileExists(helpFolder() + topic) ? topic : std::string("Links.html");
    viewer->setSource(QUrl::fromLocalFile(folder + platform::fromCp1252(page)));
    viewer->setWindowTitle(viewer->documentTitle());
    shownTopic = page;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

bool HelpExecute() {
    if (!MainForm) return false;
    QWidget* active = QApplication::activeWindow();
    if (!active) active = MainForm;
    const HelpRequest request = helpRequestFor(*MainForm, active);
    return showHelpTopic(request.topic, request.owner);
}

void closeHelp() {
    if (viewer) {
        viewer->close();
        delete viewer;
    }
    shownTopic.clear();
}

QTextBrowser* helpViewer() { return viewer; }
std::string helpTopicShown() { return viewer ? shownTopic : std::string(); }

std::string tutorialProgramPath() { return platform::programFolder() + "tutorial/mvTutor"; }

bool startTutorial() {
    platform::Programs& programs = platform::programs();
    const std::string program = tutorialProgramPath();
    // The one started before is still there: one tutorial at a time.
    if (programs.running(platform::fromStoredPath(program))) return true;
    if (fileExists(program) && programs.start(platform::fromStoredPath(program), {})) return true;
    say(textNoTutorial);
    return false;
}

void closeTutorial() { platform::programs().askToClose(platform::fromStoredPath(tutorialProgramPath())); }
