// The file name a file control shows. A long name is shortened in the middle
// ("holiday ... beach.gif") to the width the page gives it, so it never
// widens the page; its hint holds the whole name.
#pragma once

#include <QLabel>

class FileNameLabel : public QLabel {
    Q_OBJECT

public:
    explicit FileNameLabel(QWidget* parent = nullptr);
    // Shows `name` (empty for no file).
    void setFileName(const QString& name);
    // The text as drawn at the present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
