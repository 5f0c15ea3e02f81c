#include "organiser/listInspectorSetup.h"

#include "editor/Main.h"
#include "editor/toolWindowTexts.h"
#include "organiser/mvTestInspector.h"

TTest* installListInspector(TMainForm& form) {
    auto test = std::make_unique<TTest>();
    TTest* inspector = test.get();
    adoptToolWindow(inspector);
    inspector->hide();
    inspector->resetDefaultListMarkup();
    form.questionList = std::move(test);
    return inspector;
}
