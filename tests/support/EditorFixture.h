// A running editor for widget tests: the main window on its own settings
// folder with a recording sound device and scripted dialogs, shown, and one
// blank question window `w` (unless the test starts with none). Nothing is
// left to ask about when a test ends.
#pragma once

#include <QByteArray>
#include <gtest/gtest.h>

#include <memory>

#include "../unit/testdir.h"
#include "ForgetChanges.h"
#include "RecordingMediaDevice.h"
#include "ScriptedDialogs.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "objects/Mvobject.h"

class EditorFixture : public testing::Test {
protected:
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        mvObject::highlightWait = [](int) {};
        form = std::make_unique<TMainForm>(nullptr, &device);
        form->resize(1200, 900);
        form->show();
        if (startsWithBlankQuestion()) w = MainForm->openQuestionFile("", false);
    }
    void TearDown() override {
        forgetUnsavedChanges(*MainForm);
        form.reset();
    }

    std::string text(int n) const { return MainForm->uiText(n); }
    // Tests of opening and closing windows start with none.
    virtual bool startsWithBlankQuestion() const { return true; }

    TestDir settingsDir;
    TestDir dir;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    TMDIChild* w = nullptr;
};
