// The results rules editor: a tool window that shows the rules of the list
// inspector's current list in a grid, edits them through pop-up menus and
// typed cells, and holds the list's ShowScore and ShowPercentage options.
// It reaches the list inspector only through OutputOptionsHost, and the
// editor (texts, audio messages, language lines) through OrganiserHost.
#pragma once

#include <QTableWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "organiser/organiserHost.h"
#include "organiser/outputOptionsHost.h"
#include "organiser/resultsRules.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QMenu;

// The rule grid. Cells are typed in only when the editor opens them; an
// editor still open when the rules are read or replaced is settled first.
class TRulesGrid final : public QTableWidget {
    Q_OBJECT

public:
    using QTableWidget::QTableWidget;
    // Puts what the open cell editor holds into its cell and closes it.
    void commitOpenEditor();
    // Closes the open cell editor without keeping what it holds.
    void dropOpenEditor();
    // A cell is open for typing.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

private:
    QWidget* openEditor() const;
};

class TOutputOptions final : public QWidget {
    Q_OBJECT

public:
    TOutputOptions(OutputOptionsHost& host, OrganiserHost& editor, QWidget* parent = nullptr);

    // Captions of the pop-up items, the grid's headers; rules already shown
    // are put into the words of the language now in use.
    void applyLanguageCaptions();
    // Fills the grid with the rules of a list markup.
    void loadRules(const std::string& listMarkup);
    // Empties rows 1 to 50.
    void clearRules();
    // The `displayRules` value of the grid for the list in `slot`: "" unless
    // that list is the current one, "0" when the grid holds no rule. A cell
    // still being typed in counts as it stands.
    std::string rulesMarkup(int slot);
    // Ticks ShowScore and ShowPercentage as the markup says; no change counts.
    void syncOptionBoxes(const std::string& listMarkup);

    // The rows 1 to 50 as they stand.
    std::vector<resultsRules::RuleRow> rows() const;

    // What the author does.
    void updateCategoryMenu();
    void OptionClick(QCheckBox* box);
    // A mouse button released at `pos` in the grid's viewport.
    void OutputMouseUp(const QPoint& pos);
    // A key pressed on the grid's current cell while no cell is open: Space,
    // Enter and F2 do what a click does, and typing on a number or message
    // opens the cell with what was typed. False leaves the key to the grid.
    bool OutputKeyDown(QKeyEvent* key);
    void EnabledClick();
    void DisabledClick();
    void DeleteRuleClick();
    void PercentageClick();
    void ScoreClick();
    void CategoryPopClick(QAction* item);
    void ComparisonPopClick(QAction* item);

    QLabel* ResultsDisplayRulesLabel = nullptr;
    TRulesGrid* Output = nullptr;
    QCheckBox* ShowScore = nullptr;
    QCheckBox* ShowPercentage = nullptr;
    QMenu* ControlPop = nullptr;
    QMenu* TypePop = nullptr;
    QMenu* CategoryPop = nullptr;
    QMenu* ComparisonPop = nullptr;
    QAction *Enabled = nullptr, *Disabled = nullptr, *DeleteRule = nullptr;
    QAction *Percentage = nullptr, *Score = nullptr;
    QAction *Equals = nullptr, *EqualsNot = nullptr, *Less = nullptr, *LessEquals = nullptr, *Greater = nullptr,
            *GreaterEquals = nullptr;

    // The cell the pop-up menus act on; 0, 0 when none.
    int selectedRow = 0;
    int selectedColumn = 0;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    OutputOptionsHost& host;
    OrganiserHost& editor;
    // The words the grid's rows were written in.
    resultsRules::RuleWords shownWords;
    bool centred = false;

    // Interface text n, and the words of rules in the language now in use.
    std::string text(int n) const;
    resultsRules::RuleWords currentWords() const;
    std::string cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    void setRow(int row, const resultsRules::RuleRow& cells);
    // Ends a pop-up choice: the list counts one change, no cell stays selected.
    void finishChoice();
    void countChange();
    // What a click on the cell does, by the pointer or by a key.
    void chooseCell(int row, int column, bool byKeys);
    void openPopup(QMenu* menu, int row, int column, bool byKeys);
    void fitColumns();
};
