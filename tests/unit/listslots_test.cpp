/*
 * Tests the list organiser's tables without any windows. OpenLists holds up to 50 open list slots
 * and tracks the current one; its state is stored as path and expanded pairs. A list's reference
 * table can be added to (up to 400), reordered, searched for duplicates and shortened. Other tests
 * cover question node labels and captions, the exclusive pair of cheating and showing answers, the
 * results-priority and number-key rules, and the recent-lists table.
 */
#include <gtest/gtest.h>

#include "organiser/listOptions.h"
#include "organiser/listReferences.h"
#include "organiser/listSlots.h"
#include "organiser/recentLists.h"
#include "shared/Mvutils.h"

namespace {

// Every field of the slot carries its own path, so after a close the test can tell whether each
// slot's references and categories moved together with it.
ListSlot slotNamed(const std::string& path, const std::string& ref) {
    ListSlot slot;
    slot.markup = "<version>1</version>";
    slot.path = path;
    slot.refs = {ref};
    slot.categories[0] = path + " category";
    return slot;
}

// Closing slot 0 while it is current moves b and c up by one. current stays 0, now naming b. Once
// the last slot is closed, current becomes -1.
TEST(OpenLists, ClosingTheFirstOfThreeMovesTheOthersUpWithTheirOwnReferences) {
    OpenLists lists;
    for (const char* name : {"/a.mvl", "/b.mvl", "/c.mvl"}) lists.add(slotNamed(name, std::string("ref of ") + name));
    lists.current = 0;
    lists.close(0);
    ASSERT_EQ(lists.count(), 2);
    EXPECT_EQ(lists.current, 0);
    EXPECT_EQ(lists.table[0].path, "/b.mvl");
    EXPECT_EQ(lists.table[0].refs[0], "ref of /b.mvl");
    EXPECT_EQ(lists.table[1].categories[0], "/c.mvl category");
    lists.close(1);
    EXPECT_EQ(lists.current, 0);
    lists.close(0);
    EXPECT_EQ(lists.current, -1);
}

TEST(OpenLists, FiftyListsAtMostAndPathsFoundExactly) {
    OpenLists lists;
    // add returns the index the slot was given: 0 to 49 in order.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(lists.add(slotNamed("/l" + std::to_string(i) + ".mvl", "r")), i);
    // The 51st list is refused with -1 and the table is unchanged.
    EXPECT_EQ(lists.add(slotNamed("/more.mvl", "r")), -1);
    EXPECT_EQ(lists.slotOfPath("/l7.mvl"), 7);
    // Paths are matched exactly: "/L7.mvl" differs from "/l7.mvl" by case alone and is not found.
    EXPECT_EQ(lists.slotOfPath("/L7.mvl"), -1);
    EXPECT_EQ(lists.slotOfPath(""), -1);
}

TEST(OpenListsState, WrittenAndReadBack) {
    // An entry with an empty path is left out of the stored text. Each path is followed by its
    // expanded flag as 1 or 0.
    const std::string stored = openListsState({{"/a.mvl", true}, {"", true}, {"/b.mvl", false}});
    EXPECT_EQ(stored, "<f>/a.mvl</f><e>1</e><f>/b.mvl</f><e>0</e>");
    // Reading ends at the unrooted "x" entry, so the rooted /c.mvl after it is not read either.
    const auto back = readOpenListsState(stored + "<f>x</f><e>1</e><f>/c.mvl</f><e>1</e>");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].path, "/b.mvl");
    EXPECT_FALSE(back[1].expanded);
    std::string many;
    for (int i = 0; i < 60; ++i) many += "<f>/l" + std::to_string(i) + ".mvl</f><e>1</e>";
    // Sixty stored lists are read back as fifty.
    EXPECT_EQ(readOpenListsState(many).size(), 50u);
}

References refsOf(std::initializer_list<const char*> names) {
    References refs;
    for (const char* n : names) refs.push_back(n);
    return refs;
}

// The target counts the root as 0 and the references from 1. The moved reference goes just after
// the one it is dropped on. For example, from 0 to 2 drops a on b: the order becomes b, a, c and
// the returned place is 1.
TEST(References, MoveTable) {
    const struct {
        int from, to;
        References expected;
        int place;
    } cases[] = {
        {2, 1, refsOf({"a", "c", "b"}), 1},   // c dropped on a goes just after it
        {2, 0, refsOf({"c", "a", "b"}), 0},   // dropped on its root: first
        {0, 3, refsOf({"b", "c", "a"}), 2},   // past the end: last
        {0, 2, refsOf({"b", "a", "c"}), 1},
        {1, 1, refsOf({"a", "b", "c"}), 1},
    };
    for (const auto& c : cases) {
        References refs = refsOf({"a", "b", "c"});
        EXPECT_EQ(moveReference(refs, c.from, c.to), c.place) << c.from << "->" << c.to;
        EXPECT_EQ(refs, c.expected) << c.from << "->" << c.to;
    }
}

TEST(References, AFullListStaysFull) {
    References refs;
    // Each add returns its index, 0 to 399.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(addReference(refs, "r" + std::to_string(i)), i);
    EXPECT_EQ(addReference(refs, "extra"), -1);
    // Moving the first reference onto the 400th puts it last, at place 399. The table keeps
    // exactly 400 entries.
    EXPECT_EQ(moveReference(refs, 0, 400), 399);
    EXPECT_EQ(refs.size(), 400u);
    EXPECT_EQ(refs.back(), "r0");
    EXPECT_EQ(refs.front(), "r1");
}

TEST(References, DeleteAndFindDuplicates) {
    References refs = {newReference("/q/a.mvq"), newReference("/q/b.mvq"), newReference("/q/a.mvq")};
    EXPECT_EQ(placesOfFile(refs, "/q/a.mvq"), (std::vector<int>{0, 2}));
    // The third argument leaves that index out, so only the other copy of a.mvq is found.
    EXPECT_EQ(placesOfFile(refs, "/q/a.mvq", 0), (std::vector<int>{2}));
    EXPECT_TRUE(deleteReference(refs, 0));
    EXPECT_EQ(getTagText(refs[0], "mvFileAbs"), "/q/b.mvq");
    // Deleting past the end returns false.
    EXPECT_FALSE(deleteReference(refs, 5));
}

TEST(QuestionNodeLabel, FlagsTable) {
    ListCategories categories{"Algebra", "Geometry"};
    const std::string ref = newReference("/missing/Question 4.mvq");
    const struct {
        std::string ref;
        std::string label;
    } cases[] = {
        {ref, "Question 4 (missing)"},
        {setTag(ref, "mvFilePreTest", "1"), "Question 4 (missing pre-test)"},
        {setReferenceCategories(ref, {"Geometry", "Old", " Algebra "}), "Question 4 (missing Geometry Algebra)"},
    };
    // A label is the file name without its extension, followed in brackets by "missing" because no
    // file exists at that path, then "pre-test" if flagged, then those of the reference's
    // categories that the list also holds. Categories are trimmed, kept in the reference's order,
    // and "Old" is dropped.
    for (const auto& c : cases) EXPECT_EQ(questionNodeLabel(c.ref, categories, "missing", "pre-test"), c.label);
    // The caption shows index 3 as question number 4.
    EXPECT_EQ(questionNodeCaption(3, "Q", "Question "), "Question 4: Q");
}

TEST(ListOptions, CheatingAndShowingAnswersExcludeEachOther) {
    std::string markup = setOption("<x>1</x>", "ShowAnswer", true);
    // Allowing cheating turns ShowAnswer off. Turning ShowAnswer on later turns cheating off
    // again.
    markup = setAllowCheating(markup, true);
    EXPECT_EQ(getTag(markup, "ShowAnswer"), "0");
    EXPECT_EQ(getTag(markup, "allowCheating"), "1");
    markup = setShowAnswer(markup, true);
    EXPECT_EQ(getTag(markup, "ShowAnswer"), "1");
    EXPECT_EQ(getTag(markup, "allowCheating"), "0");
    // Turning ShowAnswer off does not turn cheating back on.
    EXPECT_EQ(getTag(setShowAnswer(markup, false), "allowCheating"), "0");
}

TEST(ListOptions, PriorityAndNumberKeys) {
    EXPECT_TRUE(priorityChoiceEnabled("<showResults>1</showResults><showResultsSummary>1</showResultsSummary>"));
    // The priority choice needs showResults to be 1 as well as the summary.
    EXPECT_FALSE(priorityChoiceEnabled("<showResults>0</showResults><showResultsSummary>1</showResultsSummary>"));
    EXPECT_TRUE(numberOfQuestionsKeyAccepted(U'7', false));
    EXPECT_FALSE(numberOfQuestionsKeyAccepted(U'a', false));
    EXPECT_FALSE(numberOfQuestionsKeyAccepted(U'\b', false));
    // With the second argument true, even code 0 is accepted. Without it, only digits pass:
    // backspace and letters do not.
    EXPECT_TRUE(numberOfQuestionsKeyAccepted(0, true));
}

TEST(RecentLists, OnlyRootedPathsEnter) {
    std::array<std::string, 3> table{"/a.mvl", "", "/c.mvl"};
    // Empty and unrooted paths are refused and leave the table unchanged.
    EXPECT_FALSE(addRecentList(table, ""));
    EXPECT_FALSE(addRecentList(table, "relative.mvl"));
    EXPECT_TRUE(addRecentList(table, "/c.mvl"));
    // An existing entry moves to the front and the others shift down, so the blank slot ends up
    // last.
    EXPECT_EQ(table, (std::array<std::string, 3>{"/c.mvl", "/a.mvl", ""}));
}

}  // namespace
