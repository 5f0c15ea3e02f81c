// The two pages of the builder's window: the question page, which shows and
// edits one template question, and the details page of the current set
// with its graphic style's preview picture.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidgetItem>

#include "builder/Tessel.h"
#include "builder/setCaptions.h"
#include "builder/setMarkup.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "sharedui/nodeTree.h"

namespace {

// Sets keep their text in code page 1252, and every stored string bound for a widget is turned
// into a QString here.
QString shown(const std::string& stored) { return platform::fromCp1252(stored); }

}  // namespace

// ---------------------------------------------------------------------------
// Question page

void TTessel::NewQuestion() {
    // A negative number means no question was added, so the tree and the page stay as they were.
    const int n = sets.newQuestion(*this);
    if (n < 0) return;
    QTreeWidgetItem* root = rootNode(sets.currentSet);
    if (root) {
        // The node goes in while loading is set, so no handler that checks that flag takes the new
        // node for an edit.
        BusyFlag busy(loading);
        auto* node = new QTreeWidgetItem(QStringList{shown(newQuestionNodeCaption(n))});
        // The node can be dragged and dropped but not edited in place, because its caption follows
        // the question's title.
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        node->setIcon(0, NodeTree::questionIcon());
        root->addChild(node);
    }
    showCurrent();
}

void TTessel::showQuestion(int n) {
    // Questions are numbered from 1 and index the set's question list directly. A number out of
    // range, or one chooseQuestion refuses, leaves the page as it is.
    if (n < 1 || n > maxSetQuestions || !sets.hasCurrentSet()) return;
    if (!sets.chooseQuestion(sets.currentSet, n)) return;
    // Filling the controls raises their change signals. With loading set, questionChange ignores
    // them, so showing a question writes nothing back into it.
    BusyFlag busy(loading);
    const QuestionPage page = questionPage(sets.slot(sets.currentSet).questions[static_cast<size_t>(n)]);
    qDisabled->setChecked(page.disabled);
    Title->setPlainText(shown(page.title));
    for (size_t k = 0; k < 4; ++k) {
        Text[k]->setPlainText(shown(page.texts[k]));
        // A button cannot be cleared while it excludes the others.
        Select[k]->setAutoExclusive(false);
        // Only the button whose index equals selectAnswer is checked: with selectAnswer 2 the
        // third is, and with a value outside 0 to 3 none is.
        Select[k]->setChecked(static_cast<int>(k) == page.selectAnswer);
        Select[k]->setAutoExclusive(true);
    }
    for (size_t k = 0; k < 4; ++k) tf[k]->setItemIndex(page.tf[k]);
    for (size_t k = 0; k < 4; ++k) tType[k]->setItemIndex(page.tType[k]);
    for (size_t k = 0; k < 4; ++k) {
        for (size_t i = 0; i < 5; ++i) answer[k][i]->setText(shown(page.answers[k][i]));
        // Each question shows its answers from the first, wherever the
        // question before was scrolled to.
        ScrollText[k]->verticalScrollBar()->setValue(0);
    }
    // The layout is set directly here, since questionChange, which relayouts on a type change,
    // returns while loading is set.
    QuestionType->setCurrentIndex(page.typeIndex);
    layoutForQuestionType();
    TestPages->setCurrentWidget(Questions);
}

void TTessel::layoutForQuestionType() {
    const QuestionLayout layout = ::layoutForQuestionType(QuestionType->currentIndex());
    OptionPages->setCurrentIndex(layout.page);
    TitleLabel->setText(shown(text(layout.titleText)));
    // Each row caption is the layout's row text followed by the row's number, 1 to 4.
    for (size_t k = 0; k < 4; ++k) TextLabel[k]->setText(shown(text(layout.rowText) + " " + std::to_string(k + 1)));
    // Row 1 always stays visible. With 2 rows, row 2 shows and rows 3 and 4 hide. A row count
    // outside 1 to 4 leaves every row as it was.
    if (layout.rows >= 1 && layout.rows <= 4)
        for (int k = 2; k <= 4; ++k) setRowVisible(k, k <= layout.rows);
}

void TTessel::setRowVisible(int k, bool visible) {
    const size_t row = static_cast<size_t>(k - 1);
    for (QWidget* control : std::initializer_list<QWidget*>{TextLabel[row], Text[row], Select[row], tf[row],
                                                            ScrollText[row], tType[row]})
        control->setVisible(visible);
}

void TTessel::questionChange(QObject* sender) {
    // A change counts only while a question of a set is on show and the page is not being filled.
    if (!sets.hasCurrentSet() || loading || sets.currentQuestion < 0) return;
    std::string value;
    // Text controls give their text in code page 1252, a radio group its item index, the type list
    // its index, and the check box 1 or 0.
    if (auto* m = qobject_cast<QPlainTextEdit*>(sender)) value = platform::toCp1252(m->toPlainText());
    else if (auto* group = qobject_cast<RadioGroup*>(sender)) value = std::to_string(group->itemIndex());
    else if (auto* e = qobject_cast<QLineEdit*>(sender)) value = platform::toCp1252(e->text());
    else if (sender == QuestionType) value = std::to_string(QuestionType->currentIndex());
    else if (sender == qDisabled) value = qDisabled->isChecked() ? "1" : "0";
    // The control's object name tells the set which field of the question the value belongs to. A
    // false answer means nothing was stored, and the tree is left alone.
    const std::string control = sender->objectName().toStdString();
    if (!sets.questionChange(control, value)) return;
    if (sender == Title) {
        const int n = sets.currentQuestion;
        if (QTreeWidgetItem* node = questionNode(sets.currentSet, n))
            node->setText(0, shown(questionNodeCaption(n, sets.slot(sets.currentSet).questions[static_cast<size_t>(n)])));
    }
    if (sender == QuestionType) layoutForQuestionType();
}

void TTessel::updateEnabledState() {
    // Without the flag, clearing the name fields below would reach TestChange as edits.
    BusyFlag busy(loading);
    const bool on = sets.hasCurrentSet();
    for (QWidget* control : std::initializer_list<QWidget*>{
             TestName, ExaminerName, allowCheating, allowPrinting, allowFinishedQuestionViewing, GraphicStyle,
             NewQuestionButton1, NewQuestionButton2, DeleteQuestionButton, PreviewQuestionButton, BuildButton,
             CreateWebPagesButton})
        control->setEnabled(on);
    // The File commands on the set on show wait for one too.
    for (QAction* command : {CloseMenu, Save1, SaveAs1}) command->setEnabled(on);
    // With a set, the fields keep their content. Without one, the names are emptied and the
    // details page is shown.
    if (on) return;
    TestName->clear();
    ExaminerName->clear();
    TestPages->setCurrentWidget(TestDetails);
}

// ---------------------------------------------------------------------------
// Details page

void TTessel::showSetDetails() {
    if (!sets.hasCurrentSet()) return;
    BusyFlag busy(loading);
    TestPages->setCurrentWidget(TestDetails);
    sets.chooseSet(sets.currentSet);
    const std::string& markup = sets.slot(sets.currentSet).setMarkup;
    // The page is filled from the set's markup, which is parsed once into its fields.
    const SetDetails details = setDetails(markup);
    TestName->setText(shown(details.testName));
    ExaminerName->setText(shown(details.examinerName));
    allowCheating->setChecked(details.allowCheating);
    allowFinishedQuestionViewing->setChecked(details.allowFinishedQuestionViewing);
    allowPrinting->setChecked(details.allowPrinting);
    // The style list is positioned only when graphic styles were loaded. styleItem picks the entry
    // for the style the markup names.
    if (GraphicStyle->count() > 0) GraphicStyle->setCurrentIndex(styleItem(styleNames, markup));
    showStylePreview();
}

void TTessel::showStylePreview() {
    // The preview is Style.gif in the style's folder, else Style.jpg, else Style.bmp. A folder
    // holding only Style.bmp fails the first two checks and uses the third.
    std::string path = platform::programFolder() + "TesselTemplates/" + platform::toCp1252(GraphicStyle->currentText()) +
                       "/Style.gif";
    if (!fileExists(path)) path = withExtension(path, ".jpg");
    if (!fileExists(path)) path = withExtension(path, ".bmp");
    if (!fileExists(path)) {
        StyleImage->hide();
        return;
    }
    if (!isMediaFileValid(path)) return;
    QPixmap picture;
    // A picture that passes the check but does not decode shows nothing
    // rather than an older style's picture.
    if (!picture.load(platform::fromStoredPath(path))) {
        StyleImage->clear();
        StyleImage->hide();
        return;
    }
    StyleImage->setPixmap(picture);
    StyleImage->show();
}

void TTessel::TestChange(QObject* sender) {
    // Only check boxes and line edits are handled, and other senders are ignored.
    if (!sets.hasCurrentSet() || loading) return;
    std::string value;
    if (auto* box = qobject_cast<QCheckBox*>(sender)) value = box->isChecked() ? "1" : "0";
    else if (auto* e = qobject_cast<QLineEdit*>(sender)) value = platform::toCp1252(e->text());
    else return;
    if (!sets.testChange(sender->objectName().toStdString(), value)) return;
    // The test name gives the set its caption, so the set nodes are recaptioned.
    if (sender == TestName) recaptionSetNodes();
}

void TTessel::GraphicStyleChange() {
    if (!sets.hasCurrentSet()) return;
    // The style is stored under the fixed name GraphicStyle, and the preview follows the list's
    // new entry.
    sets.testChange("GraphicStyle", platform::toCp1252(GraphicStyle->currentText()));
    showStylePreview();
}
