// The tree of the open documents that both programs show: the list
// inspector's lists and the builder's sets, each with its questions. Qt
// never moves a node itself: a drop is handed, with its source and
// destination nodes, to the one handler the owner gives, which rebuilds the
// nodes from the document it changed.
#pragma once

#include <QTreeWidget>
#include <functional>

class NodeTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit NodeTree(QWidget* parent = nullptr);
    std::function<void(QTreeWidgetItem* source, QTreeWidgetItem* destination)> dropHandler;
    // Image indices: 0 a collapsed document, 1 an expanded one, 2 a
    // question, 3 a selected question.
    static QIcon image(int index);
    // A question's node: image 2, and image 3 while it is selected.
    static QIcon questionIcon();
    static constexpr int imageRole = Qt::UserRole + 1;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* dragged = nullptr;
    void startDrag(Qt::DropActions actions) override;
};
