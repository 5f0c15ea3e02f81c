// Advanced options: the controls an author needs only for the richer kinds
// of question (videos, drag items, feedback boxes, layers, sounds, pointer
// images, custom button images, answer ranges), shown or hidden together by
// Options > Show Advanced Options. The names are the components' names.
#pragma once

#include <string>
#include <vector>

class QTabWidget;
class QWidget;

namespace advanced {

// The main window's advanced commands: the create buttons and actions of
// videos and drag items.
const std::vector<std::string>& mainWindowControls();
// The property window's advanced controls with their captions. A file's
// panel takes its file name and its buttons with it.
const std::vector<std::string>& inspectorControls();
// The property window's pages of the advanced kinds: shown only with the
// advanced options, and only while the question is edited.
const std::vector<std::string>& inspectorTabs();
// The caption of the picture page's main file: with advanced options there
// are other pictures beside it, so it is named the normal one.
int pictureFileCaption(bool shown);

}  // namespace advanced

// Shows or hides the named controls below `root`: a toolbar's button through
// its toolbar, an action in every menu that holds it.
void showNamedControls(QWidget* root, const std::vector<std::string>& names, bool shown);
// The advanced pages of the property window follow `shown`; a page that goes
// while it is in front leaves the question page in front.
void showAdvancedTabs(QTabWidget* pages, bool shown);
