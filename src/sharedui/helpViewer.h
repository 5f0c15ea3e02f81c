// Help for both programs: topics are HTML pages in a help folder beside the
// program, shown in a viewer window of the program's own that stays over
// the window it explains; a topic without its page opens at the folder's
// contents page. The tutorial is a program of its own, shared by both
// programs, started once and asked to close at the end.
#pragma once

#include <QPointer>
#include <functional>
#include <string>

class QTextBrowser;
class QWidget;

// Where a program's help pages are.
struct HelpBook {
    // The folder with its final "/".
    std::string folder;
    // The page a topic without a page of its own opens at.
    std::string contents;
};

// Whether the book's folder is there to show pages from.
bool helpAvailable(const HelpBook& book);
// Shows `topic` of `book` in the viewer over `owner`. A viewer that stood
// over another window closes first, so that it never stays over a window it
// no longer explains. `prepare` gets a new viewer before it shows (the
// language's lines). False, with nothing shown, when the folder is missing:
// the program says so in its own words.
bool showHelpPage(const HelpBook& book, const std::string& topic, QWidget* owner,
                  const std::function<void(QWidget*)>& prepare = {});
// Closes the viewer (at the program's end, or on a change of owner).
void closeHelpViewer();
// Brings an open viewer in front and gives it the focus, now and again once
// the event loop has run: a window shown at start-up, or the window a
// closed message box gives the focus back to, would otherwise cover it.
void bringHelpViewerForward();
// The viewer while it is open, and the page it shows.
QTextBrowser* helpViewerWindow();
std::string helpPageShown();

// Where the tutorial program is looked for.
std::string tutorialProgramPath();
enum class TutorialStart { running, started, missing };
// Starts the tutorial unless the one started before is still running;
// `missing` when there is no program to start (the program says so).
TutorialStart startTutorialProgram();
// Asks the tutorial this program started to close (at the program's end); a
// tutorial started by the other program is not touched.
void closeTutorial();
