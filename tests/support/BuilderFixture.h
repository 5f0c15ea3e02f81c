// A running template builder for widget tests: its main window on its own
// settings folder, with a recording sound device, scripted dialogs, the
// texts of the English language file and the graphic styles of the program
// folder, shown with one new set (unless the test starts with none).
#pragma once

#include <QByteArray>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../unit/testdir.h"
#include "RecordingMediaDevice.h"
#include "ScopedEnv.h"
#include "ScriptedDialogs.h"
#include "builder/Tessel.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "sharedui/nodeTree.h"

class BuilderFixture : public testing::Test {
protected:
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        tessel = std::make_unique<TTessel>(nullptr, &device);
        tessel->loadLanguageFile();
        tessel->loadGraphicStyles();
        if (startsWithNewSet()) tessel->newSet();
        tessel->show();
    }
    void TearDown() override { tessel.reset(); }

    virtual bool startsWithNewSet() const { return true; }

public:
    std::string text(int n) const { return tessel->text(n); }
    QString shownText(int n) const { return platform::fromCp1252(text(n)); }
    OpenSets& sets() { return tessel->sets; }
    SetSlot& set(int slot) { return tessel->sets.slot(slot); }
    // Chooses a node as a click does: the window hears of it.
    void choose(QTreeWidgetItem* node) {
        tessel->TestTree->setCurrentItem(nullptr);
        tessel->TestTree->setCurrentItem(node);
    }
    // The captions of a set's node and its question nodes.
    QStringList nodeTexts(int slot) const {
        QStringList texts;
        QTreeWidgetItem* root = tessel->rootNode(slot);
        if (!root) return texts;
        texts << root->text(0);
        for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
        return texts;
    }

protected:
    TestDir settingsDir;
    TestDir dir;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TTessel> tessel;
};

// The builder in a program folder of the test's own, which holds the real
// one's language file: the test adds styles and sounds.
class BuilderInOwnFolder : public BuilderFixture {
protected:
    void SetUp() override {
        realProgram = platform::programFolder();
        const std::string language = "TLLang/English (UK).mvc";
        program.write(language, TestDir::read(realProgram + language));
        env = std::make_unique<ScopedEnv>("MV_PROGRAM_DIR", program.path.string());
        BuilderFixture::SetUp();
    }
    void TearDown() override {
        BuilderFixture::TearDown();
        env.reset();
    }
    std::string realProgram;
    TestDir program;
    std::unique_ptr<ScopedEnv> env;
};
