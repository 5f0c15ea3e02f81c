// The editor's small windows as the main window's commands reach them: the
// help viewer, the tutorial, the About window and the template chooser. Each
// lives in a unit of its own; the commands call only these functions.
#pragma once

#include <functional>
#include <string>

class QWidget;

// Help > Help Topics (F1): the topic of the window that has the focus.
void showHelpForActiveWindow();
// Help > Tutorial (F3) and closing the help windows: see helpViewer.h.
// Help > About, modal.
void showAboutBox(QWidget* parent);

// What the author chose in the template chooser of New Question. Its first
// row always stands for a blank question, whatever text it shows.
struct TemplateChoice {
    enum class Kind { cancelled, blank, named };
    Kind kind = Kind::cancelled;
    std::string name;  // a template's file name without ".mvq" (Kind::named)
    std::string path;  // the file as the chooser found it, when it knows it
};
// Shows the template chooser modally over `parent`.
TemplateChoice chooseTemplate(QWidget* parent);
// Tests answer the chooser through this; an empty function restores it.
void setTemplateChooser(std::function<TemplateChoice(QWidget*)> chooser);
