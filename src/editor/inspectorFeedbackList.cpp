// The list of the question's feedback boxes on the property window and the
// button that adds one. The question window writes the list; picking a row
// (mouse or keys) selects that box there, hidden boxes included.
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "editor/propertyWindowShell.h"
#include "editor/inspect.h"
#include "editor/inspectorCommands.h"
#include "platform/Texts.h"

namespace {

// Shown anew (its page, or the property window, shown again) with no box
// picked, the list starts from its first row, whatever it was scrolled to
// before. Looked at once the command that showed it is done: a box picked
// is deselected and selected anew, its page going and coming back
// meanwhile, and the list then keeps its place, scrolled only as far as
// the box needs.
class ShowFromTheFirstRow final : public QObject {
public:
    explicit ShowFromTheFirstRow(QTableWidget* list) : QObject(list), list(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (list->isVisible() && !list->currentIndex().isValid()) list->scrollToTop();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QTableWidget* list;
};

}  // namespace

void TInspector::buildFeedbackList() {
    FeedbackList = new QTableWidget(static_cast<int>(feedbackRowIds.size()), 2, this);
    FeedbackList->setObjectName("FeedbackList");
    FeedbackList->verticalHeader()->hide();
    FeedbackList->verticalHeader()->setDefaultSectionSize(14);
    // The shown/hidden column keeps its words whole; the names take the rest.
    FeedbackList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FeedbackList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FeedbackList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FeedbackList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FeedbackList->setSelectionMode(QAbstractItemView::SingleSelection);
    FeedbackList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list to pick from, not a grid to fill in: Tab and Shift+Tab go on to
    // the page's other controls, the arrow keys move within the list.
    FeedbackList->setTabKeyNavigation(false);
    // Four whole boxes show below the header, however tall the font makes a
    // row: picking the fourth box never scrolls the first out of sight.
    constexpr int rowsShown = 4;
    FeedbackList->setFixedHeight(FeedbackList->horizontalHeader()->sizeHint().height() +
                                 rowsShown * FeedbackList->rowHeight(0) + 2 * FeedbackList->frameWidth());
    new ShowFromTheFirstRow(FeedbackList);
    connect(FeedbackList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row == previousRow || row < 0 || row >= static_cast<int>(feedbackRowIds.size())) return;
        const std::string& id = feedbackRowIds[static_cast<size_t>(row)];
        if (id.empty()) return;
        if (InspectorCommands* window = activeCommands()) window->selectFeedback(id);
    });

    auto* create = new QPushButton(this);
    create->setObjectName("CreateNewFeedback");
    // Tab reaches it from the list and the space bar presses it; a click
    // leaves the focus where it was.
    create->setFocusPolicy(Qt::TabFocus);
    QPalette palette = create->palette();
    palette.setColor(QPalette::Button, QColor(0xFF, 0xF2, 0xD8));
    create->setPalette(palette);
    connect(create, &QPushButton::clicked, this, [this] {
        if (InspectorCommands* window = activeCommands()) window->CreateNewFeedback();
    });
}

void TInspector::showFeedbackList(const std::vector<FeedbackRow>& rows, int selectedRow) {
    const QSignalBlocker blocker(FeedbackList);
    FeedbackList->clearContents();
    feedbackRowIds.fill("");
    const std::string shown = shell ? shell->uiText(29) : std::string();
    const std::string hidden = shell ? shell->uiText(30) : std::string();
    const size_t count = std::min(rows.size(), feedbackRowIds.size());
    for (size_t r = 0; r < count; ++r) {
        feedbackRowIds[r] = rows[r].id;
        const int row = static_cast<int>(r);
        FeedbackList->setItem(row, 0, new QTableWidgetItem(platform::fromCp1252(rows[r].name)));
        FeedbackList->setItem(row, 1, new QTableWidgetItem(platform::fromCp1252(rows[r].shown ? shown : hidden)));
    }
    // The current row follows the selected box, so that picking any other
    // row, or this one once the box is deselected, is a change. A pick
    // scrolls only as far as needed to show its row.
    if (selectedRow >= 0 && selectedRow < static_cast<int>(count)) {
        FeedbackList->setCurrentCell(selectedRow, 0);
        FeedbackList->selectRow(selectedRow);
    } else {
        FeedbackList->setCurrentCell(-1, -1);
        FeedbackList->clearSelection();
    }
}

void TInspector::feedbackCriteriaClick(int criteria) {
    if (!windowCheck()) return;
    commitProperty("FeedbackCriteria", std::to_string(criteria));
}
