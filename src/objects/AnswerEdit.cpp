#include "AnswerEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <initializer_list>

#include "../shared/Mvutils.h"

namespace {

// Keys that move the caret, select or copy: they leave the text as it is.
bool leavesTextAlone(QKeyEvent* event) {
    static constexpr std::initializer_list<QKeySequence::StandardKey> keys = {
        QKeySequence::MoveToNextChar,       QKeySequence::MoveToPreviousChar,   QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,   QKeySequence::MoveToStartOfLine,    QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,   QKeySequence::MoveToEndOfBlock,     QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,  QKeySequence::SelectNextChar,       QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,       QKeySequence::SelectPreviousWord,   QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,      QKeySequence::SelectStartOfBlock,   QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument, QKeySequence::SelectAll,
        QKeySequence::Copy,
    };
    for (QKeySequence::StandardKey key : keys)
        if (event->matches(key)) return true;
    return false;
}

}  // namespace

AnswerEdit::AnswerEdit(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void AnswerEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_Backspace:
        if (editingKey && editingKey(FieldEditingKey::backspace)) QLineEdit::keyPressEvent(event);
        event->accept();
        return;
    case Qt::Key_Delete:
        if (editingKey) editingKey(FieldEditingKey::deleteKey);
        event->accept();
        return;
    default:
        break;
    }
    if (leavesTextAlone(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString text = event->text();
    // Shortcuts (Ctrl+V, ...) type no character here, whatever text they
    // carry; Ctrl with Alt is AltGr on some keyboards, which types one.
    const Qt::KeyboardModifiers keys = event->modifiers();
    const bool shortcut =
        (keys & Qt::MetaModifier) || ((keys & Qt::ControlModifier) && !(keys & Qt::AltModifier));
    if (shortcut || text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() == 127) {
        if (editingKey) editingKey(FieldEditingKey::other);
        return;
    }
    const char c = unicodeToCp1252(text[0].unicode());
    // A character the code page lacks would come back as "?": it is no key
    // the box knows.
    if (cp1252ToUnicode(static_cast<unsigned char>(c)) != text[0].unicode()) return;
    if (characterTyped && characterTyped(c)) insert(text);
}

// The middle button pastes the selection elsewhere; not here.
void AnswerEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void AnswerEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
