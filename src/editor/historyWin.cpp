#include "historyWin.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ChildWin.h"
#include "editor/editorContext.h"
#include "platform/Texts.h"
#include "sharedui/windowPlace.h"

// A tool window of the main window: above it, not above every window.
THistory::THistory(QWidget* parent, const EditorContext* editor)
    : QWidget(parent, Qt::Tool), editor(editor) {
    setObjectName("History");
    setWindowTitle("History");
    // The window's own colour, RGB 225, 223, 211.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(225, 223, 211));
    pal.setColor(QPalette::Base, QColor(225, 223, 211));
    setPalette(pal);
    setAutoFillBackground(true);

    HistoryGrid = new QTableWidget(historyRowCount, 2, this);
    HistoryGrid->setObjectName("HistoryGrid");
    HistoryGrid->horizontalHeader()->hide();
    HistoryGrid->verticalHeader()->hide();
    HistoryGrid->verticalHeader()->setDefaultSectionSize(21);
    HistoryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    HistoryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    HistoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HistoryGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HistoryGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HistoryGrid->setShowGrid(true);
    HistoryGrid->setCursor(Qt::PointingHandCursor);
    HistoryGrid->setPalette(pal);
    for (int row = 0; row < historyRowCount; ++row)
        for (int col = 0; col < 2; ++col) HistoryGrid->setItem(row, col, new QTableWidgetItem());
    // A row picked with the mouse or the keyboard moves the question.
    connect(HistoryGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow) HistorySelect(row);
            });
    // A click on the row already highlighted moves no current cell, yet it
    // is a pick all the same: the highlight may stand on a step the question
    // has since been undone past. On any other row the click comes after the
    // move above, and finds the question already there.
    connect(HistoryGrid, &QTableWidget::cellClicked, this, [this](int row, int) { HistorySelect(row); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HistoryGrid);
    resize(172, 529);
    positionHistory();
}

void THistory::initGrid() {
    HistoryGrid->setColumnCount(2);
    HistoryGrid->setColumnWidth(0, 25);
    HistoryGrid->setColumnWidth(1, 300);
    clearRows();
    HistoryGrid->item(0, 0)->setText("1");
    HistoryGrid->item(0, 1)->setText(editor ? platform::fromCp1252(editor->uiText(5)) : QString());
}

void THistory::positionHistory() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    placeWindow(this, {desktop.width() - 380, desktop.top() + 20});
}

void THistory::selectRow(int row) {
    selecting = true;
    HistoryGrid->selectRow(row);
    HistoryGrid->setCurrentCell(row, 0);
    selecting = false;
}

void THistory::showRows(const TMDIChild& window) {
    for (int row = 0; row < historyRowCount; ++row) {
        HistoryGrid->item(row, 0)->setText(platform::fromCp1252(window.historyRowNumbers[static_cast<size_t>(row)]));
        HistoryGrid->item(row, 1)->setText(platform::fromCp1252(window.historyLabels[static_cast<size_t>(row)]));
    }
    HistoryPosition(window.historyPosition);
}

void THistory::HistoryPosition(int n) {
    const QString wanted = QString::number(n);
    for (int row = 0; row < historyRowCount; ++row)
        if (HistoryGrid->item(row, 0)->text() == wanted) {
            selectRow(row);
            return;
        }
}

void THistory::clearRows() {
    for (int row = 0; row < historyRowCount; ++row) {
        HistoryGrid->item(row, 0)->setText({});
        HistoryGrid->item(row, 1)->setText({});
    }
    selectRow(0);
}

void THistory::HistorySelect(int row) {
    if (selecting || row < 0 || row >= historyRowCount) return;
    bool ok = false;
    const int n = HistoryGrid->item(row, 0)->text().toInt(&ok);
    TMDIChild* window = editor ? editor->activeQuestion() : nullptr;
    if (!ok || n < 1 || !window) {
        if (window) HistoryPosition(window->historyPosition);
        return;
    }
    if (n == window->historyPosition) return;
    // The question moves one step at a time, so every object and the
    // settings pass through each step between.
    if (n > window->historyPosition)
        for (int step = window->historyPosition; step <= n; ++step) window->gotoHistoryStep(step);
    else
        for (int step = window->historyPosition; step >= n; --step) window->gotoHistoryStep(step);
    if (window->historyPosition != n) {
        // The question refused to move (a text is being typed in place): the
        // grid shows where it still stands, and Undo and Redo stay as they were.
        HistoryPosition(window->historyPosition);
        return;
    }
    if (row == historyRowCount - 1) window->Redo->setEnabled(false);
    if (row == 0) window->Undo->setEnabled(false);
}

void THistory::setTrying(bool trying) {
    HistoryGrid->setEnabled(!trying);
    QPalette pal = HistoryGrid->palette();
    pal.setColor(QPalette::Text, trying ? palette().color(QPalette::Disabled, QPalette::Text) : QColor(Qt::black));
    HistoryGrid->setPalette(pal);
}

std::string THistory::cellText(int column, int row) const {
    return platform::toCp1252(HistoryGrid->item(row, column)->text());
}

int THistory::selectedRow() const { return HistoryGrid->currentRow(); }
