// What every page of the property window shares: loading a page from an
// object's markup, clearing it when nothing is selected, and showing one.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "editor/ChildWin.h"
#include "editor/propertyWindowShell.h"
#include "editor/fileNameLabel.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "objects/Mvtext.h"
#include "shared/Mvutils.h"

using namespace inspectorParts;

namespace {

// The page whose letter it is, or -1.
int pageOfLetter(char letter) {
    // The letters match the one-letter object kinds used throughout the loading code. Any other
    // letter, 'a' included, gives -1, and the callers then do nothing.
    switch (letter) {
    case 'q': return TInspector::questionPage;
    case 't': return TInspector::textPage;
    case 's': return TInspector::shapePage;
    case 'p': return TInspector::picturePage;
    case 'f': return TInspector::fieldPage;
    case 'b': return TInspector::buttonPage;
    case 'v': return TInspector::videoPage;
    case 'd': return TInspector::dragPage;
    case 'y': return TInspector::feedbackPage;
    default: return -1;
    }
}

// The slot of keptMarkup: question, picture, shape, drag, text, field, button, video, feedback.
int keptSlot(char letter) {
    // For example, 'f' is at position 5, which matches the slot list above. Letters not in the
    // string get -1, and keepMarkup and keptMarkupOf then ignore them.
    static const std::string order = "qpsdtfbvy";
    const size_t at = order.find(letter);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Marks a size in the size list that is not one of its own: it is there
// only for the text shown.
constexpr int shownOnlyRole = Qt::UserRole + 1;

void dropShownOnlySizes(QComboBox* sizes) {
    setSilently(sizes, [](QComboBox* b) {
        // The loop walks from the end so that removing an item does not shift the items still to
        // be checked.
        for (int i = b->count() - 1; i >= 0; --i)
            if (b->itemData(i, shownOnlyRole).toBool()) b->removeItem(i);
    });
}

// The font boxes show the font a text is drawn with. A stored name that
// names a screen font shows as stored; any other (a font this computer
// lacks, or none) shows the font the screen puts in its place. A size the
// list does not hold joins it, in its place among the others, while the text
// is shown. Only the author's own choice is stored.
void showDrawnFont(QComboBox* names, QComboBox* sizes, const std::string& markup, const QFont& base) {
    // The name box is touched only when loading left it with no match (index -1). It is then set
    // to the family actually drawn, or left blank if the list lacks that family too.
    const QFontInfo drawn(textAreaFont(markup, base));
    if (names->currentIndex() < 0) {
        const int found = names->findText(drawn.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        setSilently(names, [found](QComboBox* b) { b->setCurrentIndex(found); });
    }
    dropShownOnlySizes(sizes);
    // The stored size is tried first, then the drawn point size. If neither is in the list, the
    // drawn size is inserted in ascending order. For example, with a list of 8, 10, 12 and a drawn
    // size of 11, the scan stops at index 2 and "11" goes in before "12", marked as shown only. A
    // size of 0 or less inserts nothing and leaves the box blank.
    int index = sizes->findText(q(decodeMarkupValue(getTag(markup, "mvFontSize"))),
                                Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        const int points = drawn.pointSize();
        index = sizes->findText(QString::number(points), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0 && points > 0) {
            index = 0;
            while (index < sizes->count() && sizes->itemText(index).toInt() < points) ++index;
            setSilently(sizes, [&](QComboBox* b) {
                b->insertItem(index, QString::number(points));
                b->setItemData(index, true, shownOnlyRole);
            });
        }
    }
    setSilently(sizes, [index](QComboBox* b) { b->setCurrentIndex(index); });
}

}  // namespace

namespace inspectorParts {

void setColourBox(QPushButton* box, const std::string& text) {
    // The stored text is kept on the button, so the exact stored value can be read back later. A
    // text that parses as no colour shows itself in the box over the edit colour.
    box->setProperty("colourText", q(text));
    const QColor colour = colourOf(text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Button, colour.isValid() ? colour : QColor(editColour));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setText(colour.isValid() ? QString() : q(text));
}

}  // namespace inspectorParts

// Fills one control from the value of its tag in the markup. Every change goes through
// setSilently, so the control's change handlers do not store the shown value back.
void TInspector::loadControl(const Control& c, const std::string& markup) {
    const std::string v = getTag(markup, c.tag);
    QWidget* w = c.widget;
    switch (c.kind) {
    case Kind::number:
    case Kind::mark:
    case Kind::name:
    case Kind::answer:
        setSilently(static_cast<QLineEdit*>(w), [&](QLineEdit* e) { e->setText(q(inspector::shownText(c.kind, v))); });
        boxShownAgain(w);
        break;
    case Kind::memo:
        setSilently(static_cast<QPlainTextEdit*>(w),
                    [&](QPlainTextEdit* e) { e->setPlainText(q(inspector::shownText(c.kind, v))); });
        boxShownAgain(w);
        break;
    case Kind::list: {
        auto* box = static_cast<QComboBox*>(w);
        // A default index of -3 is left alone here. For a button, loadPage calls showStyleOfButton
        // once all controls are loaded.
        if (c.defaultIndex == -3) break;  // the button style is detected later
        int index = -1;
        if (c.defaultIndex == -2) {
            // Chosen by text: the first item exactly equal to the value.
            const QString value = q(decodeMarkupValue(v));
            for (int i = 0; i < box->count() && index < 0; ++i)
                if (box->itemText(i) == value) index = i;
        } else {
            // The stored number is used as the index. An index outside the list shows the box
            // empty rather than choosing a wrong item.
            index = getTagInt(markup, c.tag, c.defaultIndex);
            if (index < 0 || index >= box->count()) index = -1;
        }
        setSilently(box, [&](QComboBox* b) { b->setCurrentIndex(index); });
        break;
    }
    case Kind::check:
        setSilently(static_cast<QAbstractButton*>(w), [&](QAbstractButton* b) { b->setChecked(v == "1"); });
        break;
    case Kind::colour:
        setColourBox(static_cast<QPushButton*>(w), inspector::colourOrDefault(v, c.defaultColour));
        break;
    case Kind::file:
        static_cast<FileNameLabel*>(w)->setFileName(q(inspector::fileLabel(v)));
        break;
    }
}

// Blanks one control when its object is deselected. The box kinds also go through boxShownAgain,
// as they do after a load.
void TInspector::emptyControl(const Control& c) {
    QWidget* w = c.widget;
    switch (c.kind) {
    case Kind::number:
    case Kind::mark:
    case Kind::name:
    case Kind::answer:
        setSilently(static_cast<QLineEdit*>(w), [](QLineEdit* e) { e->clear(); });
        boxShownAgain(w);
        break;
    case Kind::memo:
        setSilently(static_cast<QPlainTextEdit*>(w), [](QPlainTextEdit* e) { e->clear(); });
        boxShownAgain(w);
        break;
    case Kind::list: setSilently(static_cast<QComboBox*>(w), [](QComboBox* b) { b->setCurrentIndex(-1); }); break;
    case Kind::colour: setColourBox(static_cast<QPushButton*>(w), ""); break;
    case Kind::file: static_cast<FileNameLabel*>(w)->setFileName({}); break;
    case Kind::check: break;  // check boxes keep their last state on a cleared page
    }
}

void TInspector::setPageLoaded(Page p, bool loaded) {
    QWidget* page = pages[p];
    // Disabling the page disables every control on it. The palette then greys the page's text, but
    // only when the page is not loaded.
    page->setEnabled(loaded);
    QPalette palette = page->palette();
    // A control disabled on a loaded page (the feedback page's cleared
    // box) still shows grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, loaded ? QColor(Qt::black) : QColor(Qt::gray));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(Qt::gray));
    page->setPalette(palette);
}

// Keeps the markup an object was last loaded from, one slot per kind. Later handlers such as
// rangeClick edit this copy in place.
void TInspector::keepMarkup(char letter, const std::string& markup) {
    const int slot = keptSlot(letter);
    if (slot >= 0) keptMarkup[static_cast<size_t>(slot)] = markup;
}

std::string TInspector::keptMarkupOf(char letter) const {
    const int slot = keptSlot(letter);
    return slot >= 0 ? keptMarkup[static_cast<size_t>(slot)] : std::string();
}

// Loads an object's page. The question page has its own path. Clearing pageEmptied makes the next
// clear of this page run in full. The loading flag lets handlers tell a load from an author's
// edit. The file buttons and feedback controls that a clear disabled are enabled again before the
// values go in.
void TInspector::loadPage(char letter, const std::string& markup) {
    const PageChange change(pageChanges);
    if (letter == 'q') {
        showQuestionPage(markup);
        return;
    }
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    pageEmptied[static_cast<size_t>(p)] = false;
    loading = true;
    keepMarkup(letter, markup);
    setPageLoaded(static_cast<Page>(p), true);
    for (const char* ending : {"Add", "Min"})
        for (const Control& c : controls)
            if (c.letter == letter && c.kind == Kind::file)
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(true);
    // The clearer disabled the box's own controls; the list of boxes
    // stayed usable.
    if (letter == 'y') enableFeedbackBoxControls(true);
    for (const Control& c : controls)
        if (c.letter == letter) loadControl(c, markup);

    switch (letter) {
    case 't': {
        // alignmentButton turns the stored alignment into an index into the three alignment
        // buttons.
        const int button = inspector::alignmentButton(getTag(markup, "mvAlignment"));
        const char* names[3] = {"LeftAlign", "CenterAlign", "RightAlign"};
        if (auto* b = named<QToolButton>(names[button])) setSilently(b, [](QToolButton* t) { t->setChecked(true); });
        // The text is drawn in the font of the window it lies on, where it
        // names none of its own.
        showDrawnFont(named<QComboBox>("FontName"), named<QComboBox>("FontSize"), markup,
                      shownWindow ? shownWindow->font() : QApplication::font());
        break;
    }
    case 's': {
        auto* penStyle = named<QComboBox>("ShapePenStyle");
        // A pen style is offered only for a pen one pixel wide. At any other width the style box
        // is blanked and disabled.
        const bool single = getTagInt(markup, "ShapePenWidth", 0) == 1;
        if (!single) setSilently(penStyle, [](QComboBox* b) { b->setCurrentIndex(-1); });
        penStyle->setEnabled(single);
        break;
    }
    case 'f': updateRangeOptions(); break;
    case 'b': {
        const int type = getTagInt(markup, "buttonType", 0);
        // Only types 0 and 1 switch the options part. Any other type leaves the part that was
        // already showing.
        if (type == 0 || type == 1) ButtonOptions->setCurrentIndex(type);
        showStyleOfButton(markup);
        break;
    }
    case 'v': {
        auto* autoStart = named<QCheckBox>("videoAutoStart");
        const QSignalBlocker blocker(autoStart);
        // Auto start depends on the controls being shown. Without them the box shows a partial
        // check and cannot be used. The signal blocker keeps these state changes from reaching the
        // box's handlers.
        if (getTag(markup, "videoShowControls") == "1") {
            autoStart->setTristate(false);
            autoStart->setEnabled(true);
        } else {
            autoStart->setTristate(true);
            autoStart->setCheckState(Qt::PartiallyChecked);
            autoStart->setEnabled(false);
        }
        break;
    }
    case 'd': fillTargetGrid(markup); break;
    case 'y': {
        // Criteria 0 to 5 pick the six radios in the order listed. A value outside that range
        // leaves the radios as they were.
        const int criteria = getTagInt(markup, "FeedbackCriteria", 0);
        const char* names[6] = {"FeedbackMaxScore",     "FeedbackMinScore",   "FeedbackScoreEquals",
                                "FeedbackScoreBetween", "FeedbackLastResort", "FeedbackAlways"};
        if (criteria >= 0 && criteria <= 5)
            // Only a click stores a criterion: the check shown here stores
            // nothing, and the group's Tab stop follows it.
            if (auto* r = named<QRadioButton>(names[criteria])) r->setChecked(true);
        break;
    }
    default: break;
    }
    loading = false;
}

// Loads the question page. The loading flag is cleared before the window check below, so the
// clears that follow are not treated as part of the load.
void TInspector::showQuestionPage(const std::string& markup) {
    const PageChange change(pageChanges);
    loading = true;
    keepMarkup('q', markup);
    setPageLoaded(questionPage, true);
    for (const Control& c : controls)
        if (c.letter == 'q') {
            if (c.kind == Kind::file)
                for (const char* ending : {"Add", "Min"})
                    if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(true);
            c.widget->setEnabled(true);
            loadControl(c, markup);
        }
    loading = false;
    TMDIChild* active = shell ? shell->activeQuestion() : nullptr;
    // When the active question window has changed, shownWindow follows it. Every object page is
    // cleared, because its values came from the other window. The new window's selection is then
    // dropped, so that no object stays selected without its page.
    if (active != shownWindow) {
        shownWindow = active;
        for (char letter : std::string("tpsyvbdf")) clearPage(letter);
        // Another window's boxes: the list shows from its first row.
        FeedbackList->scrollToTop();
        if (active) active->deselectAll();
    }
}

// Brings a page forward without loading values. It re-enables the controls that a clear of that
// page disabled, such as the file buttons, the video check boxes and the background colour.
void TInspector::showPage(char letter) {
    const PageChange change(pageChanges);
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    Pages->setCurrentIndex(p);
    pageEmptied[static_cast<size_t>(p)] = false;
    setPageLoaded(static_cast<Page>(p), true);
    const auto enable = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (auto* w = named<QWidget>(n)) w->setEnabled(true);
    };
    switch (letter) {
    case 'd':
        enable({"dragFilePathAbsAdd", "dragOverFilePathAbsAdd", "dragDownFilePathAbsAdd", "dragFilePathAbsMin",
                "dragOverFilePathAbsMin", "dragDownFilePathAbsMin", "DragWidth", "DragHeight", "DragName"});
        break;
    case 'p':
        enable({"picFilePathAbsAdd", "picOverFilePathAbsAdd", "picDownFilePathAbsAdd", "picAudioAbsAdd",
                "picFilePathAbsMin", "picOverFilePathAbsMin", "picDownFilePathAbsMin", "picAudioAbsMin"});
        break;
    case 'q':
        enable({"bgImageFile", "TickGraphic", "CrossGraphic", "bgFilePathAbsMin", "tickFileAbsMin", "crossFileAbsMin",
                "bgColour"});
        break;
    case 'v': enable({"videoAutoStart", "videoShowControls", "videoFilePathAbsMin"}); break;
    default: break;
    }
}

// Only the controls inside the question page are emptied. The Add and Min buttons of every
// question file are disabled, and so is the colour box.
void TInspector::clearQuestionPage() {
    const PageChange change(pageChanges);
    for (const Control& c : controls)
        if (c.letter == 'q' && pages[questionPage]->isAncestorOf(c.widget)) emptyControl(c);
    for (const Control& c : controls)
        if (c.letter == 'q' && c.kind == Kind::file)
            for (const char* ending : {"Add", "Min"})
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(false);
    named<QWidget>("bgColour")->setEnabled(false);
    setPageLoaded(questionPage, false);
}

void TInspector::clearPage(char letter) {
    if (letter == 'q') {
        clearQuestionPage();
        return;
    }
    clearObjectPage(letter);
}

// Clearing any page but the text page brings the question page forward when an object page is
// showing.
void TInspector::clearObjectPage(char letter) {
    const PageChange change(pageChanges);
    const int p = pageOfLetter(letter);
    if (p < 0) return;
    if (letter != 't' && Pages->currentIndex() > questionPage) Pages->setCurrentIndex(questionPage);
    // Every deselected object clears its page: a page already empty is left
    // as it is, which keeps selecting among hundreds of objects quick.
    if (pageEmptied[static_cast<size_t>(p)] && letter != 'y') return;
    for (const Control& c : controls)
        if (c.letter == letter) emptyControl(c);
    for (const Control& c : controls)
        if (c.letter == letter && c.kind == Kind::file)
            for (const char* ending : {"Add", "Min"})
                if (auto* b = named<QToolButton>(QString::fromStdString(c.tag) + ending)) b->setEnabled(false);
    switch (letter) {
    case 't': dropShownOnlySizes(named<QComboBox>("FontSize")); break;
    case 'y':
        // The list of boxes and the new-box button stay usable.
        for (const Control& c : controls)
            if (auto* check = qobject_cast<QCheckBox*>(c.widget); check && c.letter == 'y')
                setSilently(check, [](QCheckBox* b) { b->setChecked(false); });
        enableFeedbackBoxControls(false);
        setPageLoaded(feedbackPage, true);
        // Returns here, so the feedback page is never marked empty or shown as unloaded.
        return;
    case 'v':
        // Tristate is turned off before unchecking, so a partial check left by loadPage does not
        // survive the clear.
        for (const char* n : {"videoAutoStart", "videoShowControls"}) {
            auto* box = named<QCheckBox>(n);
            setSilently(box, [](QCheckBox* b) {
                b->setTristate(false);
                b->setChecked(false);
            });
            box->setEnabled(false);
        }
        break;
    case 'd': {
        const QSignalBlocker blocker(DragTargetGrid);
        // Blocking signals keeps the emptied cells from being reported as the author's edits to
        // targets.
        DragTargetGrid->clearContents();
        break;
    }
    case 'f':
        // Range mode is reset, so all twenty answer boxes are enabled again in the edit colour
        // while the radios are disabled.
        for (const char* n : {"FieldRangeTrue", "FieldRangeFalse"}) named<QWidget>(n)->setEnabled(false);
        setRangeMode(false);
        break;
    default: break;
    }
    setPageLoaded(static_cast<Page>(p), false);
    pageEmptied[static_cast<size_t>(p)] = true;
}

// Enables or disables every feedback control together with its caption, found by the control's
// name plus "Label". The criteria radios are found inside FeedbackRadioGroup.
void TInspector::enableFeedbackBoxControls(bool on) {
    for (const Control& c : controls)
        if (c.letter == 'y') {
            c.widget->setEnabled(on);
            if (auto* caption = named<QLabel>(QString::fromStdString(c.name) + "Label")) caption->setEnabled(on);
        }
    for (QRadioButton* r : named<QWidget>("FeedbackRadioGroup")->findChildren<QRadioButton*>()) r->setEnabled(on);
}

// Puts a number into the named box without firing its handlers. A name with no box does nothing.
void TInspector::showValue(const std::string& editName, int value) {
    if (auto* edit = named<QLineEdit>(QString::fromStdString(editName))) {
        setSilently(edit, [&](QLineEdit* e) { e->setText(QString::number(value)); });
        boxShownAgain(edit);
    }
}
