/*
 * Computes how much of an insertion fits under a length limit and applies that limit to a
 * plain-text box by cutting the tail of each insertion that would pass it.
 */
#include "editor/textLimit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace inspector {

int keptInsertion(int length, int inserted, int limit) {
    // Example: 105 characters now, 10 just inserted, limit 100: excess 5, so 5 stay; if the text
    // was already over the limit the excess exceeds the insertion and none stay.
    const int excess = std::max(0, length - limit);
    return inserted - std::min(inserted, excess);
}

}  // namespace inspector

void limitTextLength(QPlainTextEdit* memo, int limit) {
    QTextDocument* document = memo->document();
    QObject::connect(document, &QTextDocument::contentsChange, memo,
                     [memo, document, limit](int position, int, int added) {
                         // Deletions and texts loaded while signals are blocked are not trimmed.
                         if (added <= 0 || memo->signalsBlocked()) return;
                         // The document counts the closing paragraph mark too.
                         const int length = document->characterCount() - 1;
                         const int kept = inspector::keptInsertion(length, added, limit);
                         if (kept == added) return;
                         QTextCursor cut(document);
                         // Selects the part of the inserted run past the kept characters and
                         // removes it, keeping the start of a paste; the removal adds nothing, so
                         // the handler returns at once when it fires again.
                         cut.setPosition(position + kept);
                         cut.setPosition(position + added, QTextCursor::KeepAnchor);
                         cut.removeSelectedText();
                     });
}
