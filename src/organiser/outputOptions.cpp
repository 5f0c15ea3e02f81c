/*
 * Shows and edits the results rules of the current list in a grid, with two option boxes, inside a
 * tool window. The host gives the current slot, its markup, its categories and the change count;
 * the editor gives the interface texts, spoken messages, language switches and the main window's
 * centre. loadRules fills the grid from the list's markup, and rulesMarkup writes it back. Both go
 * through shownWords, the language words that the grid's cells are written in, which
 * applyLanguageCaptions carries over to the new language. Clicks and keys on a cell go through
 * chooseCell. It either opens a number or message cell for typing, or opens a popup menu that
 * remembers its row and column in selectedRow and selectedColumn until a menu item writes the
 * cell.
 */
#include "organiser/outputOptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QVBoxLayout>
#include <array>

#include "platform/Dialogs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "sharedui/windowPlace.h"

using namespace resultsRules;

namespace {

// One header row, then one row for each rule, so rule i sits at grid row i + 1.
constexpr int gridRows = maxRules + 1;
// The designed width of each column, in column order; fitColumns widens them but never goes below
// these.
constexpr std::array<int, columnCount> columnWidths{20, 18, 17, 65, 17, 75, 19, 39, 331};

// A menu shows "&" as the mark of a shortcut key; a category name shows as typed.
QString menuCaption(const std::string& caption) { return platform::fromCp1252(caption).replace('&', "&&"); }

// What a number cell takes while the author types: a character that the list
// would not store is refused at once instead of vanishing when it is saved.
class TypedNumberValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text, as it would be after the keystroke, is checked after conversion to the
    // stored code page. Invalid makes the line edit refuse the keystroke, so the cell never holds
    // a character the list would drop.
    State validate(QString& input, int&) const override {
        return acceptsTypedNumber(platform::toCp1252(input)) ? Acceptable : Invalid;
    }
};

// Used only for the number column, so the message column's editor takes any text.
class NumberCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The validator is parented to the line edit and is deleted with it; an editor that is not
        // a line edit is returned without a validator.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setValidator(new TypedNumberValidator(line));
        return editor;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// The grid

QWidget* TRulesGrid::openEditor() const {
    // Only while a cell is being typed in, and only the editor at the current cell; otherwise
    // null, so both callers below do nothing.
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

void TRulesGrid::commitOpenEditor() {
    if (QWidget* editor = openEditor()) {
        // commitData writes the typed text into the item before the editor closes; NoHint keeps
        // the current cell from moving.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TRulesGrid::dropOpenEditor() {
    // Without commitData, whatever was typed in the open cell is thrown away.
    if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------------------
// The window

TOutputOptions::TOutputOptions(OutputOptionsHost& host, OrganiserHost& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool), host(host), editor(editor) {
    setObjectName("OutputOptions");
    setMinimumSize(400, 300);
    setMaximumSize(800, 800);
    resize(760, 440);

    ResultsDisplayRulesLabel = new QLabel(this);
    ResultsDisplayRulesLabel->setObjectName("ResultsDisplayRulesLabel");
    ResultsDisplayRulesLabel->setWordWrap(true);

    Output = new TRulesGrid(gridRows, columnCount, this);
    Output->setObjectName("Output");
    Output->horizontalHeader()->hide();
    Output->verticalHeader()->hide();
    // No cell opens by itself: chooseCell decides from the event filter which cell opens for
    // typing and which gets a menu.
    Output->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Output->setSelectionMode(QAbstractItemView::SingleSelection);
    Output->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Rows follow the font's height, so larger fonts do not clip the text.
    Output->verticalHeader()->setDefaultSectionSize(Output->fontMetrics().height() + 6);
    Output->setItemDelegateForColumn(numberColumn, new NumberCellDelegate(Output));
    // The header row and column take the button colour to set them apart from the rule cells.
    const QBrush fixedCell = palette().button();
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            auto* item = new QTableWidgetItem;
            // Header cells are only enabled, so they can be neither selected nor edited. Number
            // and message cells are typed in. The other cells can be selected but are filled only
            // from the popup menus.
            const bool fixed = row == 0 || column == 0;
            if (fixed) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixedCell);
            } else if (column == numberColumn || column == messageColumn) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            Output->setItem(row, column, item);
        }
    }
    for (int column = 0; column < columnCount; ++column) Output->setColumnWidth(column, columnWidths[column]);
    // The viewport receives the mouse releases and the grid itself receives the key presses, so
    // both are filtered.
    Output->viewport()->installEventFilter(this);
    Output->installEventFilter(this);

    ShowScore = new QCheckBox(this);
    ShowScore->setObjectName("ShowScore");
    ShowPercentage = new QCheckBox(this);
    ShowPercentage->setObjectName("ShowPercentage");
    // Only the author's clicks: ticking a box to show a list is no change.
    connect(ShowScore, &QCheckBox::clicked, this, [this] { OptionClick(ShowScore); });
    connect(ShowPercentage, &QCheckBox::clicked, this, [this] { OptionClick(ShowPercentage); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ResultsDisplayRulesLabel);
    layout->addWidget(Output, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ShowScore);
    boxes->addWidget(ShowPercentage);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    // Each menu item starts without a caption: applyLanguageCaptions gives it one, and
    // ComparisonPopClick recognises it by its object name.
    const auto item = [](QMenu* menu, const char* name) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        return action;
    };
    ControlPop = new QMenu(this);
    ControlPop->setObjectName("ControlPop");
    Enabled = item(ControlPop, "Enabled");
    Disabled = item(ControlPop, "Disabled");
    ControlPop->addSeparator();
    DeleteRule = item(ControlPop, "DeleteRule");
    connect(Enabled, &QAction::triggered, this, &TOutputOptions::EnabledClick);
    connect(Disabled, &QAction::triggered, this, &TOutputOptions::DisabledClick);
    connect(DeleteRule, &QAction::triggered, this, &TOutputOptions::DeleteRuleClick);

    TypePop = new QMenu(this);
    TypePop->setObjectName("TypePop");
    Percentage = item(TypePop, "Percentage");
    Score = item(TypePop, "Score");
    connect(Percentage, &QAction::triggered, this, &TOutputOptions::PercentageClick);
    connect(Score, &QAction::triggered, this, &TOutputOptions::ScoreClick);

    // Left empty here and rebuilt by updateCategoryMenu; one triggered handler serves whatever
    // items it holds at the time.
    CategoryPop = new QMenu(this);
    CategoryPop->setObjectName("CategoryPop");
    connect(CategoryPop, &QMenu::triggered, this, &TOutputOptions::CategoryPopClick);

    ComparisonPop = new QMenu(this);
    ComparisonPop->setObjectName("ComparisonPop");
    Equals = item(ComparisonPop, "Equals");
    EqualsNot = item(ComparisonPop, "EqualsNot");
    Less = item(ComparisonPop, "Less");
    LessEquals = item(ComparisonPop, "LessEquals");
    Greater = item(ComparisonPop, "Greater");
    GreaterEquals = item(ComparisonPop, "GreaterEquals");
    connect(ComparisonPop, &QMenu::triggered, this, &TOutputOptions::ComparisonPopClick);

    // Set before the first applyLanguageCaptions, so that the first rewording goes from these
    // words to the same words and changes nothing.
    shownWords = currentWords();
    // The window's caption and components come from the language file, now
    // and at every change of language.
    editor.addLanguageWindow(this);
    applyLanguageCaptions();
}

void TOutputOptions::applyLanguageCaptions() {
    const std::array<std::pair<QAction*, std::string>, 6> comparisons{{{Equals, "= "},
                                                                      {EqualsNot, "!= "},
                                                                      {Less, "< "},
                                                                      {LessEquals, "<= "},
                                                                      {Greater, "> "},
                                                                      {GreaterEquals, "=> "}}};
    // Comparison i takes text 170 + i after its sign; for example LessEquals, at index 3, shows
    // "<= " followed by text 173.
    for (size_t i = 0; i < comparisons.size(); ++i)
        comparisons[i].first->setText(menuCaption(comparisons[i].second + text(170 + static_cast<int>(i))));
    Enabled->setText(menuCaption(text(176)));
    Disabled->setText(menuCaption(text(177)));
    DeleteRule->setText(menuCaption(text(178)));
    Percentage->setText(menuCaption(text(179)));
    Score->setText(menuCaption(text(180)));
    // The header row: the type column takes text 181, and the columns from the category column to
    // the message column take text 182 onward, one each.
    setCell(0, typeColumn, text(181));
    for (int column = categoryColumn; column <= messageColumn; ++column)
        setCell(0, column, text(182 + column - categoryColumn));
    // Rules on show keep their meaning: their words become the new language's.
    const RuleWords words = currentWords();
    // All maxRules rows are reworded, empty ones included, and written back to the same grid rows.
    std::vector<RuleRow> shown = rows();
    for (size_t i = 0; i < shown.size(); ++i) {
        rewordRow(shown[i], shownWords, words);
        setRow(static_cast<int>(i) + 1, shown[i]);
    }
    // Kept after the rewording, so the next switch starts from the words that the cells now hold.
    shownWords = words;
    fitColumns();
    // The first category item is an interface text, so the menu is rebuilt in the new language.
    updateCategoryMenu();
}

void TOutputOptions::loadRules(const std::string& listMarkup) {
    setCell(0, typeColumn, text(181));
    for (int column = categoryColumn; column <= messageColumn; ++column)
        setCell(0, column, text(182 + column - categoryColumn));
    // Drops any open cell and empties every rule row before the new list's rows are written.
    clearRules();
    // Markup is read with the words of the current language, which then become the grid's words.
    shownWords = currentWords();
    const std::vector<RuleRow> loaded = rowsFromListMarkup(listMarkup, shownWords);
    // QTableWidget::item gives null past the last row, so setCell skips any row beyond the grid.
    for (size_t i = 0; i < loaded.size(); ++i) setRow(static_cast<int>(i) + 1, loaded[i]);
    fitColumns();
}

void TOutputOptions::clearRules() {
    // A cell still open belongs to the rules going away, never to the next.
    Output->dropOpenEditor();
    // Resetting the selected row makes a menu item that comes after this point do nothing.
    for (int row = 1; row < gridRows; ++row) setRow(row, RuleRow{});
    selectedRow = selectedColumn = 0;
}

std::string TOutputOptions::rulesMarkup(int slot) {
    // A cell still open is committed first, so text being typed is part of the markup; this
    // happens even when the slot turns out not to be the current one.
    Output->commitOpenEditor();
    // The grid shows only the current list's rules, so any other slot, or none, gets an empty
    // string.
    if (slot < 0 || slot != host.currentSlot()) return {};
    return rulesValueFromRows(rows(), shownWords);
}

void TOutputOptions::syncOptionBoxes(const std::string& listMarkup) {
    // Any value but 1, or a missing tag, leaves the box unticked. setChecked sends no clicked
    // signal, so syncing counts no change.
    ShowScore->setChecked(getTagInt(listMarkup, "ShowScore", 0) == 1);
    ShowPercentage->setChecked(getTagInt(listMarkup, "ShowPercentage", 0) == 1);
}

std::vector<RuleRow> TOutputOptions::rows() const {
    // Header row and column 0 are left out: grid row r becomes entry r - 1, and column 0 of each
    // entry stays as RuleRow gives it.
    std::vector<RuleRow> all(maxRules);
    for (int row = 1; row < gridRows; ++row)
        for (int column = 1; column < columnCount; ++column)
            all[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = cell(row, column);
    return all;
}

// ---------------------------------------------------------------------------
// What the author does

void TOutputOptions::updateCategoryMenu() {
    CategoryPop->clear();
    // The first item's data holds the text as stored; the caption only escapes "&" for display.
    CategoryPop->addAction(menuCaption(text(186)))->setData(platform::fromCp1252(text(186)));
    CategoryPop->addSeparator();
    const int slot = host.currentSlot();
    // With no current list the menu holds only the first item and the separator.
    if (slot < 0) return;
    for (const std::string& name : host.listCategories(slot))
        if (!name.empty()) CategoryPop->addAction(menuCaption(name))->setData(platform::fromCp1252(name));
}

void TOutputOptions::OptionClick(QCheckBox* box) {
    const int slot = host.currentSlot();
    // While the host reports busy, clicks write nothing.
    if (slot < 0 || host.busy()) return;
    std::string& markup = host.listMarkup(slot);
    // The tag is the box's object name: ticking ShowScore writes ShowScore as 1, unticking writes
    // 0.
    markup = setTag(markup, platform::toCp1252(box->objectName()), box->isChecked() ? "1" : "0");
    host.countChange(slot);
}

void TOutputOptions::OutputMouseUp(const QPoint& pos) {
    if (host.currentSlot() < 0) return;
    // Cleared first, so a click on a header or outside every cell leaves no row for a menu item to
    // act on.
    selectedRow = selectedColumn = 0;
    const QModelIndex index = Output->indexAt(pos);
    if (index.isValid()) chooseCell(index.row(), index.column(), false);
}

bool TOutputOptions::OutputKeyDown(QKeyEvent* key) {
    const QModelIndex at = Output->currentIndex();
    // Returning false lets the grid handle the key itself, for example arrow keys moving between
    // cells.
    if (host.currentSlot() < 0 || !at.isValid() || at.row() == 0 || at.column() == 0) return false;
    // Keys with Ctrl, Alt or Meta pass on, so shortcuts still work; Shift is allowed for typed
    // capitals.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                       key->key() == Qt::Key_F2;
    const bool typed = !opens && !key->text().isEmpty() && key->text().front().isPrint();
    // Typing opens only number and message cells; on a menu cell a printable key is left to the
    // grid.
    if (typed && at.column() != numberColumn && at.column() != messageColumn) return false;
    if (!opens && !typed) return false;
    selectedRow = selectedColumn = 0;
    chooseCell(at.row(), at.column(), true);
    // What is typed on a cell replaces what it held, as in the cell opened.
    if (typed)
        if (auto* line = qobject_cast<QLineEdit*>(Output->indexWidget(at))) {
            line->selectAll();
            QCoreApplication::sendEvent(line, key);
        }
    return true;
}

void TOutputOptions::chooseCell(int row, int column, bool byKeys) {
    // Header cells never open anything.
    if (row == 0 || column == 0) return;
    // An empty enabled cell marks an unused row: a click on any of its cells becomes a question
    // about making a new rule there.
    if (cell(row, enabledColumn).empty()) column = enabledColumn;
    switch (column) {
    case enabledColumn:
        if (cell(row, enabledColumn).empty()) {
            editor.audioMessage("s188");
            if (platform::dialogs().askYesNo(this, platform::fromCp1252(text(188))) == platform::Answer::yes) {
                // The new rule is written in the grid's current words, so it reads in the language
                // on show.
                setRow(row, newRuleRow(shownWords));
                fitColumns();
                countChange();
            }
            return;
        }
        openPopup(ControlPop, row, column, byKeys);
        return;
    case typeColumn:
        openPopup(TypePop, row, column, byKeys);
        return;
    case categoryColumn:
        // The categories may have changed in the list inspector since this
        // window was last activated.
        updateCategoryMenu();
        openPopup(CategoryPop, row, column, byKeys);
        return;
    case comparisonColumn:
        openPopup(ComparisonPop, row, column, byKeys);
        return;
    case numberColumn:
    case messageColumn:
        Output->setCurrentCell(row, column);
        Output->edit(Output->model()->index(row, column));
        // The change is counted as soon as the cell opens, before anything is typed.
        countChange();
        return;
    default:
        return;
    }
}

void TOutputOptions::EnabledClick() {
    // Zero means no popup row is pending: it was cleared by a click, a key, a finished choice or
    // clearRules.
    if (selectedRow == 0) return;
    // The cell takes the grid's current word, so rulesMarkup reads it back with the same words.
    setCell(selectedRow, enabledColumn, shownWords.enabled);
    finishChoice();
}

void TOutputOptions::DisabledClick() {
    if (selectedRow == 0) return;
    setCell(selectedRow, enabledColumn, shownWords.disabled);
    finishChoice();
}

void TOutputOptions::DeleteRuleClick() {
    if (selectedRow == 0) return;
    // The rows below stay where they are; saving skips the empty row.
    setRow(selectedRow, RuleRow{});
    finishChoice();
}

void TOutputOptions::PercentageClick() {
    if (selectedRow == 0) return;
    setCell(selectedRow, typeColumn, shownWords.percentage);
    finishChoice();
}

void TOutputOptions::ScoreClick() {
    if (selectedRow == 0) return;
    setCell(selectedRow, typeColumn, shownWords.score);
    finishChoice();
}

void TOutputOptions::CategoryPopClick(QAction* item) {
    if (selectedRow == 0 || host.currentSlot() < 0 || !item) return;
    // The item's data, not its escaped caption, goes into the cell; the column may then need to be
    // wider.
    setCell(selectedRow, selectedColumn, platform::toCp1252(item->data().toString()));
    fitColumns();
    finishChoice();
}

void TOutputOptions::ComparisonPopClick(QAction* item) {
    if (selectedRow == 0 || host.currentSlot() < 0 || !item) return;
    static const std::array<std::pair<const char*, const char*>, 6> signs{{{"Equals", "="},
                                                                           {"EqualsNot", "!="},
                                                                           {"Less", "<"},
                                                                           {"LessEquals", "<="},
                                                                           {"Greater", ">"},
                                                                           {"GreaterEquals", "=>"}}};
    for (const auto& [name, sign] : signs)
        if (item->objectName() == name) setCell(selectedRow, selectedColumn, sign);
    finishChoice();
}

// ---------------------------------------------------------------------------

bool TOutputOptions::event(QEvent* e) {
    // Activation refreshes the categories, which may have changed in the list inspector.
    if (e->type() == QEvent::WindowActivate) updateCategoryMenu();
    return QWidget::event(e);
}

bool TOutputOptions::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Output->viewport() && e->type() == QEvent::MouseButtonRelease)
        OutputMouseUp(static_cast<QMouseEvent*>(e)->position().toPoint());
    // An open cell takes its own keys.
    if (watched == Output && e->type() == QEvent::KeyPress && !Output->editing() &&
        OutputKeyDown(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::eventFilter(watched, e);
}

void TOutputOptions::showEvent(QShowEvent* e) {
    // Centred on the main window the first time it shows.
    if (!centred) {
        centred = true;
        // Subtracting the window's own centre from the main window's frame centre makes the two
        // centres meet.
        placeWindow(this, editor.frameCentre() - rect().center());
    }
    QWidget::showEvent(e);
}

std::string TOutputOptions::text(int n) const { return editor.uiText(n); }

RuleWords TOutputOptions::currentWords() const {
    // The percentage and score words are texts 179 and 180, the same texts as the Type menu's
    // captions.
    return {text(189), text(190), text(191), text(179), text(180), text(187), text(186), text(192)};
}

std::string TOutputOptions::cell(int row, int column) const {
    const QTableWidgetItem* item = Output->item(row, column);
    // A cell without an item reads as empty.
    return item ? platform::toCp1252(item->text()) : std::string();
}

void TOutputOptions::setCell(int row, int column, const std::string& value) {
    if (QTableWidgetItem* item = Output->item(row, column)) item->setText(platform::fromCp1252(value));
}

void TOutputOptions::setRow(int row, const RuleRow& cells) {
    // Column 0 is never written, so the fixed column keeps its contents.
    for (int column = 1; column < columnCount; ++column) setCell(row, column, cells[static_cast<size_t>(column)]);
}

void TOutputOptions::finishChoice() {
    countChange();
    // Cleared after counting, so a second item chosen without reopening a menu writes nothing.
    selectedRow = selectedColumn = 0;
}

void TOutputOptions::countChange() {
    const int slot = host.currentSlot();
    // With no current list nothing is counted.
    if (slot >= 0) host.countChange(slot);
}

void TOutputOptions::openPopup(QMenu* menu, int row, int column, bool byKeys) {
    // The menu opens without blocking: the item handlers find the cell later through these two
    // fields.
    selectedRow = row;
    selectedColumn = column;
    const QRect cellRect = Output->visualRect(Output->model()->index(row, column));
    // The menu opens at the cell's top left corner, in screen coordinates.
    menu->popup(Output->viewport()->mapToGlobal(cellRect.topLeft()));
    // Opened from the keyboard, the menu shows where its keys start.
    if (byKeys && !menu->actions().isEmpty()) menu->setActiveAction(menu->actions().front());
}

void TOutputOptions::fitColumns() {
    // The words of the grid are wider in some languages than the designed
    // widths: a column grows to show them whole, and never shrinks below its
    // designed width.
    for (int column = enabledColumn; column < messageColumn; ++column) {
        int width = columnWidths[static_cast<size_t>(column)];
        for (int row = 0; row < gridRows; ++row) {
            const QString shown = Output->item(row, column)->text();
            // Ten pixels of room are added to the text's width. For example, a designed width of
            // 17 and a word 40 pixels wide make the column 50.
            if (!shown.isEmpty()) width = std::max(width, Output->fontMetrics().horizontalAdvance(shown) + 10);
        }
        Output->setColumnWidth(column, width);
    }
}
