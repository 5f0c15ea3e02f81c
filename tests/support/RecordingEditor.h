// The editor as the list organiser sees it, for the organiser's tests: the
// texts and component lines of the shipped language file, a progress
// window, question windows that are only a path and a change flag, and a
// record of what the organiser asked of it.
#pragma once

#include <QPoint>
#include <QWidget>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "organiser/listBuildRules.h"
#include "organiser/organiserHost.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/languageFile.h"
#include "sharedui/languageApply.h"
#include "sharedui/progressWindow.h"

class RecordingEditor : public OrganiserHost {
public:
    // A question window: its file and whether it holds unsaved changes.
    struct QuestionWindow {
        std::string filePath;
        bool changed = false;
        bool modified() const { return changed; }
    };

    // The organiser's tool windows stand over `mainWindow`.
    explicit RecordingEditor(QWidget& mainWindow) : mainWindow(mainWindow) {
        uiTexts.assign(410, std::string());
        const LanguageText language =
            parseLanguageText(readKindFile(platform::programFolder() + "EdLang/English.mvc"), {0, 410, 0});
        for (const auto& [n, value] : language.texts) uiTexts[static_cast<size_t>(n)] = value;
        languageLines = language.entries;
    }

    QWidget& mainWindow;
    std::vector<std::string> uiTexts;
    std::vector<LanguageEntry> languageLines;
    std::string lastAudioKey;
    std::string lastQuestionDir;
    std::array<std::string, 30> recentLists;
    int recentListChanges = 0;
    // The last lastTestFiles text handed over.
    std::string rememberedLists;
    std::vector<std::string> openedQuestions;
    // Active first, as the editor lists them; a window opened stays where it is.
    std::deque<QuestionWindow> questionWindows;
    std::vector<int> savedWindows;
    TProgress progress;
    std::unique_ptr<QuestionListService> listInspector;

    // Opens a question window in front of the others.
    QuestionWindow* openQuestionWindow(const std::string& path) {
        questionWindows.push_front(QuestionWindow{path});
        return &questionWindows.front();
    }

    void takeListInspector(std::unique_ptr<QuestionListService> inspector) override { listInspector = std::move(inspector); }
    std::string uiText(int n) const override {
        return n >= 0 && n < static_cast<int>(uiTexts.size()) ? uiTexts[static_cast<size_t>(n)] : std::string();
    }
    const std::vector<std::string>& interfaceTexts() const override { return uiTexts; }
    void audioMessage(const std::string& key) override { lastAudioKey = key; }
    void audioWarning(const std::string& key) override { lastAudioKey = key; }
    void adoptWindow(QWidget* window) override {
        window->setParent(&mainWindow, window->windowFlags());
        addLanguageWindow(window);
    }
    void addLanguageWindow(QWidget* window) override {
        for (const LanguageEntry& line : languageLines) {
            if (line.property == "FormCaption") {
                if (platform::fromCp1252(line.component) == window->objectName())
                    window->setWindowTitle(platform::fromCp1252(line.value));
            } else if (QObject* component = findComponent(window, platform::fromCp1252(line.component))) {
                setComponentText(component, line.property, line.value);
            }
        }
    }
    QPoint windowCentre() const override { return mainWindow.geometry().center(); }
    QPoint frameCentre() const override { return mainWindow.frameGeometry().center(); }
    ProgressReport& progressWindow() override { return progress; }
    std::string lastQuestionFolder() const override { return lastQuestionDir; }
    void setLastQuestionFolder(const std::string& folder) override { lastQuestionDir = folder; }
    bool acceptStoredPath(const QString&, QWidget*) override { return true; }
    std::optional<std::string> acceptDocument(const QString& name, QWidget*) override {
        return platform::toStoredPath(name);
    }
    std::span<std::string> recentListPaths() override { return recentLists; }
    void recentListsChanged() override { ++recentListChanges; }
    void rememberOpenLists(const std::string& stored) override { rememberedLists = stored; }
    void openQuestion(const std::string& path) override { openedQuestions.push_back(path); }
    std::vector<QuestionWindowState> openQuestionWindows() const override {
        std::vector<QuestionWindowState> states;
        for (const QuestionWindow& window : questionWindows) states.push_back({window.filePath, window.changed});
        return states;
    }
    // Its windows hold nothing being typed.
    void storePendingQuestionEdits() override {}
    bool saveQuestionWindows(const std::vector<int>& places) override {
        for (const int place : places) {
            savedWindows.push_back(place);
            questionWindows.at(static_cast<size_t>(place)).changed = false;
        }
        return true;
    }
};
