// The questions of a set: adding, moving and copying them by dragging in the
// tree, deleting them, what the question page shows for each type, and how
// its edits are stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/setCaptions.h"
#include "builder/setSlots.h"
#include "builder/setTexts.h"
#include "setfixture.h"
#include "shared/Mvutils.h"

namespace {

using Strings = std::vector<std::string>;

// A question is made from the default markup with only its Title replaced, so titles() can read
// the letter back.
std::string titled(const std::string& title) { return setTagText(defaultQuestionMarkup(), "Title", title); }

// The titles of a set's questions, one letter each.
std::string titles(const SetSlot& set) {
    std::string letters;
    // Questions are numbered from 1. questions[0] holds the default question markup, and
    // questionCount gives how many questions follow it.
    for (int n = 1; n <= questionCount(set.questions); ++n)
        letters += getTagText(set.questions[static_cast<size_t>(n)], "Title");
    return letters;
}

class SetTree : public ::testing::Test {
protected:
    OpenSets sets = testSets();
    FakeSetUser user;

    // A new set whose questions are titled by the letters, made current.
    int setOf(const std::string& letters) {
        // newSet gives one question in place 1. Clearing it first means an empty string of letters
        // yields a set with no questions; otherwise the letters overwrite it from place 1 on.
        const int slot = sets.newSet(user);
        SetSlot& set = sets.slot(slot);
        set.questions[1].clear();
        for (size_t i = 0; i < letters.size(); ++i) set.questions[i + 1] = titled(std::string(1, letters[i]));
        return slot;
    }
};

TEST_F(SetTree, DroppingAQuestionMovesItAndMakesItCurrent) {
    struct Case {
        int from;
        int onto;  // 0: the set's own node
        const char* order;
        int movedTo;
    };
    // Moving a question down lands it at the target's number: A onto 3 gives BCAD. Moving it up
    // lands it just after the target: D onto 1 gives ADBC, with D at 2. Dropping onto the set's
    // node puts it first: C gives CABD.
    for (const Case& c : {Case{1, 3, "BCAD", 3}, Case{4, 1, "ADBC", 2}, Case{3, 0, "CABD", 1}, Case{2, 3, "ACBD", 3}}) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.onto));
        // Each case starts from a fresh table, so slot numbers and change counters do not carry
        // over from the case before.
        sets = testSets();
        const int slot = setOf("ABCD");
        sets.chooseQuestion(slot, c.from);
        const DropResult result = sets.dropQuestion(slot, c.from, slot, c.onto, user);
        EXPECT_EQ(result.status, DropStatus::moved);
        EXPECT_EQ(result.question, c.movedTo);
        EXPECT_EQ(titles(sets.slot(slot)), c.order);
        EXPECT_EQ(sets.currentSet, slot);
        EXPECT_EQ(sets.currentQuestion, c.movedTo);
        // A new set's counter starts at 1, and the move adds one change.
        EXPECT_EQ(sets.slot(slot).changeCount, 2);
        // The page now edits the question that was moved.
        ASSERT_TRUE(sets.questionChange("Title", "moved"));
        EXPECT_EQ(getTagText(sets.slot(slot).questions[static_cast<size_t>(c.movedTo)], "Title"), "moved");
    }
    // None of these moves within one set asked the user anything.
    EXPECT_TRUE(user.asked.empty());
}

TEST_F(SetTree, DroppingOntoItselfOrDraggingASetChangesNothing) {
    const int slot = setOf("ABC");
    const int other = setOf("X");
    sets.chooseQuestion(slot, 2);
    // Dropping a question onto itself does nothing.
    EXPECT_EQ(sets.dropQuestion(slot, 2, slot, 2, user).status, DropStatus::nothing);
    // A "from" of 0 is the set's own node: dragging a whole set is ignored.
    EXPECT_EQ(sets.dropQuestion(slot, 0, other, 1, user).status, DropStatus::nothing);
    // ABC has no question 4.
    EXPECT_EQ(sets.dropQuestion(slot, 4, slot, 1, user).status, DropStatus::nothing);
    EXPECT_EQ(titles(sets.slot(slot)), "ABC");
    // None of the ignored drops counts as a change.
    EXPECT_FALSE(sets.slot(slot).modified());
    EXPECT_EQ(sets.currentQuestion, 2);
    EXPECT_TRUE(user.asked.empty());
}

TEST_F(SetTree, DroppingOntoAnotherSetCopiesTheQuestionThereAfterAsking) {
    struct Case {
        const char* name;
        int onto;
        bool yes;
        DropStatus status;
        const char* target;
        int current;       // the current set afterwards
        int question;      // and its current question
    };
    // A copy lands just after the target question, or first when dropped on the set's node. A
    // declined copy leaves the source set (slot 0) and its question 2 current.
    const Case cases[] = {
        {"onto a question", 1, true, DropStatus::copied, "XBY", 1, 2},
        {"onto the last question", 2, true, DropStatus::copied, "XYB", 1, 3},
        {"onto the set's node", 0, true, DropStatus::copied, "BXY", 1, 1},
        {"declined", 1, false, DropStatus::declined, "XY", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets = testSets();
        user = FakeSetUser{};
        const int source = setOf("ABC");
        const int target = setOf("XY");
        sets.chooseQuestion(source, 2);
        // This is the only yes/no answer queued for the copy question.
        user.yesNo = {c.yes};
        const DropResult result = sets.dropQuestion(source, 2, target, c.onto, user);
        EXPECT_EQ(result.status, c.status);
        // The copy is asked about with key s25, whether it is then accepted or declined.
        EXPECT_EQ(user.asked, Strings{"s25 T25"});
        EXPECT_EQ(titles(sets.slot(target)), c.target);
        // A copy never alters its source set.
        EXPECT_EQ(titles(sets.slot(source)), "ABC");
        EXPECT_FALSE(sets.slot(source).modified());
        // An accepted copy moves the target's counter from 1 to 3. A declined one leaves it at 1.
        EXPECT_EQ(sets.slot(target).changeCount, c.status == DropStatus::copied ? 3 : 1);
        EXPECT_EQ(sets.currentSet, c.current);
        EXPECT_EQ(sets.currentQuestion, c.question);
        // The page edits what it shows: the copy, or the question dragged.
        ASSERT_TRUE(sets.questionChange("Text1", "edited"));
        // Which set is read follows currentSet after the drop. Either way its current question is
        // titled B.
        const SetSlot& shown = sets.slot(sets.currentSet);
        EXPECT_EQ(getTagText(shown.questions[static_cast<size_t>(c.question)], "Title"), "B");
        EXPECT_EQ(getTagText(shown.questions[static_cast<size_t>(c.question)], "Text1"), "edited");
    }
}

TEST_F(SetTree, ACopyIntoAFullSetIsRefusedAndTheSourceStaysCurrent) {
    const int source = setOf("AB");
    // A target holding 100 questions is full.
    const int target = setOf(std::string(100, 'Z'));
    sets.chooseQuestion(source, 1);
    // The drop target 5 is any question of the full set.
    const DropResult result = sets.dropQuestion(source, 1, target, 5, user);
    EXPECT_EQ(result.status, DropStatus::targetFull);
    // The refusal is told with key s20, and nothing is asked.
    EXPECT_EQ(user.told, Strings{"s20 T20"});
    EXPECT_EQ(titles(sets.slot(target)), std::string(100, 'Z'));
    EXPECT_FALSE(sets.slot(target).modified());
    EXPECT_EQ(sets.currentSet, source);
    EXPECT_EQ(sets.currentQuestion, 1);
}

TEST_F(SetTree, DeletingAQuestionClosesUpTheRestAndShowsTheDetails) {
    const int slot = setOf("ABC");
    sets.chooseQuestion(slot, 2);
    user.yesNo = {false};
    // The first deletion is declined. The queue is then empty, so the fake user answers Yes to the
    // second question.
    EXPECT_FALSE(sets.deleteQuestion(user));
    EXPECT_EQ(titles(sets.slot(slot)), "ABC");
    EXPECT_EQ(sets.currentQuestion, 2);
    EXPECT_TRUE(sets.deleteQuestion(user));
    EXPECT_EQ(user.asked, (Strings{"s26 T26", "s26 T26"}));
    EXPECT_EQ(titles(sets.slot(slot)), "AC");
    // The questions after the deleted one close up, and the place they vacate becomes empty.
    // questions[0] keeps the default markup.
    EXPECT_EQ(sets.slot(slot).questions[3], "");
    EXPECT_EQ(sets.slot(slot).questions[0], defaultQuestionMarkup());
    // -1 means no question is current, and the details page is on show.
    EXPECT_EQ(sets.currentQuestion, -1);
    // One deletion is one change, added to the starting 1.
    EXPECT_EQ(sets.slot(slot).changeCount, 2);
    // With the details on show there is no question to delete.
    EXPECT_FALSE(sets.deleteQuestion(user));
    EXPECT_EQ(user.asked.size(), 2u);
}

TEST_F(SetTree, ANewQuestionGoesAtTheEndAndBecomesCurrent) {
    sets.newSet(user);
    // A new set already has question 1, so the new question is number 2.
    EXPECT_EQ(sets.newQuestion(user), 2);
    EXPECT_EQ(sets.currentQuestion, 2);
    EXPECT_EQ(sets.slot(0).questions[2], defaultQuestionMarkup());
    EXPECT_EQ(sets.slot(0).changeCount, 2);
    // A new node's caption has no space after the colon. A stored question's caption adds a space
    // and the title, here the default single blank, giving two spaces.
    EXPECT_EQ(newQuestionNodeCaption(2), "Q2:");
    EXPECT_EQ(questionNodeCaption(2, sets.slot(0).questions[2]), "Q2:  ");

    // setOf fills slot 1 with 100 questions and makes it current, so newQuestion is refused there.
    setOf(std::string(100, 'Z'));
    EXPECT_EQ(sets.newQuestion(user), -1);
    EXPECT_EQ(user.told, Strings{"s20 T20"});
    EXPECT_FALSE(sets.slot(1).modified());
}

TEST_F(SetTree, AQuestionWithoutATitleShowsItsNumberAlone) {
    // With no Title element the caption stops after the colon and its one space.
    EXPECT_EQ(questionNodeCaption(7, "<qType>2</qType>"), "Q7: ");
}

TEST(QuestionPage, ShowsTheStoredValuesWithinWhatEachControlHolds) {
    const QuestionPage fresh = questionPage(defaultQuestionMarkup());
    // The default qType 2 selects type item 2. Only the first four tf values and tType values are
    // shown, and the blank tType elements read as 0.
    EXPECT_EQ(fresh.typeIndex, 2);
    EXPECT_EQ(fresh.selectAnswer, 0);
    EXPECT_EQ(fresh.tf, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(fresh.tType, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fresh.title, " ");
    EXPECT_EQ(fresh.answers[3][4], " ");
    EXPECT_FALSE(fresh.disabled);

    struct Case {
        const char* stored;
        int type, select, tf1;
        bool disabled;
    };
    // Traces: an empty markup gives type 2, selection 0 and tf1 0. A qType of 12 or -1 gives -1,
    // while SelectAnswer 3 is kept and 4 becomes -1. tf1 7 becomes 1 and -3 becomes -1. A
    // non-numeric qType gives 2, and qDisabled 1 ticks disabled.
    for (const Case& c : {Case{"", 2, 0, 0, false}, Case{"<qType>12</qType><SelectAnswer>3</SelectAnswer>", -1, 3, 0, false},
                          Case{"<qType>-1</qType><SelectAnswer>4</SelectAnswer><tf1>7</tf1>", -1, -1, 1, false},
                          Case{"<qType>x</qType><tf1>-3</tf1><qDisabled>1</qDisabled>", 2, 0, -1, true}}) {
        const QuestionPage page = questionPage(c.stored);
        EXPECT_EQ(page.typeIndex, c.type) << c.stored;
        EXPECT_EQ(page.selectAnswer, c.select) << c.stored;
        EXPECT_EQ(page.tf[0], c.tf1) << c.stored;
        EXPECT_EQ(page.disabled, c.disabled) << c.stored;
    }
}

TEST(QuestionPage, EachTypeShowsItsPageRowsAndLabels) {
    struct Case {
        int type;
        int page, rows, titleText, rowText;
    };
    using namespace setTexts;
    // Types -1 to 2 use page 0 with the question and choice labels. Types 3 to 6 use page 1 with
    // instructions and statements, and types 7 to 10 use page 2 with instructions and questions.
    // Within each page, the rows run from 1 to 4.
    const Case cases[] = {
        {-1, 0, 1, question, choice},     {0, 0, 2, question, choice},      {1, 0, 3, question, choice},
        {2, 0, 4, question, choice},      {3, 1, 1, instructions, statement}, {4, 1, 2, instructions, statement},
        {5, 1, 3, instructions, statement}, {6, 1, 4, instructions, statement}, {7, 2, 1, instructions, question},
        {8, 2, 2, instructions, question},  {9, 2, 3, instructions, question},  {10, 2, 4, instructions, question},
    };
    for (const Case& c : cases) {
        const QuestionLayout layout = layoutForQuestionType(c.type);
        EXPECT_EQ(layout.page, c.page) << c.type;
        EXPECT_EQ(layout.rows, c.rows) << c.type;
        EXPECT_EQ(layout.titleText, c.titleText) << c.type;
        EXPECT_EQ(layout.rowText, c.rowText) << c.type;
    }
    // A stored type of 12 selects no type: the choice page with one row.
    const QuestionLayout twelve = layoutForQuestionType(questionPage("<qType>12</qType>").typeIndex);
    EXPECT_EQ(twelve.page, 0);
    EXPECT_EQ(twelve.rows, 1);
}

TEST(QuestionEdit, EachControlStoresUnderItsTag) {
    struct Case {
        const char* control;
        const char* value;
        const char* tag;
        const char* stored;
    };
    // Traces: double spaces close up, and CR LF and quotes are dropped. "x < y" keeps its '<',
    // while "</a10>" is stored with &lt;. A lone blank is stored as empty. Select2 stores 2 in
    // SelectAnswer whatever value it is given.
    const Case cases[] = {
        {"Title", "Two  blanks", "Title", "Two blanks"},
        {"Text1", "line\r\nbreak \"quoted\"", "Text1", "linebreak quoted"},
        {"Text4", "x < y", "Text4", "x < y"},
        {"a44", " ", "a44", ""},
        {"a10", "</a10>", "a10", "&lt;/a10>"},
        {"Select2", "", "SelectAnswer", "2"},
        {"tType3", "1", "tType3", "1"},
        {"tf4", "0", "tf4", "0"},
        {"QuestionType", "3", "qType", "3"},
        {"qDisabled", "1", "qDisabled", "1"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> edited = questionEdit(defaultQuestionMarkup(), c.control, c.value);
        ASSERT_TRUE(edited) << c.control;
        EXPECT_EQ(getTag(*edited, c.tag), c.stored) << c.control;
        // rfind at position 0 checks that the edited markup starts with the tag: the edit puts the
        // new element first.
        EXPECT_EQ(edited->rfind("<" + std::string(c.tag) + ">", 0), 0u) << c.control;  // the newest first
    }
    // These names are refused although similar ones are accepted, such as a10, a44, Text4, tf4 and
    // the edits that write SelectAnswer and qType.
    for (const char* unknown : {"a15", "a50", "Text5", "tf5", "Select4", "SelectAnswer", "qEnabled"})
        EXPECT_FALSE(questionEdit(defaultQuestionMarkup(), unknown, "1")) << unknown;
}

TEST_F(SetTree, EditsCountOnlyWithACurrentQuestion) {
    sets.newSet(user);
    // After newSet no question is current, so a question edit is refused.
    EXPECT_FALSE(sets.questionChange("Title", "x"));  // the details are on show
    ASSERT_TRUE(sets.chooseQuestion(0, 1));
    // chooseQuestion refuses a number beyond the count and keeps question 1 current, which is why
    // the Title edits below still work.
    EXPECT_FALSE(sets.chooseQuestion(0, 2));  // no question 2
    // An unknown control changes nothing and is not counted.
    EXPECT_FALSE(sets.questionChange("Unknown", "x"));
    EXPECT_FALSE(sets.slot(0).modified());
    EXPECT_TRUE(sets.questionChange("Title", "x"));
    EXPECT_TRUE(sets.questionChange("Title", "xy"));
    // The counter is the starting 1 plus the two edits. A second edit of the same control counts
    // again.
    EXPECT_EQ(sets.slot(0).changeCount, 3);
    sets.chooseSet(0);
    // Choosing a set always shows its details, so no question is current afterwards.
    EXPECT_EQ(sets.currentQuestion, -1);
}

}  // namespace
