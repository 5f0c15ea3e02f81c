/*
 * Builds, filters and marks an answer field. Construction reads the answer mode from the markup,
 * and buildControls puts the field back on its stored page before the shared mvEditable build,
 * which calls buildVisibleControl. That build makes a white ShapeControl placeholder in design or
 * an AnswerEdit while the question is tried, retiring the other. The AnswerEdit's key callbacks
 * run through editKeyPress and editKeyDown, which ask the field rules whether a key goes through
 * and whether the tick or cross goes. MarkAnswer compares the typed text with the FieldAnswer
 * tags, adds the outcome to the window's totals and report, and shows the mark. ShowAnswers and
 * RestoreUserAnswers swap the box's text through savedUserText.
 */
#include "Mvfield.h"

#include <QLabel>
#include <QPen>

#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "AnswerEdit.h"
#include "QuestionHost.h"
#include "ShapeControl.h"

namespace {

// Each tag is paired with a UI text number for the inspector; every FieldAnswer tag shares the
// same one.
constexpr TagLabel fieldLabels[] = {
    {"FieldLeft", 145},           {"FieldTop", 145},           {"FieldWidth", 146},
    {"FieldHeight", 146},         {"editRestriction", 147},    {"FieldName", 148},
    {"FieldMarkIfCorrect", 149},  {"FieldMarkIfIncorrect", 150}, {"FieldMarkIfNotSelected", 151},
    {"useRange", 152},            {"FieldResultsText", 153},   {"FieldLockPosition", 155},
    {"FieldAnswer1", 154},        {"FieldAnswer2", 154},       {"FieldAnswer3", 154},
    {"FieldAnswer4", 154},        {"FieldAnswer5", 154},       {"FieldAnswer6", 154},
    {"FieldAnswer7", 154},        {"FieldAnswer8", 154},       {"FieldAnswer9", 154},
    {"FieldAnswer10", 154},       {"FieldAnswer11", 154},      {"FieldAnswer12", 154},
    {"FieldAnswer13", 154},       {"FieldAnswer14", 154},      {"FieldAnswer15", 154},
    {"FieldAnswer16", 154},       {"FieldAnswer17", 154},      {"FieldAnswer18", 154},
    {"FieldAnswer19", 154},       {"FieldAnswer20", 154},
};

// The description the shared mvEditable code works from: the tag names for name, bounds and lock,
// and 20 by 20 defaults for a missing size tag.
constexpr EditableKind fieldKind{
    .blockElement = "mvField",
    .idWord = "Field",
    .nameTag = "FieldName",
    .nameText = 144,
    .leftTag = "FieldLeft",
    .topTag = "FieldTop",
    .widthTag = "FieldWidth",
    .heightTag = "FieldHeight",
    .lockTag = "FieldLockPosition",
    .lockWarning = "lock4",
    .layerTag = "",
    .page = 'f',
    .onFeedbackBoxes = false,
    .labels = fieldLabels,
    .lookTags = {},
    .defaultWidth = 20,
    .defaultHeight = 20,
    .frameDefaultWidth = 20,
    .frameDefaultHeight = 20,
    // A field's height changes only through its tag.
    .resizeEdges = ResizeEdges::widthOnly,
    .nameAtPointer = true,
    .mouseMoveText = 157,
    .mouseResizeText = 156,
};

// The placeholder's grey one-pixel outline in design.
const QColor placeholderPen(0x80, 0x80, 0x80);

// The three tags that changeSetting stores as hundredths texts.
bool isMarkTag(const std::string& name) {
    return name == "FieldMarkIfCorrect" || name == "FieldMarkIfIncorrect" || name == "FieldMarkIfNotSelected";
}

}  // namespace

mvField::mvField(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup,
                 bool selected)
    : mvEditable(fieldKind, window, parent, playMode, step, markup, selected), page(parent) {
    readAnswerMode();
}

// Controls already retired are null and skipped; each remaining widget loses its signal
// connections before it is deleted.
mvField::~mvField() {
    for (QWidget* widget : {static_cast<QWidget*>(answerEdit), static_cast<QWidget*>(placeholderShape),
                            static_cast<QWidget*>(markImage)}) {
        if (!widget) continue;
        widget->disconnect();
        delete widget;
    }
}

// The field starts with empty markup and takes its tags, id and name from the template and its
// number.
mvField* mvField::createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number) {
    auto* field = new mvField(window, parent, playMode, step, std::string(), false);
    field->startFromTemplate(templateMarkup, true, number);
    return field;
}

// A missing editRestriction tag counts as 0.
void mvField::readAnswerMode() { answerMode = fieldModeOf(getTagInt(markup, "editRestriction", 0)); }

// The parent may have changed while the controls were away, so it is reset to the question page
// before every build.
void mvField::buildControls(int mode) {
    parent = page;
    mvEditable::buildControls(mode, -1);
}

// While tried this is the answer box; in design answerEdit is null, so it is the placeholder, or
// null when neither exists.
QWidget* mvField::visibleControl() const {
    if (answerEdit) return answerEdit;
    return placeholderShape;
}

void mvField::destroyVisibleControl() {
    retireWidget(answerEdit);
    retireWidget(placeholderShape);
    retireWidget(markImage);
}

void mvField::buildVisibleControl() {
    // An old tick or cross never survives a rebuild.
    retireWidget(markImage);
    // The box follows the mode the markup holds now, also after an undo.
    readAnswerMode();
    // Missing tags give the bounds 0, 0, 20, 20.
    const QRect bounds(getTagCoordinate(markup, "FieldLeft", 0), getTagCoordinate(markup, "FieldTop", 0),
                       getTagCoordinate(markup, "FieldWidth", fieldKind.defaultWidth),
                       getTagCoordinate(markup, "FieldHeight", fieldKind.defaultHeight));
    QWidget* control = nullptr;
    // After this branch only one of the two widgets exists. An existing one is reused and only
    // reparented when its parent differs.
    if (playMode) {
        retireWidget(placeholderShape);
        if (!answerEdit) {
            answerEdit = new AnswerEdit(parent);
            forgetOnDestroy(answerEdit);
            // Each callback returns whether the key reaches the box.
            answerEdit->characterTyped = [this](char c) { return editKeyPress(c); };
            answerEdit->editingKey = [this](FieldEditingKey key) { return editKeyDown(key); };
        } else if (answerEdit->parentWidget() != parent) {
            answerEdit->setParent(parent);
        }
        control = answerEdit;
    } else {
        retireWidget(answerEdit);
        if (!placeholderShape) {
            placeholderShape = new ShapeControl(parent);
            forgetOnDestroy(placeholderShape);
            // The frame over it draws the selection and hover outlines.
            placeholderShape->setPen(QPen(placeholderPen, 1));
            placeholderShape->setBrush(QBrush(Qt::white));
        } else if (placeholderShape->parentWidget() != parent) {
            placeholderShape->setParent(parent);
        }
        control = placeholderShape;
    }
    // raise puts the control above the field's siblings on the page.
    control->setGeometry(bounds);
    control->show();
    control->raise();
}

void mvField::resizeLive(int width, int height) {
    // Only the placeholder follows here; the answer box does not exist in design.
    mvEditable::resizeLive(width, height);
    if (placeholderShape) placeholderShape->resize(width, height);
}

void mvField::changeSetting(const std::string& name, const std::string& value) {
    // An unselected field ignores every edit.
    if (!selected) return;
    if (isMarkTag(name)) {
        // The value goes straight to setTagUndoable, bypassing the base class's check for a tag
        // the field holds, so a mark is stored even when the markup lacks it.
        setTagUndoable(name, formatHundredthsShort(parseHundredths(value), 2));
        return;
    }
    mvEditable::changeSetting(name, value);
}

void mvField::applyKindSetting(const std::string& name) {
    // A new mode is read at once, so a live box filters keys by it.
    if (name == "editRestriction") readAnswerMode();
}

bool mvField::editKeyPress(char c) {
    if (!answerEdit) return false;
    // When text is selected the key replaces it, so the selection's start stands for the caret.
    const int caret = answerEdit->hasSelectedText() ? answerEdit->selectionStart() : answerEdit->cursorPosition();
    const FieldKeyResult result =
        fieldCharacterKey(answerMode, platform::toCp1252(answerEdit->text()), caret, c);
    if (result.clearsMark) retireWidget(markImage);
    return result.letThrough;
}

bool mvField::editKeyDown(FieldEditingKey key) {
    const FieldKeyResult result = fieldEditingKey(key);
    if (result.clearsMark) retireWidget(markImage);
    return result.letThrough;
}

FieldAnswers mvField::answerSlots() const {
    FieldAnswers answers;
    for (int i = 0; i < fieldAnswerSlots; ++i) answers[i] = getTagText(markup, "FieldAnswer" + std::to_string(i + 1));
    return answers;
}

void mvField::MarkAnswer(std::int64_t& score, std::int64_t& maximum, std::int64_t& minimum, std::string& report) {
    // Outside play, or without the box, the totals and the report are left untouched.
    if (!playMode || !answerEdit) return;
    // The mode is read from the markup again rather than taken from answerMode.
    const FieldMode mode = fieldModeOf(getTagInt(markup, "editRestriction", 0));
    const std::string answer = comparedAnswer(mode, platform::toCp1252(answerEdit->text()));
    const FieldMarks marks{parseHundredths(getTag(markup, "FieldMarkIfCorrect")),
                           parseHundredths(getTag(markup, "FieldMarkIfIncorrect")),
                           parseHundredths(getTag(markup, "FieldMarkIfNotSelected"))};
    // An empty compared answer counts as unanswered and never matches.
    const bool answered = !answer.empty();
    const bool matched = answered && answerMatches(mode, getTagInt(markup, "useRange", 0) == 1, answer, answerSlots());
    const FieldOutcome outcome = fieldOutcome(answered, matched, marks);
    maximum += outcome.best;
    minimum += outcome.worst;
    FieldReportTexts texts;
    // The order here must follow fieldReportTextNumbers, since the loop fills part i from text i.
    std::string* parts[] = {&texts.decimalHeading, &texts.wholeNumberHeading, &texts.freeTextHeading,
                            &texts.noAnswer,       &texts.answer,             &texts.score};
    for (int i = 0; i < 6; ++i) *parts[i] = host->uiText(fieldReportTextNumbers[i]);
    report += fieldReport(texts, mode, getTagText(markup, "FieldName"), getTagText(markup, "FieldResultsText"), answer,
                          outcome.score);
    score += outcome.score;
    showMark(outcome.mark);
}

void mvField::showMark(AnswerMark mark) {
    // AnswerMark::none leaves any mark already shown in place.
    if (mark == AnswerMark::none) return;
    // The label is made once and reused for later marks.
    if (!markImage) {
        markImage = new QLabel(parent);
        // The mark stands beside the field, over whatever lies there: a
        // click on it reaches that object, as through a button's mark.
        markImage->setAttribute(Qt::WA_TransparentForMouseEvents);
        forgetOnDestroy(markImage);
    }
    const QPixmap& picture = mark == AnswerMark::tick ? host->tickPicture() : host->crossPicture();
    markImage->setPixmap(picture);
    markImage->resize(picture.size());
    // The mark stands right of the box and 12 pixels above its top. For example, a box at 450, 350
    // that is 140 wide puts it at 590, 338.
    markImage->move(answerEdit->x() + answerEdit->width(), answerEdit->y() - 12);
    markImage->show();
    markImage->raise();
}

void mvField::ShowAnswers() {
    if (!playMode || !answerEdit) return;
    // The typed text is kept as CP-1252, the form fromCp1252 turns back in RestoreUserAnswers.
    savedUserText = platform::toCp1252(answerEdit->text());
    const std::string shown =
        fieldShownAnswer(fieldModeOf(getTagInt(markup, "editRestriction", 0)), getTagInt(markup, "useRange", 0) == 1,
                         answerSlots(), host->uiText(rangeToWordText), host->uiText(rangeEndUnsetText));
    answerEdit->setText(platform::fromCp1252(shown));
}

void mvField::RestoreUserAnswers() {
    // This puts back whatever the last ShowAnswers saved, which is empty before any call.
    if (answerEdit) answerEdit->setText(platform::fromCp1252(savedUserText));
}

void mvField::ResetQuestion() {
    if (!playMode || !answerEdit) return;
    // The mark goes with the text, so a fresh try starts unmarked.
    retireWidget(markImage);
    answerEdit->clear();
}
