/*
 * A one-column tree whose items can be dragged onto other items of the same tree only. The tree
 * never moves an item itself; it hands the dragged item and the item under the drop to
 * dropHandler.
 */
#include "sharedui/nodeTree.h"

#include <QApplication>
#include <QDropEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/CommandScope.h"

NodeTree::NodeTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::IgnoreAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QIcon NodeTree::image(int index) {
    QStyle* style = QApplication::style();
    switch (index) {
        case 0: return style->standardIcon(QStyle::SP_DirClosedIcon);
        case 1: return style->standardIcon(QStyle::SP_DirOpenIcon);
        // Index 3 is the file icon's selected look saved as a plain icon, so it shows that look in
        // every state. Index 2 and any other index give the file icon as it is.
        case 3: {
            QIcon icon = style->standardIcon(QStyle::SP_FileIcon);
            return QIcon(icon.pixmap(16, 16, QIcon::Selected));
        }
        default: return style->standardIcon(QStyle::SP_FileIcon);
    }
}

QIcon NodeTree::questionIcon() {
    QIcon icon;
    // A question node shows image 3 while selected and image 2 otherwise.
    icon.addPixmap(image(2).pixmap(16, 16), QIcon::Normal);
    icon.addPixmap(image(3).pixmap(16, 16), QIcon::Selected);
    return icon;
}

void NodeTree::startDrag(Qt::DropActions actions) {
    // The drag runs an event loop of its own until the drop: a document
    // opened meanwhile would rebuild the nodes under it.
    const platform::CommandScope underWay;
    dragged = currentItem();
    QTreeWidget::startDrag(actions);
    dragged = nullptr;
}

void NodeTree::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this) event->acceptProposedAction();
    else event->ignore();
}

void NodeTree::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The base call moves the drop indicator under the pointer. The proposed action is then
    // accepted anyway, and dropEvent does nothing when there is no item under the drop.
    QTreeWidget::dragMoveEvent(event);
    event->acceptProposedAction();
}

void NodeTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* destination = itemAt(event->position().toPoint());
    QTreeWidgetItem* source = dragged ? dragged : currentItem();
    // The handler decides what changes; the view is rebuilt from the lists.
    event->setDropAction(Qt::IgnoreAction);
    // Accepted with the ignore action, so no row is removed at the drag's source as after a move,
    // and the base drop, never called, inserts none.
    event->accept();
    if (event->source() == this && source && destination && dropHandler) dropHandler(source, destination);
}
