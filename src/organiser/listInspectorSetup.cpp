#include "organiser/listInspectorSetup.h"

#include <QPointer>

#include "organiser/mvTestInspector.h"
#include "organiser/organiserHost.h"
#include "organiser/outputOptions.h"
#include "sharedui/windowPlace.h"

namespace {

// The results rules editor window, as the list inspector sees it.
class OutputOptionsLink final : public RulesEditorLink {
public:
    // A tool window of the list inspector: it stays above the inspector, and
    // so above the main window, without standing above every other window.
    explicit OutputOptionsLink(TTest& inspector)
        : editor(inspector.editor), window(new TOutputOptions(inspector, inspector.editor, &inspector)) {}
    ~OutputOptionsLink() override { delete window; }
    void loadRules(const std::string& listMarkup) override { window->loadRules(listMarkup); }
    void clearRules() override { window->clearRules(); }
    std::string rulesMarkup(int slot) override { return window->rulesMarkup(slot); }
    void syncOptionBoxes(const std::string& listMarkup) override { window->syncOptionBoxes(listMarkup); }
    void applyLanguageCaptions() override { window->applyLanguageCaptions(); }
    void showEditor() override {
        // Centred on the main window, in front.
        placeWindow(window, editor.windowCentre() - window->rect().center());
        window->show();
        window->raise();
        window->activateWindow();
    }

private:
    OrganiserHost& editor;
    QPointer<TOutputOptions> window;
};

}  // namespace

TTest* installListInspector(OrganiserHost& editor) {
    auto test = std::make_unique<TTest>(editor);
    TTest* inspector = test.get();
    inspector->rulesEditor = std::make_unique<OutputOptionsLink>(*inspector);
    editor.adoptWindow(inspector);
    inspector->hide();
    inspector->resetDefaultListMarkup();
    editor.takeListInspector(std::move(test));
    return inspector;
}
