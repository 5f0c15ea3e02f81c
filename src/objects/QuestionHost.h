// What a question object needs of the question window that owns it. The
// question window implements it; object tests use a small fake.
#pragma once

#include <string>

class QWidget;

class QuestionHost {
public:
    virtual ~QuestionHost() = default;

    // Records undo step `step` with its History label (one command may call
    // this several times with the same step: it stays one step).
    virtual void addHistoryStep(int step, const std::string& label) = 0;
    // The question file, "" while the question is untitled.
    virtual std::string questionFilePath() const = 0;
    // The question settings (the qSettings content).
    virtual std::string questionSettings() const = 0;
    // Interface text number n of the language file ("" when unset).
    virtual std::string uiText(int n) const = 0;
    // Loads the inspector's question page from settings + background markup.
    virtual void showQuestionPage(const std::string& markup) = 0;
    // The surface the window's objects are built and painted on.
    virtual QWidget* surface() = 0;
    // The window's outer width and height (the frame included).
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    // True when an object of this window already carries the id.
    virtual bool idInUse(const std::string& id) const = 0;
};
