#include "editor/shellWindows.h"

namespace {

std::function<TemplateChoice(QWidget*)>& installedChooser() {
    static std::function<TemplateChoice(QWidget*)> chooser;
    return chooser;
}

}  // namespace

// The help viewer, the tutorial and the About window are not part of the
// editor yet: their commands do nothing until they are.
void showHelpForActiveWindow() {}

void startTutorial() {}

void closeHelp() {}

void showAboutBox(QWidget* /*parent*/) {}

TemplateChoice chooseTemplate(QWidget* parent) {
    if (installedChooser()) return installedChooser()(parent);
    // Until the chooser exists, New Question always means a blank question.
    return {TemplateChoice::Kind::blank, {}};
}

void setTemplateChooser(std::function<TemplateChoice(QWidget*)> chooser) { installedChooser() = std::move(chooser); }
