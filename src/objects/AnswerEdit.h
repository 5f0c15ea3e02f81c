// The one-line box an answer is typed into while a question is tried. Its
// owner judges every key that would change the text; nothing else reaches
// the text: no paste, cut, drop, undo, Delete or input-method text. Caret
// moves, selecting and copying work as in any box; Enter, Tab and Escape go
// on to the window.
#pragma once

#include <QLineEdit>
#include <functional>

#include "fieldRules.h"

class AnswerEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit AnswerEdit(QWidget* parent);

    // A typed character as a code-page byte: true lets it in.
    std::function<bool(char)> characterTyped;
    // Backspace, Delete and any other key that types nothing: true lets
    // Backspace do its work.
    std::function<bool(FieldEditingKey)> editingKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
