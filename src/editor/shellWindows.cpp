/*
 * Connects the main window's commands to the help viewer, the About window and the template
 * chooser, and works out where question windows open. chooseTemplate uses a chooser installed
 * through setTemplateChooser when there is one; otherwise it runs the modal template dialog and
 * turns its row and path into a TemplateChoice. visibleFrameSpace trims the frame's space by the
 * tool windows over it, and questionWindowPlace then places a window within that space, cascading
 * from the previous window.
 */
#include "editor/shellWindows.h"

#include <algorithm>

#include "editor/aboutWindow.h"
#include "editor/helpViewer.h"
#include "editor/templateChooser.h"
#include "platform/Dialogs.h"

namespace {

std::function<TemplateChoice(QWidget*)>& installedChooser() {
    // Created on first use, so it exists whatever order units are initialised in; it stays empty
    // until a chooser is set.
    static std::function<TemplateChoice(QWidget*)> chooser;
    return chooser;
}

}  // namespace

void showHelpForActiveWindow() { HelpExecute(); }

void showAboutBox(QWidget* /*parent*/) { showAbout(); }

TemplateChoice chooseTemplate(QWidget* parent) {
    if (installedChooser()) return installedChooser()(parent);
    TTemplateDialog* chooser = templateDialog();
    chooser->fillTemplateList();
    platform::dialogs().showModal(chooser);
    if (chooser->cancelled()) return {};
    // Row 0 is the blank question by its place, never by its text.
    if (chooser->chosenRow() == 0) return {TemplateChoice::Kind::blank, {}, {}};
    const std::string path = chooser->chosenPath();
    // For example, "/t/Templates/Quiz.mvq" gives the name "Quiz". A file name with no dot is kept
    // whole, because substr with npos takes everything.
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return {TemplateChoice::Kind::named, file.substr(0, file.find_last_of('.')), path};
}

void setTemplateChooser(std::function<TemplateChoice(QWidget*)> chooser) { installedChooser() = std::move(chooser); }

QRect visibleFrameSpace(const QRect& frame, const std::vector<QRect>& toolWindows) {
    QRect space = frame;
    for (const QRect& tool : toolWindows) {
        if (!tool.intersects(frame)) continue;
        // For example, with a frame spanning x 0..999 and a tool window at 800..1100, the right
        // edge becomes 799. Trims that cross leave an invalid rectangle, and the whole frame is
        // returned instead.
        if (tool.center().x() >= frame.center().x())
            space.setRight(std::min(space.right(), tool.left() - 1));
        else
            space.setLeft(std::max(space.left(), tool.right() + 1));
    }
    return space.isValid() ? space : frame;
}

QPoint questionWindowPlace(const QRect& space, const QSize& size, std::optional<QPoint> previous) {
    if (previous) {
        // For example, a previous window at (25,25) gives (50,50), but only if the whole window
        // fits in the space.
        const QPoint next = *previous + QPoint(questionCascadeStep, questionCascadeStep);
        if (space.contains(QRect(next, size))) return next;
    }
    return space.topLeft();
}
