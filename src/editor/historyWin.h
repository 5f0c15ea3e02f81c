// THistory: the History window, a tool window listing the last 25 undo steps
// of the active question window; picking a row moves the question there.
#pragma once

#include <QWidget>
#include <string>

#include "editor/historyRows.h"

class QTableWidget;
class TMDIChild;
class EditorContext;

class THistory : public QWidget, public HistoryRows {
    Q_OBJECT

public:
    // `editor` is the main window, whose active question the History window
    // serves; it outlives the History window (null: nothing is served).
    explicit THistory(QWidget* parent = nullptr, const EditorContext* editor = nullptr);

    QTableWidget* HistoryGrid = nullptr;

    // Start-up: two columns (25 and 300 wide), row 0 reads "1" and text s5.
    void initGrid();
    void positionHistory();
    // Shows the window's rows and selects the row of its position.
    void showRows(const TMDIChild& window) override;
    // Selects the row showing step n without moving the question.
    void HistoryPosition(int n) override;
    // Empties both columns of every row; the selection returns to row 0.
    void clearRows() override;
    // The row of the grid the user picked: moves the active question there.
    void HistorySelect(int row);
    // While a question is tried the grid is disabled and greyed.
    void setTrying(bool trying);
    // The grid's texts, for tests and for the window's own copy.
    std::string cellText(int column, int row) const;
    int selectedRow() const;

private:
    void selectRow(int row);
    bool selecting = false;
    const EditorContext* editor = nullptr;
};
