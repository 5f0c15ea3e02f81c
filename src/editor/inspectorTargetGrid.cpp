// The drag item's target grid on the property window: row r is target slot
// r. Moving the current row (mouse or keys) picks that target in the
// question window, and so does a press on the current row; every change
// typed into a cell goes to the drag item as it is typed. The keys of Undo
// and Redo on the grid act on the question.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "editor/ChildWin.h"
#include "editor/inspect.h"
#include "editor/inspectorCommands.h"
#include "objects/dragRules.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace inspector {

std::array<TargetRow, 100> targetRows(const std::string& targets) {
    static_assert(dragTargetCount == 100);
    DragTargets read;
    readTargets(targets, read);
    std::array<TargetRow, 100> rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        const DragTarget& target = read[r];
        if (!target.inUse() && target.name.empty() && target.mark.empty()) continue;
        rows[r].name = target.name;
        rows[r].mark = formatHundredthsShort(parseHundredths(target.mark), 2);
    }
    return rows;
}

}  // namespace inspector

namespace {

// The cell editor reports each change of its text, not only the final one.
class TargetCellDelegate : public QStyledItemDelegate {
public:
    using Edited = std::function<void(int row, int column, const QString& text)>;
    TargetCellDelegate(QObject* owner, Edited edited) : QStyledItemDelegate(owner), edited(std::move(edited)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, this,
                    [this, row = index.row(), column = index.column()](const QString& text) { edited(row, column, text); });
        return editor;
    }

private:
    Edited edited;
};

// Reports a press of the left button on the grid's current row, which
// moves no current cell and so tells nothing through the grid's signals.
class CurrentRowPress : public QObject {
public:
    using Pressed = std::function<void(int row)>;
    CurrentRowPress(QTableWidget* grid, Pressed pressed) : QObject(grid), grid(grid), pressed(std::move(pressed)) {
        grid->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            const int row = grid->indexAt(press->position().toPoint()).row();
            if (press->button() == Qt::LeftButton && row >= 0 && row == grid->currentRow()) pressed(row);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* grid;
    Pressed pressed;
};

// Takes the keys of Undo and Redo while the widget it watches has the
// focus: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y. No shortcut of another
// window gets them.
class HistoryKeys : public QObject {
public:
    using Pressed = std::function<void(bool redo)>;
    HistoryKeys(QWidget* watched, Pressed pressed) : QObject(watched), pressed(std::move(pressed)) {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Keys the open cell editor leaves pass through the grid too.
        if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
            watched != QApplication::focusWidget())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination typed = key->keyCombination();
        const bool undo = typed == (Qt::CTRL | Qt::Key_Z);
        const bool redo = typed == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) || typed == (Qt::CTRL | Qt::Key_Y);
        if (!undo && !redo) return QObject::eventFilter(watched, event);
        key->accept();
        if (event->type() == QEvent::KeyPress) pressed(redo);
        return event->type() == QEvent::KeyPress;
    }

private:
    Pressed pressed;
};

}  // namespace

void TInspector::buildTargetGrid() {
    DragTargetGrid = new QTableWidget(dragTargetCount, 2, this);
    DragTargetGrid->setObjectName("DragTargetGrid");
    DragTargetGrid->verticalHeader()->hide();
    DragTargetGrid->verticalHeader()->setDefaultSectionSize(14);
    DragTargetGrid->horizontalHeader()->setStretchLastSection(true);
    DragTargetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragTargetGrid->setMinimumHeight(100);
    DragTargetGrid->setItemDelegate(new TargetCellDelegate(
        DragTargetGrid, [this](int row, int column, const QString& text) { targetCellEdited(row, column, text); }));
    // The current cell moves with a click and with the arrow keys alike.
    connect(DragTargetGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (loading || row < 0 || row == previousRow) return;
        if (InspectorCommands* window = activeCommands()) window->selectDragTarget(row);
    });
    // A press on the row already current moves nothing, yet a row without
    // a target is picked all the same and so gets its target, as the first
    // row of a newly selected item, current from the start, must.
    new CurrentRowPress(DragTargetGrid, [this](int row) {
        if (loading || row >= dragTargetCount) return;
        for (int column = 0; column < 2; ++column)
            if (const QTableWidgetItem* cell = DragTargetGrid->item(row, column); cell && !cell->text().isEmpty())
                return;
        if (InspectorCommands* window = activeCommands()) window->selectDragTarget(row);
    });
    // With the grid focused and no cell being typed (an open cell editor
    // keeps its own undo), the keys of Undo and Redo act as the Edit menu's
    // items do.
    new HistoryKeys(DragTargetGrid, [this](bool redo) {
        if (!windowCheck()) return;
        TMDIChild* window = shownWindow;
        (redo ? window->Redo : window->Undo)->trigger();
        // The step left the drag item unselected and the grid's page gone:
        // the focus would fall to the question's page, where the next
        // Ctrl+Z would undo nothing and the next keys would change the
        // question. The keys go to the question window instead, whose Edit
        // menu takes them.
        if (!DragTargetGrid->isVisible() && window->isVisible()) {
            window->window()->activateWindow();
            window->setFocus(Qt::OtherFocusReason);
        }
    });
}

void TInspector::targetCellEdited(int row, int column, const QString& text) {
    InspectorCommands* window = activeCommands();
    if (loading || !window || row < 0 || row >= dragTargetCount) return;
    // A mark goes with the name its row shows; a name is its own text.
    std::string name = platform::toCp1252(text);
    if (column != 0) {
        const QTableWidgetItem* nameCell = DragTargetGrid->item(row, 0);
        name = nameCell ? platform::toCp1252(nameCell->text()) : std::string();
    }
    window->editDragTarget(row, column, name, platform::toCp1252(text));
}

void TInspector::fillTargetGrid(const std::string& markup) {
    const QSignalBlocker blocker(DragTargetGrid);
    // An open cell editor would keep showing the old value.
    if (QWidget* editor = DragTargetGrid->focusWidget(); editor && DragTargetGrid->isAncestorOf(editor))
        DragTargetGrid->setFocus();
    const auto rows = inspector::targetRows(getTagText(markup, "targets"));
    for (int r = 0; r < dragTargetCount; ++r) {
        DragTargetGrid->setItem(r, 0, new QTableWidgetItem(platform::fromCp1252(rows[static_cast<size_t>(r)].name)));
        DragTargetGrid->setItem(r, 1, new QTableWidgetItem(platform::fromCp1252(rows[static_cast<size_t>(r)].mark)));
    }
}

void TInspector::selectTargetRow(int slot) {
    if (slot < 0 || slot >= dragTargetCount) return;
    // The drag item already has this target: moving the row tells it nothing.
    const QSignalBlocker blocker(DragTargetGrid);
    DragTargetGrid->setCurrentCell(slot, std::max(DragTargetGrid->currentColumn(), 0));
}

void TInspector::showTargetCell(int slot, int column, const std::string& text) {
    if (slot < 0 || slot >= dragTargetCount || column < 0 || column > 1) return;
    const QSignalBlocker blocker(DragTargetGrid);
    QTableWidgetItem* cell = DragTargetGrid->item(slot, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        DragTargetGrid->setItem(slot, column, cell);
    }
    cell->setText(platform::fromCp1252(text));
}
