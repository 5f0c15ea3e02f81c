// The tree of the open lists. Qt never moves a node itself: a drop is handed,
// with its source and destination nodes, to the one handler the inspector
// gives, which rebuilds the nodes from the list it changed.
#pragma once

#include <QTreeWidget>
#include <functional>

class ListTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListTree(QWidget* parent = nullptr);
    std::function<void(QTreeWidgetItem* source, QTreeWidgetItem* destination)> dropHandler;
    // Image indices: 0 a collapsed list, 1 an expanded one, 2 a question,
    // 3 a selected question.
    static QIcon image(int index);
    static constexpr int imageRole = Qt::UserRole + 1;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* dragged = nullptr;
    void startDrag(Qt::DropActions actions) override;
};
