#include "organiser/listInspectorSetup.h"

#include "editor/Main.h"
#include "editor/toolWindowTexts.h"
#include "organiser/mvTestInspector.h"
#include "organiser/outputOptions.h"

namespace {

// The results rules editor window, as the list inspector sees it.
class OutputOptionsLink final : public RulesEditorLink {
public:
    explicit OutputOptionsLink(TTest& inspector) : window(new TOutputOptions(inspector)) {}
    ~OutputOptionsLink() override { delete window; }
    void loadRules(const std::string& listMarkup) override { window->loadRules(listMarkup); }
    void clearRules() override { window->clearRules(); }
    std::string rulesMarkup(int slot) override { return window->rulesMarkup(slot); }
    void syncOptionBoxes(const std::string& listMarkup) override { window->syncOptionBoxes(listMarkup); }
    void applyLanguageCaptions() override { window->applyLanguageCaptions(); }
    void showEditor() override {
        // Centred on the main window, in front.
        if (MainForm) window->move(MainForm->geometry().center() - window->rect().center());
        window->show();
        window->raise();
        window->activateWindow();
    }

private:
    TOutputOptions* window;
};

}  // namespace

TTest* installListInspector(TMainForm& form) {
    auto test = std::make_unique<TTest>();
    TTest* inspector = test.get();
    inspector->rulesEditor = std::make_unique<OutputOptionsLink>(*inspector);
    adoptToolWindow(inspector);
    inspector->hide();
    inspector->resetDefaultListMarkup();
    form.questionList = std::move(test);
    return inspector;
}
