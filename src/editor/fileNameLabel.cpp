/*
 * Keeps the whole file name as the label's text and tooltip, but paints only a copy shortened in
 * the middle to the contents width; its size hints ask for just four average characters.
 */
#include "editor/fileNameLabel.h"

#include <QPainter>
#include <QStyle>

FileNameLabel::FileNameLabel(QWidget* parent) : QLabel(parent) {}

void FileNameLabel::setFileName(const QString& name) {
    setText(name);
    setToolTip(name);
}

QString FileNameLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

// The preferred size is the minimum, so a long name never asks the page for more room.
QSize FileNameLabel::sizeHint() const { return minimumSizeHint(); }

QSize FileNameLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void FileNameLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
