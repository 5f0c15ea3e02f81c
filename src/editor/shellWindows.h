// The editor's small windows as the main window's commands reach them: the
// help viewer, the tutorial, the About window and the template chooser. Each
// lives in a unit of its own; the commands call only these functions. And
// where the frame puts a question window it opens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// How far each question window opens below and to the right of the one
// opened before it.
inline constexpr int questionCascadeStep = 25;
// The part of the frame's space (`frame`) a question window can be seen
// in: a tool window over it takes the side it stands at, the whole height.
// All of the space when the tool windows leave none.
QRect visibleFrameSpace(const QRect& frame, const std::vector<QRect>& toolWindows);
// Where a question window of `size` opens in `space`: one step on from the
// window opened before it (`previous`, its top left), while it stays whole
// inside the space; else at the space's top left, where one too large for
// the space shows as much of itself as it can.
QPoint questionWindowPlace(const QRect& space, const QSize& size, std::optional<QPoint> previous);
