/*
 * Builds and runs the list inspector: a tool window with a Lists and a Questions menu, five pages
 * on tabs at its right side and two build buttons. The pages are the list tree with the selected
 * question's flags, the details, the test options, the results options and the categories. The
 * constructor builds the menus first, because buildPages puts the menu bar into its layout, and it
 * ends by filling the Questions menu. Texts come by number from the host, and each message or
 * question plays the matching audio message first. busyFlag marks changes the code makes itself,
 * so the tree handlers and the key filter ignore them.
 */
#include "organiser/mvTestInspector.h"
#include "organiser/listBuilds.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "sharedui/languageApply.h"
#include "organiser/listOptions.h"
#include "sharedui/nodeTree.h"
#include "sharedui/radioGroups.h"
#include "sharedui/windowPlace.h"
#include "organiser/setConversionCommand.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/windowPosition.h"

// Set by the constructor. The destructor clears it only while it still points at the inspector
// being destroyed.
TTest* Test = nullptr;

namespace {

// Each helper names its new control so findChild can reach it, as setAdvancedOptionsVisible does
// for BankPasswordLabel.
QLineEdit* edit(QWidget* page, const char* name, int maxLength) {
    auto* e = new QLineEdit(page);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

QLabel* label(QWidget* page, const char* name) {
    auto* l = new QLabel(page);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// addTab takes the new page into the tab widget, which becomes its parent; the caption is a single
// letter.
QWidget* page(QTabWidget* pages, const char* name, const char* caption) {
    auto* p = new QWidget;
    p->setObjectName(name);
    pages->addTab(p, caption);
    return p;
}

}  // namespace

// A tool window of the main window that adopts it: above it, not above
// every window.
TTest::TTest(OrganiserHost& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool), editor(editor) {
    setObjectName("Test");
    setWindowTitle("List Inspector");
    Test = this;
    // buildMenus must run first, because buildPages hands menuBar to its layout.
    buildMenus();
    buildPages();
    resize(430, 620);
    positionTestInspector();
    resetDefaultListMarkup();
    updateListControls();
    // With no list open, the Questions menu holds only its two disabled items.
    rebuildQuestionsMenu();
}

TTest::~TTest() {
    if (Test == this) Test = nullptr;
    // The controls go after the tables: nothing they signal on the way may
    // reach the handlers.
    busyFlag = true;
    for (QObject* control : std::initializer_list<QObject*>{TestTree, SelectedCategories, QuestionCategories, TestPages})
        control->blockSignals(true);
}

QCheckBox* TTest::optionBox(QWidget* page, const char* tag) {
    auto* box = new QCheckBox(page);
    box->setObjectName(tag);
    // The box is added to the page's layout, so the page must already have one. Each page below
    // creates its layout before any optionBox call, and boxes appear in the order of the calls.
    page->layout()->addWidget(box);
    return box;
}

void TTest::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    ListsMenu = menuBar->addMenu("Lists");
    ListsMenu->setObjectName("ListsMenu");
    // Creates an action in the Lists menu, stores it in the given member and connects its
    // triggered signal to the handler.
    const auto item = [this](QAction*& action, const char* name, const char* caption, auto handler) {
        action = ListsMenu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    item(NewList, "NewList", "New Question List", [this] { NewFile(); });
    item(OpenList, "OpenList", "Open Question List...", [this] { OpenTest(); });
    item(SaveList, "SaveList", "Save Question List", [this] { SaveTest(); });
    item(SaveListAs, "SaveListAs", "Save Question List As...", [this] { SaveTestAs(); });
    item(CloseList, "CloseList", "Close Question List", [this] { CloseFile(); });
    ListsMenu->addSeparator();
    item(ConvertTesselFileAction, "ConvertTesselFile1", "Convert a Test Builder Set...", [this] { ConvertTesselFile1(); });
    OpenTesselDialog = makeOpenTesselDialog(this);
    // The titles and filters of the list dialogs, which the language file names.
    new FileDialogTexts(this, "OpenTestDialog", "Open Question List", "Question lists and sets|*.mvl;*.mvs");
    new FileDialogTexts(this, "SaveListDialog", "Save Question List", "Question lists|*.mvl");
    QuestionsMenu = menuBar->addMenu("Questions");
    QuestionsMenu->setObjectName("QuestionsMenu");
}

void TTest::buildPages() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // A plain QWidget has no menu bar of its own, so the layout places it above the pages.
    layout->setMenuBar(menuBar);
    TestPages = new QTabWidget(this);
    TestPages->setObjectName("TestPages");
    TestPages->setTabPosition(QTabWidget::East);
    layout->addWidget(TestPages);

    // L: the tree and the selected question's flags.
    QWidget* l = page(TestPages, "ListPage", "L");
    auto* lLayout = new QVBoxLayout(l);
    TestTree = new NodeTree(l);
    TestTree->setObjectName("TestTree");
    // Every drop on the tree reaches TestTreeDragNodeEvent through this one handler.
    TestTree->dropHandler = [this](QTreeWidgetItem* source, QTreeWidgetItem* destination) {
        TestTreeDragNodeEvent(source, destination);
    };
    // Only the new current item is passed on; the previous one is ignored.
    connect(TestTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { TestTreeChange(node); });
    connect(TestTree, &QTreeWidget::itemSelectionChanged, this, [this] { TestTreeSelectionChange(); });
    connect(TestTree, &QTreeWidget::itemDoubleClicked, this, [this] { TestTreeDblClick(); });
    // Expanding or collapsing a list node switches its image.
    connect(TestTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { setNodeImage(node, true); });
    connect(TestTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { setNodeImage(node, false); });
    lLayout->addWidget(TestTree, 1);
    qIsPreTest = new QCheckBox(l);
    qIsPreTest->setObjectName("qIsPreTest");
    // clicked comes only from user clicks, not from setChecked, so showQuestionDetails can set the
    // box without running preTestChange.
    connect(qIsPreTest, &QCheckBox::clicked, this, [this] { preTestChange(); });
    lLayout->addWidget(qIsPreTest);
    SelectCategoriesLabel = label(l, "SelectCategoriesLabel");
    lLayout->addWidget(SelectCategoriesLabel);
    SelectedCategories = new QListWidget(l);
    SelectedCategories->setObjectName("SelectedCategories");
    SelectedCategories->setMaximumHeight(110);
    // itemChanged also fires when code sets a check state, so showQuestionDetails raises busyFlag
    // around its own setCheckState calls.
    connect(SelectedCategories, &QListWidget::itemChanged, this, [this] { SelectedCategoriesClickCheck(); });
    lLayout->addWidget(SelectedCategories);

    // D: the user details.
    QWidget* d = page(TestPages, "DetailsPage", "D");
    auto* dLayout = new QVBoxLayout(d);
    dLayout->addWidget(label(d, "TestNameLabel"));
    // Name fields take up to 200 characters; the entry labels and the password take up to 60.
    dLayout->addWidget(TestName = edit(d, "TestName", 200));
    dLayout->addWidget(label(d, "ExaminerNameLabel"));
    dLayout->addWidget(ExaminerName = edit(d, "ExaminerName", 200));
    shouldUserEnterDetails = optionBox(d, "shouldUserEnterDetails");
    connect(shouldUserEnterDetails, &QCheckBox::clicked, this, [this] { shouldUserEnterDetailsClick(); });
    dLayout->addWidget(label(d, "userEntryLabelsLabel"));
    dLayout->addWidget(userEntryLabel1 = edit(d, "userEntryLabel1", 60));
    dLayout->addWidget(userEntryLabel2 = edit(d, "userEntryLabel2", 60));
    dLayout->addWidget(userEntryLabel3 = edit(d, "userEntryLabel3", 60));
    dLayout->addWidget(label(d, "BankPasswordLabel"));
    dLayout->addWidget(BankPassword = edit(d, "BankPassword", 60));
    BankPassword->setEchoMode(QLineEdit::Password);
    dLayout->addStretch(1);
    // The filter counts key releases in these edits as changes to the current list.
    for (QLineEdit* e : {TestName, ExaminerName, userEntryLabel1, userEntryLabel2, userEntryLabel3, BankPassword})
        e->installEventFilter(this);
    TestName->setToolTip("Enter a name for your test - this will appear in the user's results.");
    ExaminerName->setToolTip(
        "Enter the name of either the creator of the questions or the person primarily responsible for the test.");
    userEntryLabel1->setToolTip(
        "What do you want the user to enter in this first space at the beginning of your test?");
    userEntryLabel2->setToolTip(
        "What do you want the user to enter in this second space at the beginning of your test?");
    userEntryLabel3->setToolTip(
        "What do you want the user to enter in this third space at the beginning of your test?");

    // T: the test options.
    QWidget* t = page(TestPages, "TestOptionsPage", "T");
    auto* tLayout = new QVBoxLayout(t);
    PresentInRandomOrder = optionBox(t, "PresentInRandomOrder");
    tLayout->addWidget(label(t, "NumberOfQuestionsLabel"));
    tLayout->addWidget(NumberOfQuestions = edit(t, "NumberOfQuestions", 4));
    // Read-only by default; eventFilter unlocks it only for an accepted key press.
    NumberOfQuestions->setReadOnly(true);
    NumberOfQuestions->setText("0");
    NumberOfQuestions->installEventFilter(this);
    NumberOfQuestions->setToolTip(
        "This determines the number of questions that are selected at random from the question bank for the test.");
    isExam = optionBox(t, "isExam");
    showBackgroundCover = optionBox(t, "showBackgroundCover");
    allowMarking = optionBox(t, "allowMarking");
    ShowFeedback = optionBox(t, "ShowFeedback");
    allowCheating = optionBox(t, "allowCheating");
    ShowAnswer = optionBox(t, "ShowAnswer");
    tLayout->addStretch(1);
    // These boxes share OptionClick, which is told which box was clicked.
    for (QCheckBox* box : {PresentInRandomOrder, showBackgroundCover, allowMarking, ShowFeedback})
        connect(box, &QCheckBox::clicked, this, [this, box] { OptionClick(box); });
    connect(isExam, &QCheckBox::clicked, this, [this] { isExamClick(); });
    connect(allowCheating, &QCheckBox::clicked, this, [this] { allowCheatingClick(); });
    connect(ShowAnswer, &QCheckBox::clicked, this, [this] { ShowAnswerClick(); });

    // R: the results options.
    QWidget* r = page(TestPages, "ResultsPage", "R");
    auto* rLayout = new QVBoxLayout(r);
    showResultsSummary = optionBox(r, "showResultsSummary");
    showResults = optionBox(r, "showResults");
    ResultsPriority = new QGroupBox(r);
    ResultsPriority->setObjectName("ResultsPriority");
    auto* priorityLayout = new QVBoxLayout(ResultsPriority);
    ResultsSummaryPriority = new QRadioButton(ResultsPriority);
    ResultsSummaryPriority->setObjectName("ResultsSummaryPriority");
    ResultsSummaryPriorityOff = new QRadioButton(ResultsPriority);
    ResultsSummaryPriorityOff->setObjectName("ResultsSummaryPriorityOff");
    priorityLayout->addWidget(ResultsSummaryPriority);
    priorityLayout->addWidget(ResultsSummaryPriorityOff);
    keepTabOnCheckedButton({ResultsSummaryPriority, ResultsSummaryPriorityOff});
    rLayout->addWidget(ResultsPriority);
    allowSaving = optionBox(r, "allowSaving");
    allowPrinting = optionBox(r, "allowPrinting");
    allowFinishedQuestionViewing = optionBox(r, "allowFinishedQuestionViewing");
    UseMinimumAsPercentageBaseline = optionBox(r, "UseMinimumAsPercentageBaseline");
    VerboseResults = optionBox(r, "VerboseResults");
    OutputOptionsButton = new QPushButton(r);
    OutputOptionsButton->setObjectName("OutputOptionsButton");
    OutputOptionsButton->setFlat(true);
    OutputOptionsButton->setToolTip("This allows you to select messages users will see depending upon how they have done.");
    rLayout->addWidget(OutputOptionsButton);
    rLayout->addStretch(1);
    for (QCheckBox* box :
         {allowSaving, allowPrinting, allowFinishedQuestionViewing, UseMinimumAsPercentageBaseline, VerboseResults})
        connect(box, &QCheckBox::clicked, this, [this, box] { OptionClick(box); });
    for (QCheckBox* box : {showResultsSummary, showResults})
        connect(box, &QCheckBox::clicked, this, [this, box] { showResultsClick(box); });
    for (QRadioButton* radio : {ResultsSummaryPriority, ResultsSummaryPriorityOff})
        connect(radio, &QRadioButton::clicked, this, [this] { ResultsSummaryPriorityClick(); });
    connect(OutputOptionsButton, &QPushButton::clicked, this, [this] { OutputOptionsButtonClick(); });

    // C: the list's categories.
    QWidget* c = page(TestPages, "CategoriesPage", "C");
    auto* cLayout = new QVBoxLayout(c);
    cLayout->addWidget(label(c, "CategoriesLabel"));
    // There is one row for each allowed list category. Every row gets an empty item up front, so
    // each cell exists for editing and for cellChanged.
    QuestionCategories = new QTableWidget(maxListCategories, 1, c);
    QuestionCategories->setObjectName("QuestionCategories");
    QuestionCategories->horizontalHeader()->hide();
    QuestionCategories->horizontalHeader()->setStretchLastSection(true);
    QuestionCategories->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int row = 0; row < maxListCategories; ++row) QuestionCategories->setItem(row, 0, new QTableWidgetItem);
    // cellChanged also fires when code sets a cell's text, so CategoriesSetEditText runs for those
    // changes too.
    connect(QuestionCategories, &QTableWidget::cellChanged, this, [this](int row, int) { CategoriesSetEditText(row); });
    cLayout->addWidget(QuestionCategories);

    connect(TestPages, &QTabWidget::currentChanged, this, [this](int index) { TestPagesChange(index); });

    // The two builds under the pages.
    auto* buttons = new QHBoxLayout;
    CreateWebPagesButton = new QPushButton(this);
    CreateWebPagesButton->setObjectName("CreateWebPagesButton");
    BuildButton = new QPushButton(this);
    BuildButton->setObjectName("BuildButton");
    buttons->addWidget(CreateWebPagesButton);
    buttons->addWidget(BuildButton);
    layout->addLayout(buttons);
    // wireListBuilds runs last, once both build buttons exist.
    wireListBuilds(*this);
}

std::string TTest::text(int number) const { return editor.uiText(number); }

void TTest::tell(int textNumber, const std::string& extra) {
    // The audio message name is "s" and the number, so 309 plays "s309" before the dialog shows.
    editor.audioMessage("s" + std::to_string(textNumber));
    platform::dialogs().message(this, platform::fromCp1252(text(textNumber) + extra));
}

bool TTest::mayReplace(const std::string& target) {
    // The save dialog leaves replacing a file to its caller.
    constexpr int textReplaceFile = 403;
    // True when the target does not exist yet or the author agrees to replace it.
    return !QFileInfo::exists(platform::fromStoredPath(target)) ||
           confirm(textReplaceFile, text(textReplaceFile) + "\r\n" + target);
}

bool TTest::confirm(int audioNumber, const std::string& question) {
    // Only a yes answer gives true; any other answer counts as no.
    return ask(audioNumber, question, &platform::Dialogs::askYesNo) == platform::Answer::yes;
}

// The member pointer chooses which Dialogs button set is shown; confirm passes
// &platform::Dialogs::askYesNo.
platform::Answer TTest::ask(int audioNumber, const std::string& question,
                            platform::Answer (platform::Dialogs::*buttons)(QWidget*, const QString&)) {
    editor.audioMessage("s" + std::to_string(audioNumber));
    return (platform::dialogs().*buttons)(this, platform::fromCp1252(question));
}

std::string& TTest::listMarkup(int slot) {
    // Every invalid slot gets the same static string, which is cleared on each such call, so text
    // written to it never reaches a list.
    static std::string none;
    if (!lists.valid(slot)) {
        none.clear();
        return none;
    }
    return lists.table[static_cast<size_t>(slot)].markup;
}

// Empty category rows are left out, so the result holds only the names in use, in row order.
std::vector<std::string> TTest::listCategories(int slot) const {
    std::vector<std::string> names;
    if (!lists.valid(slot)) return names;
    for (const std::string& name : lists.table[static_cast<size_t>(slot)].categories)
        if (!name.empty()) names.push_back(name);
    return names;
}

void TTest::countChange(int slot) {
    // changeCount only grows, and an invalid slot is ignored.
    if (lists.valid(slot)) ++lists.table[static_cast<size_t>(slot)].changeCount;
}

void TTest::showTestInspector() {
    show();
    raise();
}

void TTest::positionTestInspector() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    // The window's left edge is set 438 pixels short of the available area's width and 20 pixels
    // below its top.
    placeWindow(this, {desktop.width() - 438, desktop.top() + 20});
}

void TTest::setAdvancedOptionsVisible(bool shown) {
    // Categories, the bank's password and the finer results options are for
    // the author who asked for the advanced controls.
    for (QWidget* control :
         std::initializer_list<QWidget*>{SelectCategoriesLabel, SelectedCategories, findChild<QLabel*>("BankPasswordLabel"),
                                         BankPassword, OutputOptionsButton, ShowFeedback, UseMinimumAsPercentageBaseline,
                                         VerboseResults})
        if (control) control->setVisible(shown);
    // Only the Categories tab is hidden; its page stays in the tab widget.
    if (auto* categories = findChild<QWidget*>("CategoriesPage"))
        TestPages->setTabVisible(TestPages->indexOf(categories), shown);
    // The author finds the list's questions in front, whichever page went.
    if (auto* questions = findChild<QWidget*>("ListPage")) TestPages->setCurrentWidget(questions);
}

bool TTest::inspectorShown() const { return isVisible(); }

// For example, x 120 and y 40 give "120x40", the form that restoreInspector parses.
std::string TTest::inspectorPosition() const { return std::to_string(x()) + "x" + std::to_string(y()); }

void TTest::restoreInspector(bool shown, const std::string& position) {
    int left = 0, top = 0;
    // A place kept from a larger screen is brought within this one.
    if (parseWindowPosition(position, left, top)) placeWindow(this, {left, top});
    // A false `shown` does not hide the window; it only skips showing it.
    if (shown) showTestInspector();
}

// In the other filtered edits, a key release counts as a change only when busyFlag is down and a
// list is current.
bool TTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumberOfQuestions) {
        // Only digits and Delete change the number; every key release locks it again.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            // Keys with no text, or with more than one character, are passed as 0.
            const char32_t c = typed.size() == 1 ? typed.at(0).unicode() : 0;
            NumberOfQuestions->setReadOnly(!numberOfQuestionsKeyAccepted(c, key->key() == Qt::Key_Delete));
        } else if (event->type() == QEvent::KeyRelease) {
            NumberOfQuestions->setReadOnly(true);
        }
    } else if (event->type() == QEvent::KeyRelease && !busyFlag && lists.valid(lists.current)) {
        // A key released in a Details edit counts as a change; the value
        // reaches the markup when the list is saved or left.
        countChange(lists.current);
    }
    // The base filter does not consume the event, so the edit still gets the key press and types
    // only when it was left writable.
    return QWidget::eventFilter(watched, event);
}
