/*
 * Checks CChildForest::IsSound against small graphs of groups and lines. Each parameterised case
 * builds and links entities inside an Entities holder, hands over every pointer it collected, and
 * compares the verdict with the expected soundness. CountedGroup charges a shared WorkBudget for
 * every child-list entry read. That lets the last two tests bound the reading work on a graph with
 * 2^40 paths and on a 20,000-deep chain. Groups and lines live in deques, so the addresses given
 * to AddChild and kept in `all` stay valid while more entities are made.
 */
#include "entities/CChildForest.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLine.h"
#include "tests/support/WorkBudget.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// A group that spends the budget for each entry of its child list read.
class CountedGroup : public CRukGroup {
public:
    // Holds a reference to the budget owned by Entities, so the group must not outlive it.
    explicit CountedGroup(WorkBudget& entriesRead) : m_entriesRead(entriesRead) {}
    // Each call reads one entry of the child list, so the budget is charged once per entry before
    // the base class walk continues.
    CRukEntity* GetNext(POSITION& position) const override {
        m_entriesRead.Spend();
        return CRukGroup::GetNext(position);
    }

private:
    WorkBudget& m_entriesRead;
};

// Groups and lines made for one case; the case links them. The judgement
// reads each entry of a child list once to find the parents and once more
// to walk down from the tops, no more.
struct Entities {
    // A ceiling of 2^20 = 1,048,576 reads lies far below the 2^40 paths of the forty-level test,
    // so any walk that followed every path would run past it.
    WorkBudget entriesRead{std::size_t{1} << 20, "child list entries read"};
    // emplace_back on a deque never moves the elements already there, so the pointers in child
    // lists and in `all` survive later growth; a vector could invalidate them.
    std::deque<CountedGroup> groups;
    std::deque<CRukLine> lines;
    // Every entity made through Group or Line, in order of making; this is the whole input IsSound
    // receives.
    std::vector<const CRukEntity*> all;

    CRukGroup& Group() {
        // The group's address is stored as a CRukEntity pointer, so groups and lines share one
        // list.
        all.push_back(&groups.emplace_back(entriesRead));
        return groups.back();
    }
    CRukLine& Line() {
        all.push_back(&lines.emplace_back());
        return lines.back();
    }
    // Groups each holding the one made before; the last holds a line.
    CRukGroup& Chain(int length) {
        // Starts from a fresh line, and each pass wraps the entity below in a new group: Chain(3)
        // gives group, group, group, line, four entities with three levels of groups.
        CRukEntity* below = &Line();
        for (int i = 0; i < length; ++i) {
            CRukGroup& group = Group();
            group.AddChild(below);
            below = &group;
        }
        // The last group made is the top of the chain.
        return groups.back();
    }
};

// name labels the test instance and failure output, build makes and links the entities, and sound
// is the expected verdict.
struct ForestCase {
    const char* name;
    std::function<void(Entities&)> build;
    bool sound;
};

// Failures name the case, not its pointers.
void PrintTo(const ForestCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ChildForestTest : public ::testing::TestWithParam<ForestCase> {};

TEST_P(ChildForestTest, ChildListsAreJudged) {
    Entities entities;
    GetParam().build(entities);
    // Only the entities listed in `all` are passed; anything else must be reached through child
    // lists.
    EXPECT_EQ(CChildForest::IsSound(entities.all), GetParam().sound);
}

// The name generator returns each case's name, so the names must be distinct and valid as test
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ChildForestTest,
    ::testing::Values(ForestCase{"Empty", [](Entities&) {}, true},
                      ForestCase{"GroupOfTwoLines",
                                 [](Entities& e) {
                                     CRukGroup& group = e.Group();
                                     group.AddChild(&e.Line());
                                     group.AddChild(&e.Line());
                                 },
                                 true},
                      ForestCase{"GroupInAGroup",
                                 [](Entities& e) {
                                     CRukGroup& inner = e.Group();
                                     inner.AddChild(&e.Line());
                                     e.Group().AddChild(&inner);
                                 },
                                 true},
                      ForestCase{"ChildTwiceInOneList",
                                 [](Entities& e) {
                                     CRukGroup& group = e.Group();
                                     CRukLine& line = e.Line();
                                     group.AddChild(&line);
                                     // The same line appears twice in one child list, which the
                                     // case expects to be refused.
                                     group.AddChild(&line);
                                 },
                                 false},
                      ForestCase{"ChildOfTwoGroups",
                                 [](Entities& e) {
                                     CRukLine& line = e.Line();
                                     e.Group().AddChild(&line);
                                     // Two different groups share one line as a child.
                                     e.Group().AddChild(&line);
                                 },
                                 false},
                      ForestCase{"GroupInItself",
                                 [](Entities& e) { e.Group().AddChild(&e.groups.back()); }, false},
                      ForestCase{"TwoGroupsInEachOther",
                                 [](Entities& e) {
                                     // Each group holds the other, which forms a cycle with no
                                     // top.
                                     CRukGroup& first = e.Group();
                                     CRukGroup& second = e.Group();
                                     first.AddChild(&second);
                                     second.AddChild(&first);
                                 },
                                 false},
                      ForestCase{"ChainAtTheDepthLimit",
                                 [](Entities& e) { e.Chain(CChildForest::kMaxDepth); }, true},
                      ForestCase{"ChainBeyondTheDepthLimit",
                                 [](Entities& e) { e.Chain(CChildForest::kMaxDepth + 1); }, false},
                      ForestCase{"ChildReachedOnlyThroughAList",
                                 [](Entities& e) {
                                     // The group alone is given; its child is found by the walk.
                                     CRukLine& line = e.lines.emplace_back();
                                     // The line was emplaced directly rather than through Line(),
                                     // so it is not in `all`; the double listing below can only be
                                     // found by reading the group's list.
                                     CRukGroup& group = e.Group();
                                     group.AddChild(&line);
                                     group.AddChild(&line);
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<ForestCase>& info) { return info.param.name; });

// Each of the forty groups lists the one below twice, so the graph has 81 entities but 2^40 paths
// from the top to the line.
TEST(ChildForestTest, SharedChildrenFortyLevelsDeepAreJudgedAtOnce) {
    // Each group lists the one below twice: 2^40 paths to the bottom line.
    Entities entities;
    CRukEntity* below = &entities.Line();
    for (int i = 0; i < 40; ++i) {
        CRukGroup& group = entities.Group();
        group.AddChild(below);
        group.AddChild(below);
        below = &group;
    }
    EXPECT_FALSE(CChildForest::IsSound(entities.all));
    // Forty groups with two entries each make 80 entries; reading each entry once for parents and
    // once for the walk gives at most 2 x 80 = 160.
    EXPECT_LE(entities.entriesRead.Spent(), 2u * 80u);
}

TEST(ChildForestTest, ALongRefusedChainTakesLinearTime) {
    Entities entities;
    // The case expects this chain to be refused, so 20,000 levels lie beyond kMaxDepth.
    entities.Chain(20000);
    EXPECT_FALSE(CChildForest::IsSound(entities.all));
    // 20,000 groups with one entry each, read twice at most, gives 40,000.
    EXPECT_LE(entities.entriesRead.Spent(), 2u * 20000u);
}

} // namespace
