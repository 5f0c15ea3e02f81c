// The list inspector installed over the organiser fixture's recording
// editor, with saved questions and lists written for it.
#pragma once

#include <string>
#include <vector>

#include "OrganiserFixture.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

// Each test runs the organiser fixture's setup first, then works through `t`, the inspector
// installed over its recording editor.
class ListInspectorTest : public OrganiserFixture {
protected:
    void SetUp() override {
        OrganiserFixture::SetUp();
        // This runs only after the base SetUp has pointed the settings at the test's own folder
        // and shown the form.
        t = installListInspector(editor);
    }
    void TearDown() override {
        // Only each list's change count is reset here, and the base fixture's TearDown is not
        // called.
        for (ListSlot& list : t->lists.table) list.changeCount = 0;
    }
    // Writes an empty question document named `name` into the test's folder.
    std::string question(const std::string& name) { return dir.write(name, "<mvQuestion></mvQuestion>"); }
    // A saved list file holding references to these question files.
    std::string listFile(const std::string& name, const std::vector<std::string>& questions,
                         const std::string& categories = {}) {
        std::string files;
        // Each path becomes one mvQuestionRef through newReference, in the order given; an empty
        // vector leaves questionFiles empty.
        for (const std::string& q : questions) files += "<mvQuestionRef>" + newReference(q) + "</mvQuestionRef>";
        // The default list markup, with its questionFiles and mvCategories replaced; categories
        // default to none.
        const std::string markup =
            setTag(setTag(defaultListMarkup(editor.uiTexts), "questionFiles", files), "mvCategories", categories);
        const std::string path = dir.file(name);
        writeKindFile(path, "<mvTestList>" + markup + "</mvTestList>");
        return path;
    }
    std::vector<std::string> files(int slot) const {
        std::vector<std::string> names;
        // Bare file names from each reference's mvFileAbs, in list order; `slot` is not
        // range-checked.
        for (const std::string& ref : t->lists.table[static_cast<size_t>(slot)].refs)
            names.push_back(fileNameOfPath(getTagText(ref, "mvFileAbs")));
        return names;
    }
    ListSlot& slot(int i) { return t->lists.table[static_cast<size_t>(i)]; }
    QString message(int n) const { return platform::fromCp1252(text(n)); }

    TTest* t = nullptr;
};
