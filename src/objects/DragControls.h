// The controls of a drag item: the piece a person drags (the item's picture,
// its pointer-over or held-down picture, or a push button captioned with the
// item's name) and the dotted outline of a target while the item is edited.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string>

#include "DesignFrame.h"

class DragPiece : public QWidget {
    Q_OBJECT

public:
    // A picture piece shows `picture` at its own size; a button piece a push
    // button with its caption.
    DragPiece(QWidget* parent, bool button);

    bool isButton() const { return button; }
    // Null until a picture was read into it (picture pieces).
    QPixmap picture;
    // The file the picture was read from (a stored path).
    std::string file;
    void setCaption(const QString& text);
    QString caption() const { return text; }

signals:
    // Positions are relative to the piece. Moves are also sent while no
    // button is held: that is what shows the pointer-over picture.
    void pressed(int x, int y);
    void moved(int x, int y);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool button;
    bool held = false;
    QString text;
};

// A target of the selected item: a dotted outline the author drags and
// sizes like an object's frame.
class TargetFrame : public DesignFrame {
public:
    explicit TargetFrame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
