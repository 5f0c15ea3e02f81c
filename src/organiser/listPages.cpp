// The list inspector's option pages: loading them from the current list and
// writing each option, the categories and the selected question's flags.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "organiser/listOptions.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Rebuilds the checkable list from the category places, skipping empty names; every item starts
// unchecked.
void fillCategoryItems(QListWidget* items, const ListCategories& categories) {
    items->clear();
    for (const std::string& name : categories) {
        if (name.empty()) continue;
        auto* item = new QListWidgetItem(platform::fromCp1252(name), items);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

}  // namespace

// Fills every control of the option pages from the current list. busyFlag is held for the whole
// fill, so the handlers below, which return while it is set, do not write the values back as
// changes; the earlier value is restored at the end, not cleared.
void TTest::showListOptions() {
    if (!lists.valid(lists.current)) return;
    const bool wasBusy = busyFlag;
    busyFlag = true;
    ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    const std::string& markup = list.markup;
    // Each edit's object name is its markup tag.
    for (QLineEdit* e : {TestName, ExaminerName, userEntryLabel1, userEntryLabel2, userEntryLabel3, BankPassword})
        e->setText(platform::fromCp1252(detailShown(markup, e->objectName().toStdString())));
    NumberOfQuestions->setText(QString::number(getTagInt(markup, "NumberOfQuestions", 0)));
    shouldUserEnterDetails->setChecked(optionTicked(markup, "shouldUserEnterDetails"));
    for (QLineEdit* e : {userEntryLabel1, userEntryLabel2, userEntryLabel3})
        e->setEnabled(shouldUserEnterDetails->isChecked());

    // The places are kept compact, so that grid row r is place r.
    ListCategories compact;
    // With places {"", " A ", "B", ...} the compact table is {"A", "B", ...}: names are trimmed
    // and blanks dropped. It is stored back so that CategoriesSetEditText's row numbers match the
    // places.
    size_t n = 0;
    for (const std::string& name : list.categories)
        if (std::string trimmed = trimText(name); !trimmed.empty()) compact[n++] = std::move(trimmed);
    list.categories = compact;
    // Every row is written, the empty ones too, so a row left from an earlier list shows nothing.
    for (int row = 0; row < maxListCategories; ++row)
        QuestionCategories->item(row, 0)->setText(platform::fromCp1252(list.categories[static_cast<size_t>(row)]));
    fillCategoryItems(SelectedCategories, list.categories);

    if (rulesEditor) rulesEditor->loadRules(markup);
    for (QCheckBox* box : {showBackgroundCover, PresentInRandomOrder, allowMarking, allowCheating, ShowAnswer, ShowFeedback,
                           showResults, showResultsSummary, allowFinishedQuestionViewing, UseMinimumAsPercentageBaseline,
                           VerboseResults, allowSaving, allowPrinting})
        box->setChecked(optionTicked(markup, box->objectName().toStdString()));
    // Runs after the boxes take their markup values, so the loop above cannot overwrite what it
    // sets.
    if (rulesEditor) rulesEditor->syncOptionBoxes(markup);

    // The two radios mirror one element: exactly one is checked.
    const bool priority = optionTicked(markup, "ResultsSummaryPriority");
    ResultsSummaryPriority->setChecked(priority);
    ResultsSummaryPriorityOff->setChecked(!priority);
    const bool choice = priorityChoiceEnabled(markup);
    ResultsSummaryPriority->setEnabled(choice);
    ResultsSummaryPriorityOff->setEnabled(choice);

    isExam->setChecked(optionTicked(markup, "isExam"));
    // Boxes are found by an object name equal to their tag; one not found is skipped.
    for (const char* tag : examLockedOptions)
        if (auto* box = findChild<QCheckBox*>(tag)) box->setEnabled(!isExam->isChecked());
    busyFlag = wasBusy;
}

// Shared by the plain option boxes: the box's object name is the tag written. countChange follows
// each write to the markup.
void TTest::OptionClick(QCheckBox* box) {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setOption(markup, box->objectName().toStdString(), box->isChecked());
    countChange(lists.current);
}

// Turning exam mode on greys the locked boxes but leaves what they show; turning it off shows each
// one's stored value again. busyFlag is held meanwhile so these setChecked calls are not recorded
// as the author's clicks.
void TTest::isExamClick() {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    const bool exam = isExam->isChecked();
    markup = setOption(markup, "isExam", exam);
    const bool wasBusy = busyFlag;
    busyFlag = true;
    for (const char* tag : examLockedOptions) {
        auto* box = findChild<QCheckBox*>(tag);
        if (!box) continue;
        box->setEnabled(!exam);
        if (!exam) box->setChecked(optionTicked(markup, tag));
    }
    busyFlag = wasBusy;
    countChange(lists.current);
}

void TTest::allowCheatingClick() {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setAllowCheating(markup, allowCheating->isChecked());
    // The box is unticked to match the markup, where setAllowCheating has already stored
    // ShowAnswer as "0".
    if (allowCheating->isChecked()) ShowAnswer->setChecked(false);
    countChange(lists.current);
}

void TTest::ShowAnswerClick() {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setShowAnswer(markup, ShowAnswer->isChecked());
    if (ShowAnswer->isChecked()) allowCheating->setChecked(false);
    countChange(lists.current);
}

void TTest::showResultsClick(QCheckBox* box) {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setOption(markup, box->objectName().toStdString(), box->isChecked());
    countChange(lists.current);
    // The same rule as priorityChoiceEnabled, read from the boxes rather than from the markup.
    const bool choice = showResults->isChecked() && showResultsSummary->isChecked();
    ResultsSummaryPriority->setEnabled(choice);
    ResultsSummaryPriorityOff->setEnabled(choice);
}

void TTest::ResultsSummaryPriorityClick() {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setOption(markup, "ResultsSummaryPriority", ResultsSummaryPriority->isChecked());
    countChange(lists.current);
}

void TTest::shouldUserEnterDetailsClick() {
    if (busyFlag || !lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = setOption(markup, "shouldUserEnterDetails", shouldUserEnterDetails->isChecked());
    for (QLineEdit* e : {userEntryLabel1, userEntryLabel2, userEntryLabel3})
        e->setEnabled(shouldUserEnterDetails->isChecked());
    countChange(lists.current);
}

// A cleared cell stores "" in its place; the gap is closed the next time showListOptions compacts
// the places.
void TTest::CategoriesSetEditText(int row) {
    // The grid is filled by the program too; only the author's edits count.
    if (busyFlag || !lists.valid(lists.current) || row < 0 || row >= maxListCategories) return;
    const QTableWidgetItem* cell = QuestionCategories->item(row, 0);
    lists.table[static_cast<size_t>(lists.current)].categories[static_cast<size_t>(row)] =
        trimText(platform::toCp1252(cell ? cell->text() : QString()));
    countChange(lists.current);
}

// On returning to page 0 the category items are rebuilt from the places, picking up grid edits
// made elsewhere, with every check cleared. The question place is taken before the nodes are
// rebuilt, and that question's node is selected again, or the list's root when no question is
// selected.
void TTest::TestPagesChange(int page) {
    if (page != 0 || !lists.valid(lists.current)) return;
    const bool wasBusy = busyFlag;
    busyFlag = true;
    fillCategoryItems(SelectedCategories, lists.table[static_cast<size_t>(lists.current)].categories);
    busyFlag = wasBusy;
    const int place = currentQuestion;
    rebuildQuestionNodes();
    selectNode(place >= 0 ? questionNode(lists.current, place) : rootNode(lists.current));
}

void TTest::preTestChange() {
    if (busyFlag || !lists.valid(lists.current)) return;
    References& refs = lists.table[static_cast<size_t>(lists.current)].refs;
    // Nothing is stored when no question is selected or the place lies past the end of the
    // references.
    if (currentQuestion < 0 || currentQuestion >= static_cast<int>(refs.size())) return;
    std::string& ref = refs[static_cast<size_t>(currentQuestion)];
    // The flag lives inside the reference itself; the node caption is redone to show it.
    ref = setTag(ref, "mvFilePreTest", qIsPreTest->isChecked() ? "1" : "0");
    recaptionSelectedNode();
    countChange(lists.current);
}

void TTest::SelectedCategoriesClickCheck() {
    if (busyFlag || !lists.valid(lists.current)) return;
    References& refs = lists.table[static_cast<size_t>(lists.current)].refs;
    if (currentQuestion < 0 || currentQuestion >= static_cast<int>(refs.size())) return;
    // The checked names in item order, turned back into the stored encoding; none checked gives an
    // empty set for the reference.
    std::vector<std::string> names;
    for (int i = 0; i < SelectedCategories->count(); ++i)
        if (SelectedCategories->item(i)->checkState() == Qt::Checked)
            names.push_back(platform::toCp1252(SelectedCategories->item(i)->text()));
    std::string& ref = refs[static_cast<size_t>(currentQuestion)];
    ref = setReferenceCategories(ref, names);
    recaptionSelectedNode();
    countChange(lists.current);
}

// Does nothing when the inspector has no rules editor.
void TTest::OutputOptionsButtonClick() {
    if (rulesEditor) rulesEditor->showEditor();
}
