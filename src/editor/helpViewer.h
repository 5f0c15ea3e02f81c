// The editor's help: topics are HTML pages in the folder "help" of the
// program folder, shown in the help viewer both programs share. The topic
// follows the active window; the viewer belongs either to the inspector or
// to one of the smaller windows (About, the template chooser, the image
// chooser). The tutorial is the program both programs share.
#pragma once

#include <QPointer>
#include <string>

#include "sharedui/helpViewer.h"

class QTextBrowser;
class QWidget;
class TMainForm;

// The topic for a window, and whether the viewer then belongs to the
// inspector. `active` is the window that has the focus (nullptr: none).
struct HelpRequest {
    std::string topic;
    QWidget* owner = nullptr;  // nullptr: the inspector
    bool operator==(const HelpRequest&) const = default;
};
HelpRequest helpRequestFor(const TMainForm& main, QWidget* active);

// The help folder with its final "/".
std::string helpFolder();

// Shows `topic` over `owner` (nullptr: the inspector). Without a help
// folder the editor says so (text 75) and shows nothing; returns whether a
// topic is shown.
bool showHelpTopic(const std::string& topic, QWidget* owner = nullptr);
// The Help command: the topic of the window that has the focus.
bool HelpExecute();
// Closes the help viewer (at the editor's end, or on a change of owner).
void closeHelp();
// The viewer while it is open, and the topic it shows.
QTextBrowser* helpViewer();
std::string helpTopicShown();

// The Tutorial command: starts the tutorial program unless the one started
// before is still running; without the program, text 76. Returns whether a
// tutorial is running afterwards.
bool startTutorial();
