// The tree and the two pages: choosing, adding, moving, copying, deleting
// and editing questions, and editing the set's details.
#include "builder/setSlots.h"

#include "builder/setTexts.h"

void OpenSets::chooseSet(int index) {
    // An unused index leaves both choices as they were. Choosing a set clears the chosen question,
    // so no question of another set stays chosen.
    if (!inUse(index)) return;
    currentSet = index;
    currentQuestion = -1;
}

bool OpenSets::chooseQuestion(int index, int n) {
    // The spare entry 0 and empty entries are refused, so a question chosen here always holds
    // markup.
    if (!inUse(index) || n < 1 || n > maxSetQuestions || slot(index).questions[static_cast<size_t>(n)].empty())
        return false;
    currentSet = index;
    currentQuestion = n;
    return true;
}

int OpenSets::newQuestion(SetUser& user) {
    if (!hasCurrentSet()) return -1;
    SetSlot& set = slot(currentSet);
    // With the row kept free of gaps, the first empty entry is the end of the set: a set holding
    // questions 1 to 3 gets question 4.
    const int n = firstFreeQuestion(set.questions);
    if (n < 0) {
        tellText(user, setTexts::tooManyQuestions);
        return -1;
    }
    set.questions[static_cast<size_t>(n)] = defaultQuestionMarkup();
    currentQuestion = n;
    ++set.changeCount;
    return n;
}

DropResult OpenSets::dropQuestion(int fromSet, int fromQuestion, int toSet, int toQuestion, SetUser& user) {
    const auto holds = [this](int set, int n) {
        return inUse(set) && n >= 1 && n <= maxSetQuestions && !slot(set).questions[static_cast<size_t>(n)].empty();
    };
    // A toQuestion of 0 puts the question first. Any other target must hold a question, because
    // moveQuestion places the dropped one right after that entry.
    if (!holds(fromSet, fromQuestion) || !inUse(toSet) || (toQuestion != 0 && !holds(toSet, toQuestion))) return {};
    SetSlot& source = slot(fromSet);
    if (toSet == fromSet) {
        // A drop within one set moves the question without asking. Dropping a question onto itself
        // gives -1, and nothing changes.
        const int movedTo = moveQuestion(source.questions, fromQuestion, toQuestion);
        if (movedTo < 0) return {};
        ++source.changeCount;
        currentSet = fromSet;
        currentQuestion = movedTo;
        return {DropStatus::moved, fromSet, movedTo};
    }
    if (!user.askYesNo("s" + std::to_string(setTexts::copyQuestion), user.text(setTexts::copyQuestion)))
        return {DropStatus::declined};
    SetSlot& target = slot(toSet);
    const int free = firstFreeQuestion(target.questions);
    if (free < 0) {
        tellText(user, setTexts::tooManyQuestions);
        return {DropStatus::targetFull};
    }
    // The source keeps its question. The copy first takes the target's first free entry and is
    // then moved after toQuestion. Dropping onto question 2 of a five-question set puts the copy
    // at 6, then moves it to 3.
    target.questions[static_cast<size_t>(free)] = source.questions[static_cast<size_t>(fromQuestion)];
    const int copied = moveQuestion(target.questions, free, toQuestion);
    // A copy counts as two changes: the question added and its move.
    target.changeCount += 2;
    currentSet = toSet;
    currentQuestion = copied;
    return {DropStatus::copied, toSet, copied};
}

bool OpenSets::deleteQuestion(SetUser& user) {
    if (!hasCurrentSet() || currentQuestion < 1) return false;
    if (!user.askYesNo("s" + std::to_string(setTexts::deleteQuestion), user.text(setTexts::deleteQuestion)))
        return false;
    SetSlot& set = slot(currentSet);
    // The later questions move up by one entry, so currentQuestion is cleared rather than left
    // pointing at the question that took this number.
    deleteQuestionEntry(set.questions, currentQuestion);
    currentQuestion = -1;
    ++set.changeCount;
    return true;
}

bool OpenSets::questionChange(std::string_view control, std::string_view value) {
    if (!hasCurrentSet() || currentQuestion < 1) return false;
    SetSlot& set = slot(currentSet);
    std::string& question = set.questions[static_cast<size_t>(currentQuestion)];
    // An empty entry is never edited, so an edit cannot turn an empty entry into a question.
    if (question.empty()) return false;
    std::optional<std::string> edited = questionEdit(question, control, value);
    // A control the question page does not store changes neither the markup nor changeCount.
    if (!edited) return false;
    question = std::move(*edited);
    ++set.changeCount;
    return true;
}

bool OpenSets::testChange(std::string_view control, std::string_view value) {
    if (!hasCurrentSet()) return false;
    SetSlot& set = slot(currentSet);
    // Details edits go to the set's markup whether or not a question is chosen.
    std::optional<std::string> edited = detailsEdit(set.setMarkup, control, value);
    if (!edited) return false;
    set.setMarkup = std::move(*edited);
    ++set.changeCount;
    return true;
}
