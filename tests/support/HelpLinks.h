// A link of the help viewer clicked as the reader clicks it: the pointer on
// the middle of the link's words, pressed and released there, through the
// viewer's window.
#pragma once

#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

// False when the page shows no link to `href`.
inline bool clickHelpLink(QTextBrowser* viewer, const QString& href) {
    for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment words = piece.fragment();
            if (!words.charFormat().isAnchor() || words.charFormat().anchorHref() != href) continue;
            QTextCursor middle(viewer->document());
            middle.setPosition(words.position() + words.length() / 2);
            const QPoint at = viewer->viewport()->mapTo(viewer->window(), viewer->cursorRect(middle).center());
            QTest::mouseClick(viewer->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
    return false;
}
