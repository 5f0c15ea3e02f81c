/*
 * Chooses and shows the editor's help topics: helpRequestFor maps the focused window's object name
 * to a page and an owner, and showHelpTopic hands that page to the shared viewer with the editor's
 * help book and a callback that applies the language file to the viewer. When no topic is shown,
 * text 75 is spoken and shown.
 */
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

// No such tab widget, or no current tab (index -1), gives tab 0; prefix FQInspector on tab 2 gives
// FQInspector2.htm.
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

HelpBook editorHelp() { return {helpFolder(), "Links.html"}; }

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
    // An empty owner becomes the inspector only while a main window exists.
    if (!owner && MainForm) owner = Inspector;
    const bool shown = showHelpPage(editorHelp(), topic, owner, [](QWidget* viewer) {
        if (MainForm) MainForm->applyLanguageToForm(viewer);
    });
    if (!shown) say(textNoHelp);
    return shown;
}

bool HelpExecute() {
    if (!MainForm) return false;
    QWidget* active = QApplication::activeWindow();
    // With no focused window of this program, the main window stands in, so the topic follows the
    // active question or falls back to Links.html.
    if (!active) active = MainForm;
    const HelpRequest request = helpRequestFor(*MainForm, active);
    return showHelpTopic(request.topic, request.owner);
}

void closeHelp() { closeHelpViewer(); }

QTextBrowser* helpViewer() { return helpViewerWindow(); }
std::string helpTopicShown() { return helpPageShown(); }

bool startTutorial() {
    // Every start result other than missing counts as a running tutorial.
    if (startTutorialProgram() != TutorialStart::missing) return true;
    say(textNoTutorial);
    return false;
}
