// A template builder about to start as the program starts it: a program
// folder of its own with the English language file, an empty graphic style
// and the help pages, a settings folder of its own, recording devices,
// scripted dialogs, and a screen the start-up checks accept.
#pragma once

#include <QSize>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../unit/testdir.h"
#include "RecordingDesktopServices.h"
#include "RecordingMediaDevice.h"
#include "RecordingPrograms.h"
#include "ScopedEnv.h"
#include "ScriptedDialogs.h"
#include "builder/Tessel.h"
#include "platform/Paths.h"
#include "sharedui/helpViewer.h"
#include "sharedui/startUpEnvironment.h"

class BuilderStartFixture : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const std::string built = platform::programFolder();
        program.write("TLLang/English (UK).mvc", TestDir::read(built + "TLLang/English (UK).mvc"));
        fs::create_directories(program.path / "Buttons");
        fs::create_directories(program.path / "TesselTemplates/Default");
        for (const auto& page : fs::directory_iterator(built + "TLHelp"))
            program.write("TLHelp/" + page.path().filename().string(), TestDir::read(page.path().string()));
        programEnv.emplace("MV_PROGRAM_DIR", program.path.string());
        settingsEnv.emplace("MV_SETTINGS_DIR", settingsDir.path.string());
        environment.screen = QSize(1024, 768);
        environment.fileTypeRegistered = [] { return true; };
    }
    void TearDown() override {
        tessel.reset();
        closeHelpViewer();
    }

public:
    // Open to the tables of cases, which change the folders before a start.
    TestDir program, settingsDir;
    std::optional<ScopedEnv> programEnv, settingsEnv;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    RecordingPrograms programs;
    RecordingDesktopServices desktop;
    StartUpEnvironment environment;
    std::unique_ptr<TTessel> tessel;
};
