// The list organiser without the editor, for widget tests: a plain main
// window `form` shown, the recording editor `editor` over it, its own
// settings folder and scripted dialogs.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "../unit/testdir.h"
#include "RecordingEditor.h"
#include "ScriptedDialogs.h"

class OrganiserFixture : public testing::Test {
protected:
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        form->resize(1200, 900);
        form->show();
    }

    std::string text(int n) const { return editor.uiText(n); }

    TestDir settingsDir;
    TestDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    RecordingEditor editor{*form};
};
