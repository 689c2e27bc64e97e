#include "plugins/dxf/CDxfInsertEmitter.h"

#include "DxfTestSupport.h"
#include "platform/mfc/Cp932.h"
#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CDxfHeader.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"
#include "tests/support/CollidingTexts.h"
#include "tests/support/CpuClock.h"
#include "tests/support/HeapCount.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using DxfTest::Children;
using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;

std::string Block(const std::string& name, const std::string& entities,
                  const std::string& base = " 10\n0\n 20\n0\n") {
    return "  0\nBLOCK\n  2\n" + name + "\n 70\n0\n" + base + entities + "  0\nENDBLK\n";
}

std::string Blocks(const std::string& blocks) {
    return "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n";
}

std::string Insert(const std::string& name, double x = 0, double y = 0,
                   const std::string& extra = "") {
    return "  0\nINSERT\n  5\nI" + name + "\n  8\n0\n  2\n" + name + "\n 10\n" + std::to_string(x) +
           "\n 20\n" + std::to_string(y) + "\n" + extra;
}

// A budget of copies' bytes and records alone, whatever the program's
// objects take and their paint costs.
CDxfInsertEmitter::Copies BytesAndRecords(std::size_t bytes, std::size_t records) {
    return {bytes, records, std::numeric_limits<std::size_t>::max(),
            std::numeric_limits<std::size_t>::max()};
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "") {
    return "  0\nLINE\n  8\n0\n" + extra + " 10\n" + std::to_string(x1) + "\n 20\n" +
           std::to_string(y1) + "\n 11\n" + std::to_string(x2) + "\n 21\n" + std::to_string(y2) +
           "\n";
}

TEST(Blocks, InsertPlacesAMovedCopyOfTheBlock) {
    const auto drawing =
        DrawingOf(Blocks(Block("B", Line(0, 0, 1, 0), " 10\n1\n 20\n1\n")) +
                  EntitiesSection(Insert("B", 10, 20) + Insert("B", 0, 0, " 50\n90\n")));
    ASSERT_EQ(drawing.records.size(), 2u);
    const PorRecord& first = drawing.records[0];
    EXPECT_EQ(first.Type(), PorInsert::Type);
    EXPECT_EQ(first.Get(PorInsert::Id), "IB");
    EXPECT_EQ(first.Get(PorInsert::Layer), "0");
    const auto moved = Children(first);
    ASSERT_EQ(moved.size(), 1u);
    // The block's base point (1, 1) lands on the insertion point.
    EXPECT_EQ(moved[0].Get(PorLine::Start)->x, 9000);
    EXPECT_EQ(moved[0].Get(PorLine::Start)->y, 19000);
    EXPECT_EQ(moved[0].Get(PorLine::End)->x, 10000);
    const auto turned = Children(drawing.records[1]);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].Get(PorLine::End)->x, 1000, 1);
    EXPECT_NEAR(turned[0].Get(PorLine::End)->y, 0, 1);
}

TEST(Blocks, BasePointComesFromTheBlockHeaderOnly) {
    const auto drawing =
        DrawingOf(Blocks(Block("B", "  0\nSHAPE\n 10\n50\n 20\n50\n" + Line(2, 0, 3, 0),
                               " 10\n2\n 20\n0\n")) +
                  EntitiesSection(Insert("B")));
    ASSERT_EQ(drawing.records.size(), 1u);
    const auto nested = Children(drawing.records[0]);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].Get(PorLine::Start)->x, 0);
    EXPECT_EQ(nested[0].Get(PorLine::End)->x, 1000);
}

TEST(Blocks, BlockInsertingOneDefinedLaterHoldsIt) {
    const auto drawing = DrawingOf(
        Blocks(Block("A", Line(0, 0, 1, 1) + Insert("B", 5, 0)) + Block("B", Line(0, 0, 0, 1))) +
        EntitiesSection(Insert("A")));
    ASSERT_EQ(drawing.records.size(), 1u);
    const auto a = Children(drawing.records[0]);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].Type(), PorLine::Type);
    ASSERT_EQ(a[1].Type(), PorInsert::Type);
    EXPECT_EQ(a[1].Get(PorInsert::Layer), "0");
    EXPECT_EQ(a[1].Get(PorInsert::Id), "");
    const auto b = Children(a[1]);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].Get(PorLine::Start)->x, 5000);
}

TEST(Blocks, ThreeLevelsWithTheMiddleDefinedFirst) {
    const auto drawing =
        DrawingOf(Blocks(Block("B", Insert("C", 1, 0)) + Block("A", Insert("B", 10, 0)) +
                         Block("C", Line(0, 0, 0, 1))) +
                  EntitiesSection(Insert("A", 100, 0)));
    ASSERT_EQ(drawing.records.size(), 1u);
    const auto a = Children(drawing.records[0]);
    ASSERT_EQ(a.size(), 1u);
    const auto b = Children(a[0]);
    ASSERT_EQ(b.size(), 1u);
    const auto c = Children(b[0]);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Get(PorLine::Start)->x, 111000);
}

TEST(Blocks, BlocksInsertingEachOtherEndAndKeepTheirOwnRecords) {
    const auto drawing = DrawingOf(Blocks(Block("A", Line(0, 0, 1, 0) + Insert("B")) +
                                          Block("B", Line(0, 0, 0, 1) + Insert("A")) +
                                          Block("S", Line(0, 0, 1, 1) + Insert("S"))) +
                                   EntitiesSection(Insert("A") + Insert("S")));
    ASSERT_EQ(drawing.records.size(), 2u);
    const auto a = Children(drawing.records[0]);
    ASSERT_EQ(a.size(), 2u);
    // B inside A, without A again inside B.
    ASSERT_EQ(Children(a[1]).size(), 1u);
    EXPECT_EQ(Children(a[1])[0].Type(), PorLine::Type);
    EXPECT_EQ(Children(drawing.records[1]).size(), 1u);
    // B's way back to A and S's to itself.
    EXPECT_EQ(drawing.leftOut, 2);
}

TEST(Blocks, NestingDeeperThanTheLimitIsCut) {
    std::string blocks;
    const int levels = PorInsert::MaxNesting + 10;
    for (int i = 0; i < levels; ++i) {
        blocks +=
            Block("L" + std::to_string(i), Line(0, 0, 1, 0) + Insert("L" + std::to_string(i + 1)));
    }
    const auto drawing = DrawingOf(Blocks(blocks) + EntitiesSection(Insert("L0")));
    ASSERT_EQ(drawing.records.size(), 1u);
    int depth = 0;
    std::vector<PorRecord> level = Children(drawing.records[0]);
    while (level.size() == 2) {
        ++depth;
        level = Children(level[1]);
    }
    EXPECT_GE(depth, 1);
    EXPECT_LE(depth, PorInsert::MaxNesting + 1);
    EXPECT_EQ(drawing.leftOut, 1);
}

// Blocks L0 ... L<count - 1>, each holding one line and placing the next.
std::string Chain(int count) {
    std::string blocks;
    for (int i = 0; i < count; ++i) {
        const std::string next = i + 1 < count ? Insert("L" + std::to_string(i + 1), 1, 1) : "";
        blocks += Block("L" + std::to_string(i), Line(0, 0, 1, 0) + next);
    }
    return Blocks(blocks);
}

// Blocks T0 ... T5 of ten lines each, each placing the next twice; with the
// loop, T5 also places itself.
std::string Tree(bool loop) {
    std::string blocks;
    for (int i = 0; i < 6; ++i) {
        std::string entities;
        for (int j = 0; j < 10; ++j) {
            entities += Line(j, 0, j, 1);
        }
        const std::string next = "T" + std::to_string(i + 1);
        if (i < 5) {
            entities += Insert(next) + Insert(next, 20, 0);
        } else if (loop) {
            entities += Insert("T5", 0, 5);
        }
        blocks += Block("T" + std::to_string(i), entities);
    }
    return Blocks(blocks);
}

// Blocks D0 ... D<count - 1> of ten lines each, each placing the next two: a
// lattice of diamonds. With the loop, the last places the first.
std::string Ladder(int count, bool loop) {
    std::string blocks;
    for (int i = 0; i < count; ++i) {
        std::string entities;
        for (int j = 0; j < 10; ++j) {
            entities += Line(j, 0, j, 1);
        }
        for (int next = i + 1; next <= i + 2 && next < count; ++next) {
            entities += Insert("D" + std::to_string(next), next - i, 0);
        }
        if (loop && i == count - 1) {
            entities += Insert("D0");
        }
        blocks += Block("D" + std::to_string(i), entities);
    }
    return Blocks(blocks);
}

std::string Placements(const std::string& name, int count) {
    std::string placements;
    for (int i = 0; i < count; ++i) {
        placements += Insert(name, 50.0 * (i % 20), 50.0 * (i / 20));
    }
    return placements;
}

// The lines in a record and in the references nested in it, and the levels
// of references from it down.
struct Nesting {
    int lines = 0;
    int levels = 0;
};

Nesting NestingOf(const PorRecord& record) {
    if (record.Type() == PorLine::Type) {
        return {1, 0};
    }
    Nesting nesting;
    if (record.Type() == PorInsert::Type) {
        for (const PorRecord& child : Children(record)) {
            const Nesting below = NestingOf(child);
            nesting.lines += below.lines;
            nesting.levels = std::max(nesting.levels, below.levels);
        }
        ++nesting.levels;
    }
    return nesting;
}

std::vector<BYTE> BytesOf(const PorRecord& record) {
    return {record.Bytes().begin(), record.Bytes().end()};
}

struct OrderCase {
    const char* name;
    std::string blocks;
    const char* first;
    const char* second;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class PlacementOrder : public ::testing::TestWithParam<OrderCase> {};

// What a reference places, and what it leaves out, does not hang on which
// of two references into the same blocks the drawing places first: a chain
// placed first at its middle and then at its start once gave 150 lines and
// nothing left out, and 80 lines and one left out the other way round.
TEST_P(PlacementOrder, GivesOneDrawing) {
    const OrderCase& c = GetParam();
    const auto inOrder = DrawingOf(c.blocks + EntitiesSection(Insert(c.first) + Insert(c.second)));
    const auto reversed = DrawingOf(c.blocks + EntitiesSection(Insert(c.second) + Insert(c.first)));
    ASSERT_EQ(inOrder.records.size(), 2u);
    ASSERT_EQ(reversed.records.size(), 2u);
    EXPECT_EQ(BytesOf(inOrder.records[0]), BytesOf(reversed.records[1]));
    EXPECT_EQ(BytesOf(inOrder.records[1]), BytesOf(reversed.records[0]));
    EXPECT_EQ(inOrder.leftOut, reversed.leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PlacementOrder,
    ::testing::Values(OrderCase{"ChainOfAHundred", Chain(100), "L0", "L50"},
                      OrderCase{"BlocksPlacingEachOther",
                                Blocks(Block("A", Line(0, 0, 1, 0) + Insert("B")) +
                                       Block("B", Line(0, 0, 0, 1) + Insert("A"))),
                                "A", "B"},
                      OrderCase{"ChainIntoACycle",
                                Blocks(Block("A", Line(0, 0, 1, 0) + Insert("B")) +
                                       Block("B", Line(0, 0, 0, 1) + Insert("C")) +
                                       Block("C", Line(0, 0, 1, 1) + Insert("B"))),
                                "A", "C"},
                      OrderCase{"LadderClosedByALoop", Ladder(6, true), "D0", "D3"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// The chain placed at its start nests down to the limit: L64's reference
// to L65 is left out, and placed at its middle it is whole.
TEST(Blocks, ChainIsCutAtTheLimitBelowTheReference) {
    const auto drawing = DrawingOf(Chain(100) + EntitiesSection(Insert("L0") + Insert("L50")));
    ASSERT_EQ(drawing.records.size(), 2u);
    const Nesting start = NestingOf(drawing.records[0]);
    EXPECT_EQ(start.levels, PorInsert::MaxNesting + 1);
    EXPECT_EQ(start.lines, PorInsert::MaxNesting + 1);
    EXPECT_EQ(NestingOf(drawing.records[1]).lines, 50);
    EXPECT_EQ(drawing.leftOut, 1);
}

// Every reference is cut at the same depth below the one the drawing
// placed, and each cut is counted in every copy that loses it: a drawing
// built from this one loses nothing more and nothing silently.
TEST(Blocks, EveryPlacementIsCutAtTheLimitAndCounted) {
    const int count = PorInsert::MaxNesting + 3;
    const auto drawing = DrawingOf(
        Chain(count) + EntitiesSection(Insert("L0") + Insert("L1") + Insert("L0") + Insert("L2")));
    ASSERT_EQ(drawing.records.size(), 4u);
    for (const PorRecord& record : drawing.records) {
        const Nesting nesting = NestingOf(record);
        EXPECT_EQ(nesting.levels, PorInsert::MaxNesting + 1);
        EXPECT_EQ(nesting.lines, PorInsert::MaxNesting + 1);
    }
    // L2 reaches the chain's end: its last reference holds the last line.
    EXPECT_EQ(drawing.leftOut, 3);
}

struct LoopCase {
    const char* name;
    std::string plain;
    std::string looped;
    std::string placements;
    int lines;
    // The copies of the block that closes the loop.
    int cut;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class LoopBelowPlacedBlocks : public ::testing::TestWithParam<LoopCase> {};

// A reference that closes a loop is cut in every copy of its block and
// counted, and the rest is drawn as it is without it. A tree placed 300
// times whose deepest block placed itself planned and copied the whole tree
// again at every placement, and was refused after seconds; so was a ladder
// of diamonds whose last block placed the first.
TEST_P(LoopBelowPlacedBlocks, IsCutAndTheRestDrawnAsWithoutIt) {
    const LoopCase& c = GetParam();
    const auto plain = DrawingOf(c.plain + EntitiesSection(c.placements));
    const auto looped = DrawingOf(c.looped + EntitiesSection(c.placements));
    ASSERT_FALSE(plain.records.empty());
    ASSERT_EQ(looped.records.size(), plain.records.size());
    int lines = 0;
    for (std::size_t i = 0; i < plain.records.size(); ++i) {
        ASSERT_TRUE(std::ranges::equal(looped.records[i].Bytes(), plain.records[i].Bytes()));
        lines += NestingOf(looped.records[i]).lines;
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(plain.leftOut, 0);
    EXPECT_EQ(looped.leftOut, c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, LoopBelowPlacedBlocks,
    // The ladder's last block is reached by as many paths as the 20th
    // Fibonacci number; its blocks are copied 17,710 times in all.
    ::testing::Values(LoopCase{"SelfPlacingBlockInATree", Tree(false), Tree(true),
                               Placements("T0", 300), 189000, 300 * 32},
                      LoopCase{"LadderOfDiamondsClosedByALoop", Ladder(20, false), Ladder(20, true),
                               Insert("D0"), 177100, 6765}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// A drawing may define many thousand blocks and place few: each held its
// records in a step of 4 KiB, and 200,000 blocks of one line took 900 MB
// and seconds to convert a drawing that shows one line.
TEST(Blocks, BlocksNeverPlacedCostWhatTheyHold) {
    constexpr int kBlocks = 200000;
    std::string blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks += Block("B" + std::to_string(i), Line(0, 0, 1, 0));
    }
    std::string dxf = Blocks(blocks) + EntitiesSection(Insert("B7") + Line(0, 0, 5, 5));
    blocks = std::string();
    const long before = MarkPeakKilobytes();
    const auto drawing = DrawingOf(std::move(dxf));
    EXPECT_LT(PeakKilobytes() - before, 300 * 1024);
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(Children(drawing.records[0]).size(), 1u);
}

struct FanOut {
    const char* name;
    int levels;
};

void PrintTo(const FanOut& c, std::ostream* out) {
    *out << c.name;
}

// Blocks F0 ... F<levels>, each inserting the next twice, down to one line:
// 2^levels copies of it.
std::string FanningBlocks(int levels) {
    std::string blocks;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "F" + std::to_string(i + 1);
        blocks += Block("F" + std::to_string(i), Insert(next) + Insert(next, 1, 0));
    }
    return Blocks(blocks + Block("F" + std::to_string(levels), Line(0, 0, 1, 0)));
}

class BlocksFanningOut : public ::testing::TestWithParam<FanOut> {};

// What reading the few blocks of such a drawing allocates, far below the
// bytes of a single level's copies.
constexpr std::size_t kBeforeAnyCopy = std::size_t{1} << 20;

// The budget of a machine of 64 MiB: 16,384 records.
const CDxfInsertEmitter::Copies kSmallBudget = CDxfInsertEmitter::BudgetOf(std::size_t{8} << 20);

// What the drawing says when it places nothing a budget of so many records
// can hold.
std::string TooMuchText(std::size_t records) {
    return Cp932::FromUtf8(
        "ブロックの配置で描く要素が多すぎて保持できないため読み込めません（保持できる要素は " +
        std::to_string(records) + " 個までです）。");
}

// Placed once, they are cut from their sizes before any copy: a placement
// too large for the budget keeps a part of it only a few levels down, and
// there not one block fits, so with nothing else to draw the drawing is
// refused, saying why. Twenty levels stay below a budget of bytes by the
// lines alone; the records that hold the copies are two fifths of the bytes,
// and left out of the reckoning they let the drawing copy 256 MB before it
// was refused.
TEST_P(BlocksFanningOut, AreCutBeforeTheirCopies) {
    std::string dxf = FanningBlocks(GetParam().levels) + EntitiesSection(Insert("F0"));
    const HeapCount heap;
    const auto drawing = DrawingOf(std::move(dxf), kSmallBudget);
    EXPECT_LT(heap.Bytes(), kBeforeAnyCopy);
    EXPECT_FALSE(drawing.block);
    EXPECT_EQ(drawing.errorText, TooMuchText(kSmallBudget.records));
}

INSTANTIATE_TEST_SUITE_P(Levels, BlocksFanningOut,
                         ::testing::Values(FanOut{"Thirty", 30}, FanOut{"TwentyOne", 21},
                                           FanOut{"Twenty", 20}),
                         [](const ::testing::TestParamInfo<FanOut>& info) {
                             return std::string(info.param.name);
                         });

// A placement whose block's own records alone are more than the budget
// holds is refused, and with nothing else to draw so is the drawing, saying
// why: the number of elements where that is what the budget lacks. The
// words named the record limit whichever limit refused.
struct OwnRecordsCase {
    const char* name;
    CDxfInsertEmitter::Copies budget;
    std::string words;
};

void PrintTo(const OwnRecordsCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnRecordsBeyondTheBudget : public ::testing::TestWithParam<OwnRecordsCase> {};

TEST_P(OwnRecordsBeyondTheBudget, AreRefusedInTheWordsOfTheLimit_Mended) {
    const auto drawing =
        DrawingOf(Blocks(Block("S", Line(0, 0, 1, 0) + Line(0, 0, 0, 1) + Line(0, 0, 1, 1))) +
                      EntitiesSection(Insert("S")),
                  GetParam().budget);
    EXPECT_FALSE(drawing.block);
    EXPECT_EQ(drawing.errorText, GetParam().words);
}

CDxfInsertEmitter::Copies SmallBudgetWith(std::size_t CDxfInsertEmitter::Copies::*limit,
                                          std::size_t value) {
    CDxfInsertEmitter::Copies budget = kSmallBudget;
    budget.*limit = value;
    return budget;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, OwnRecordsBeyondTheBudget,
    ::testing::Values(
        OwnRecordsCase{"Records", SmallBudgetWith(&CDxfInsertEmitter::Copies::records, 3),
                       TooMuchText(3)},
        OwnRecordsCase{"Paint", SmallBudgetWith(&CDxfInsertEmitter::Copies::drawn, 1),
                       Cp932::FromUtf8("ブロックの配置で描く要素が多すぎて保持できないため"
                                       "読み込めません。")},
        OwnRecordsCase{"Objects", SmallBudgetWith(&CDxfInsertEmitter::Copies::held, 1),
                       Cp932::FromUtf8("ブロックの配置で描く要素が多すぎて保持できないため"
                                       "読み込めません。")}),
    [](const ::testing::TestParamInfo<OwnRecordsCase>& info) {
        return std::string(info.param.name);
    });

// A linear dimension whose block "*D7" no file defines: it is drawn from
// its own groups, in its block once the block turns out missing.
const std::string DimensionWithoutBlock =
    "  0\nDIMENSION\n  8\n0\n  2\n*D7\n 70\n32\n 10\n0\n 20\n10\n 11\n5\n 21\n11\n"
    " 13\n0\n 23\n0\n 14\n10\n 24\n0\n 42\n10\n";

// The same fan-out over a leaf that holds only such a dimension: the leaf's
// records appear only as its references are resolved, and used to be
// counted only as they were copied, up to the budget, in seconds.
TEST(Blocks, DimensionDrawingsFanningOutAreCutBeforeTheirCopies) {
    std::string blocks;
    const int levels = 30;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "F" + std::to_string(i + 1);
        blocks += Block("F" + std::to_string(i), Insert(next) + Insert(next, 1, 0));
    }
    blocks += Block("F" + std::to_string(levels), DimensionWithoutBlock);
    std::string dxf = Blocks(blocks) + EntitiesSection(Insert("F0"));
    const HeapCount heap;
    const auto drawing = DrawingOf(std::move(dxf), kSmallBudget);
    EXPECT_LT(heap.Bytes(), kBeforeAnyCopy);
    EXPECT_FALSE(drawing.block);
    EXPECT_EQ(drawing.errorText, TooMuchText(kSmallBudget.records));
}

// Block names made to collide under the standard library's fixed hash made
// each definition and each look-up walk all the blocks before it. Nothing
// counts the names compared: the thread's CPU time stands in, some 0.1 s
// with the sanitizers against seconds for the walks.
TEST(Blocks, NamesMadeToCollideAreFiledAndFoundEachAtOnce) {
    const std::vector<std::string> names = hashtest::CollidingTexts(20000);
    if (names.empty())
        GTEST_SKIP() << "this standard library hashes strings another way";
    const auto start = CpuClock::now();
    CDxfBlockList blocks;
    for (const std::string& name : names) {
        auto block = std::make_unique<CPorStream>();
        block->SetName(CString(name));
        blocks.Add(std::move(block));
    }
    for (const std::string& name : names) {
        const CPorStream* found = blocks.Find(name);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->Name().str(), name);
    }
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(2));
}

// A block is resolved where the drawing first places it: blocks that would
// expand beyond the budget cost nothing while nothing places them.
TEST(Blocks, BlocksNeverPlacedAreNeitherCopiedNorRefused) {
    std::string dxf = FanningBlocks(30) + EntitiesSection(Line(0, 0, 5, 5));
    const HeapCount heap;
    const auto drawing = DrawingOf(std::move(dxf));
    EXPECT_LT(heap.Bytes(), kBeforeAnyCopy);
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorLine::Type);
    EXPECT_EQ(drawing.leftOut, 0);
}

struct PlacementCase {
    const char* name;
    int lines;
    int placements;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockPlacements : public ::testing::TestWithParam<PlacementCase> {};

// A plan of many placed symbols opens whole, and so does a large drawing
// of many placements, and a small file that places a block of many lines
// so often that the program makes near a million objects of them: the
// budget follows what the program can hold, not the file's size, which
// refused a site plan of 3,000 trees of 300 lines (380 KB) whole.
TEST_P(BlockPlacements, OpenWhole) {
    std::string lines;
    for (int i = 0; i < GetParam().lines; ++i) {
        lines += Line(i, 0, i, 1);
    }
    std::string placements;
    for (int i = 0; i < GetParam().placements; ++i) {
        placements += Insert("S", 10.0 * (i % 100), 10.0 * (i / 100));
    }
    std::string dxf = Blocks(Block("S", lines)) + EntitiesSection(placements);
    const std::size_t fileBytes = dxf.size();
    const HeapCount heap;
    const auto drawing = DrawingOf(std::move(dxf));
    ASSERT_EQ(drawing.records.size(), static_cast<std::size_t>(GetParam().placements));
    std::size_t placedLines = 0;
    for (const PorRecord& placement : drawing.records) {
        placedLines += Children(placement).size();
    }
    EXPECT_EQ(placedLines, static_cast<std::size_t>(GetParam().placements) *
                               static_cast<std::size_t>(GetParam().lines));
    EXPECT_EQ(drawing.leftOut, 0);
    EXPECT_EQ(drawing.partial, 0);
    // Each copy is made once, in place, in a drawing that grows by half
    // again: the thread allocates a few times the file, which it holds, and
    // the records placed, some 40 bytes each. A copy made through the whole
    // drawing again, or a drawing grown by each copy alone, allocates with
    // the square of the placements.
    const std::size_t placed = static_cast<std::size_t>(GetParam().placements) *
                               static_cast<std::size_t>(GetParam().lines + 1);
    EXPECT_LT(heap.Bytes(), 4 * fileBytes + 128 * placed)
        << "bytes allocated to place " << placed << " records";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockPlacements,
    ::testing::Values(PlacementCase{"PlanOfFiveThousandSymbols", 20, 5000},
                      PlacementCase{"LargeDrawingOfAHundredAndTwentyThousandSymbols", 4, 120000},
                      PlacementCase{"SixHundredThousandPlacedLines", 1000, 600},
                      PlacementCase{"SiteOfThreeThousandTreesOf300Lines", 300, 3000}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        return std::string(info.param.name);
    });

// A drawing that places more than the budget holds opens with what fits:
// its placements in file order while they fit, the rest cut and counted
// (a later one that would fit among them), its plain entities all kept,
// and the header says it is a part of its file. It was refused whole.
TEST(Blocks, PlacementsBeyondTheBudgetAreCutInFileOrder) {
    std::string placements;
    for (int i = 0; i < 5; ++i) {
        placements += Insert("S", 10.0 * i, 0);
    }
    // A placement of S holds four records, of T two; the budget fourteen.
    const auto drawing = DrawingOf(
        Blocks(Block("S", Line(0, 0, 1, 0) + Line(0, 0, 0, 1) + Line(0, 0, 1, 1)) +
               Block("T", Line(0, 0, 2, 2))) +
            EntitiesSection(Line(5, 5, 6, 6) + placements + Insert("T") + Line(7, 7, 8, 8)),
        BytesAndRecords(std::size_t{1} << 20, 14));
    ASSERT_EQ(drawing.records.size(), 5u);
    EXPECT_EQ(drawing.records[0].Type(), PorLine::Type);
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_EQ(drawing.records[i].Type(), PorInsert::Type);
        const auto lines = Children(drawing.records[i]);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].Get(PorLine::Start)->x, static_cast<LONG>(10000 * (i - 1)));
    }
    EXPECT_EQ(drawing.records[4].Type(), PorLine::Type);
    EXPECT_EQ(drawing.records[4].Get(PorLine::Start)->x, 7000);
    // Two placements of S of four elements each, and T of two.
    EXPECT_EQ(drawing.leftOut, 2 * 4 + 2);
    EXPECT_EQ(drawing.partial, PorHeader::PlacesTooMuch);
}

TEST(Blocks, ByBlockColourComesFromTheInsert) {
    const auto drawing =
        DrawingOf(Blocks(Block("B", Line(0, 0, 1, 0, " 62\n0\n") + Line(0, 0, 0, 1, " 62\n3\n") +
                                        Insert("C", 0, 0, " 62\n0\n")) +
                         Block("C", Line(0, 0, 2, 2, " 62\n0\n"))) +
                  EntitiesSection(Insert("B", 0, 0, " 62\n1\n") + Line(5, 5, 6, 6, " 62\n0\n")));
    ASSERT_EQ(drawing.records.size(), 2u);
    const auto nested = Children(drawing.records[0]);
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0].Get(PorLine::Pen)->color, 0x0000FFu);
    EXPECT_EQ(nested[1].Get(PorLine::Pen)->color, 0x00FF00u);
    // C's line reaches the red of the outer reference through the by-block
    // reference to C.
    ASSERT_EQ(Children(nested[2]).size(), 1u);
    EXPECT_EQ(Children(nested[2])[0].Get(PorLine::Pen)->color, 0x0000FFu);
    // Outside any block the marker becomes the foreground colour.
    EXPECT_EQ(drawing.records[1].Get(PorLine::Pen)->color, 0x000000u);
}

} // namespace

namespace {

// A block of the name whose references wait for their blocks.
std::unique_ptr<CPorStream> Referring(const char* name,
                                      const std::vector<CDxfPendingInsert>& references) {
    auto block = std::make_unique<CPorStream>();
    block->SetName(CString(name));
    for (const CDxfPendingInsert& reference : references) {
        block->AddPendingInsert(reference);
    }
    return block;
}

// A block of three lines, "B", and "A" holding two references to it.
CDxfBlockList ThreeLinesAndTwoOfThem() {
    CDxfBlockList blocks;
    auto b = std::make_unique<CPorStream>();
    b->SetName(CString("B"));
    for (LONG i = 0; i < 3; ++i) {
        PorRecordBuilder line(PorLine::Type);
        line.Set(PorLine::End, POINT{i, 1});
        b->AppendRecord(line);
    }
    blocks.Add(std::move(b));
    CDxfPendingInsert reference;
    reference.blockName = CString("B");
    blocks.Add(Referring("A", {reference, reference}));
    return blocks;
}

struct RecordBudgetCase {
    const char* name;
    const char* placed;
    int placements;
    std::size_t records;
    // The records the drawing holds in the end.
    std::size_t held;
    // The placements cut for the budget.
    std::size_t cut;
    // The elements they would have drawn.
    std::size_t elements;
};

void PrintTo(const RecordBudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordBudget : public ::testing::TestWithParam<RecordBudgetCase> {};

// Each placement counts its reference and every record of its copy, nested
// ones included; the copies that resolve a block inside another count by
// their bytes only, as the drawing holds them once placed. The placements
// that fit are kept, of the first that does not what fits of it, the rest
// are cut and counted; a placement beyond the budget once refused the whole
// drawing.
TEST_P(RecordBudget, CountsWhatTheDrawingHolds) {
    CDxfHeader header;
    const CDxfBlockList blocks = ThreeLinesAndTwoOfThem();
    CDxfInsertEmitter emitter(header, blocks,
                              BytesAndRecords(std::size_t{1} << 20, GetParam().records));
    CPorStream target;
    CDxfPendingInsert insert;
    insert.blockName = CString(GetParam().placed);
    std::size_t written = 0;
    for (int i = 0; i < GetParam().placements; ++i) {
        written += emitter.WriteInsert(insert, CString("0"), CString(), target) ? 1 : 0;
    }
    EXPECT_EQ(target.NestedRecordCount(), GetParam().held);
    EXPECT_EQ(target.RecordCount(), GetParam().placements - GetParam().cut);
    EXPECT_EQ(written, GetParam().placements - GetParam().cut);
    EXPECT_EQ(emitter.LeftOut(), GetParam().elements);
}

INSTANTIATE_TEST_SUITE_P(
    InsertEmitter, RecordBudget,
    ::testing::Values(RecordBudgetCase{"ThreePlacementsAtTheBudget", "B", 3, 12, 12, 0, 0},
                      RecordBudgetCase{"ThreePlacementsOneBeyond", "B", 3, 11, 8, 1, 4},
                      RecordBudgetCase{"FivePlacementsTwoBeyond", "B", 5, 13, 12, 2, 8},
                      RecordBudgetCase{"NestedAtTheBudget", "A", 1, 9, 9, 0, 0},
                      RecordBudgetCase{"NestedOneBeyond", "A", 1, 8, 5, 0, 4}),
    [](const ::testing::TestParamInfo<RecordBudgetCase>& info) {
        return std::string(info.param.name);
    });

// "A" holds a reference to "B", and "B" one to a block no file defines,
// with a dimension's drawing of one line for its place.
CDxfBlockList ReferenceToADimensionWithoutBlock(std::size_t& drawingBytes) {
    CDxfBlockList blocks;
    auto drawing = std::make_shared<CPorStream>();
    PorRecordBuilder line(PorLine::Type);
    line.Set(PorLine::End, POINT{1, 1});
    line.Set(PorLine::Id, CString());
    line.Set(PorLine::Layer, CString("0"));
    drawing->AppendRecord(line);
    drawingBytes = drawing->ByteCount();
    CDxfPendingInsert missing;
    missing.blockName = CString("*D7");
    missing.missingBlockDrawing = drawing;
    blocks.Add(Referring("B", {missing}));
    CDxfPendingInsert reference;
    reference.blockName = CString("B");
    blocks.Add(Referring("A", {reference}));
    return blocks;
}

struct ByteBudgetCase {
    const char* name;
    // The bytes of the budget, from those of the line and of a reference.
    std::size_t (*bytes)(std::size_t line, std::size_t reference);
    bool refused;
};

void PrintTo(const ByteBudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class DimensionDrawingBudget : public ::testing::TestWithParam<ByteBudgetCase> {};

// Placing A copies B into A (the line and a reference of 31 bytes: 28, an
// empty identifier and the layer "0", each with its NUL), then A into the
// drawing (both again, with the outer reference). The line drawn into B in
// place of its missing block counts as B's own records do: not at all.
// Kept for later placements, A's copy of B costs its bytes again; a budget
// short of that places A once without keeping it, one short of the single
// copy places nothing of it.
TEST_P(DimensionDrawingBudget, CountsTheCopiesOfTheDrawing) {
    CDxfHeader header;
    std::size_t line = 0;
    const CDxfBlockList blocks = ReferenceToADimensionWithoutBlock(line);
    const std::size_t reference = 31;
    CDxfInsertEmitter emitter(header, blocks,
                              BytesAndRecords(GetParam().bytes(line, reference), 100));
    CPorStream target;
    CDxfPendingInsert insert;
    insert.blockName = CString("A");
    if (GetParam().refused) {
        EXPECT_FALSE(emitter.WriteInsert(insert, CString("0"), CString(), target));
        EXPECT_EQ(target.ByteCount(), 0u);
        // The outer reference, the one to B and the line drawn in it.
        EXPECT_EQ(emitter.LeftOut(), 3u);
        return;
    }
    EXPECT_TRUE(emitter.WriteInsert(insert, CString("0"), CString(), target));
    EXPECT_EQ(target.ByteCount(), line + 2 * reference);
    EXPECT_EQ(emitter.LeftOut(), 0u);
    const auto placed = DxfTest::Records(target);
    ASSERT_EQ(placed.size(), 1u);
    const auto inA = Children(placed[0]);
    ASSERT_EQ(inA.size(), 1u);
    const auto inB = Children(inA[0]);
    ASSERT_EQ(inB.size(), 1u);
    EXPECT_EQ(inB[0].Type(), PorLine::Type);
}

INSTANTIATE_TEST_SUITE_P(
    InsertEmitter, DimensionDrawingBudget,
    ::testing::Values(ByteBudgetCase{"KeepingItsCopy",
                                     [](std::size_t line, std::size_t reference) {
                                         return (line + reference) + (line + 2 * reference);
                                     },
                                     false},
                      ByteBudgetCase{"OneByteShortOfKeepingItsCopy",
                                     [](std::size_t line, std::size_t reference) {
                                         return (line + reference) + (line + 2 * reference) - 1;
                                     },
                                     false},
                      ByteBudgetCase{"OneByteShortOfTheCopy",
                                     [](std::size_t line, std::size_t reference) {
                                         return line + 2 * reference - 1;
                                     },
                                     true}),
    [](const ::testing::TestParamInfo<ByteBudgetCase>& info) {
        return std::string(info.param.name);
    });

// A block of the name holding one line, and references waiting for the
// blocks they name, so many to each, in order.
std::unique_ptr<CPorStream> LineAnd(const std::string& name,
                                    const std::vector<std::pair<std::string, int>>& references) {
    auto block = std::make_unique<CPorStream>(CPorStream::BlockStep);
    block->SetName(CString(name));
    PorRecordBuilder line(PorLine::Type);
    line.Set(PorLine::End, POINT{1000, 0});
    block->AppendRecord(line);
    for (const auto& [placed, count] : references) {
        CDxfPendingInsert reference;
        reference.blockName = CString(placed);
        for (int i = 0; i < count; ++i) {
            block->AddPendingInsert(reference);
        }
    }
    return block;
}

// One block of a line and 2,000 references to itself.
CDxfBlockList SelfPlacing() {
    CDxfBlockList blocks;
    blocks.Add(LineAnd("S", {{"S", 2000}}));
    return blocks;
}

// P places Q 700 times and Q places P.
CDxfBlockList PlacingEachOther() {
    CDxfBlockList blocks;
    blocks.Add(LineAnd("P", {{"Q", 700}}));
    blocks.Add(LineAnd("Q", {{"P", 1}}));
    return blocks;
}

// C0 ... C99, each placing the next and 1,000 times a block no file defines.
CDxfBlockList ChainPlacingAMissingBlock() {
    CDxfBlockList blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.Add(LineAnd("C" + std::to_string(i),
                           {{i + 1 < 100 ? "C" + std::to_string(i + 1) : "M", 1}, {"M", 1000}}));
    }
    return blocks;
}

struct CostCase {
    const char* name;
    CDxfBlockList (*blocks)();
    std::vector<std::string> placed;
    // The references the blocks hold.
    std::size_t references;
    std::size_t lines;
    std::size_t leftOut;
};

void PrintTo(const CostCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> Repeated(const std::string& name, int count) {
    return std::vector<std::string>(count, name);
}

std::vector<std::string> EachOfTheChain() {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        names.push_back("C" + std::to_string(i));
    }
    return names;
}

// The lines among the records, nested ones included.
std::size_t LinesIn(const std::vector<PorRecord>& records) {
    std::size_t lines = 0;
    for (const PorRecord& record : records) {
        lines += record.Type() == PorLine::Type ? 1 : LinesIn(Children(record));
    }
    return lines;
}

class PlanningCost : public ::testing::TestWithParam<CostCase> {};

// Blocks that place themselves or each other thousands of times are planned
// once, whatever places them and however often: the planning looks at each
// reference a few times at most, and the copies are those the drawing
// holds. A plan with a loop cut below it was made again at every placement,
// with a step for every reference, cut ones and those of missing blocks
// included, and once more for every depth a chain is placed at: some
// millions of steps here, and for the files of a few hundred kilobytes
// these stand for, half a minute and more than a gigabyte.
TEST_P(PlanningCost, GrowsWithTheFile) {
    const CostCase& c = GetParam();
    CDxfHeader header;
    const CDxfBlockList blocks = c.blocks();
    CDxfInsertEmitter emitter(header, blocks);
    CPorStream target;
    for (const std::string& name : c.placed) {
        CDxfPendingInsert insert;
        insert.blockName = CString(name);
        ASSERT_TRUE(emitter.WriteInsert(insert, CString("0"), CString(), target));
    }
    EXPECT_LE(emitter.Planned(), 3 * c.references);
    EXPECT_EQ(LinesIn(DxfTest::Records(target)), c.lines);
    EXPECT_EQ(emitter.LeftOut(), c.leftOut);
}

// The chain placed at C<k> holds 65 lines down to C<k + 64> and leaves out
// the next reference while the chain goes on, up to C34.
INSTANTIATE_TEST_SUITE_P(
    InsertEmitter, PlanningCost,
    ::testing::Values(CostCase{"BlockPlacingItself", SelfPlacing, Repeated("S", 2000), 2000, 2000,
                               2000 * 2000},
                      CostCase{"BlocksPlacingEachOther", PlacingEachOther, Repeated("P", 100), 701,
                               100 * 701, 100 * 700},
                      CostCase{"ChainPlacingAMissingBlock", ChainPlacingAMissingBlock,
                               EachOfTheChain(), 100 * 1001, 35 * 65 + 65 * 66 / 2, 35}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// C0 ... C399, each of a line and placing the next.
CDxfBlockList ChainOfFourHundred() {
    CDxfBlockList blocks;
    for (int i = 0; i < 400; ++i) {
        std::vector<std::pair<std::string, int>> next;
        if (i + 1 < 400) {
            next.emplace_back("C" + std::to_string(i + 1), 1);
        }
        blocks.Add(LineAnd("C" + std::to_string(i), next));
    }
    return blocks;
}

// Each of the 400 blocks placed: C<k> draws 65 lines down to C<k + 64>
// while the chain goes on, the rest of it cut. A plan was made and kept,
// its copies resolved, for each block at each depth a placement reached
// it: 26,000 streams of 33 lines on average, 36 times what is drawn, and
// the 43 KB file was refused. The plans are now kept only where they are
// copied more than once: planning counts the file and what is drawn, and
// the copies kept are those the drawing holds, and the blocks placed.
TEST(InsertEmitter, ChainOfFourHundredBlocksEachPlacedIsPlannedByWhatItDraws) {
    CDxfHeader header;
    const CDxfBlockList blocks = ChainOfFourHundred();
    CDxfInsertEmitter emitter(header, blocks);
    CPorStream target;
    for (int i = 0; i < 400; ++i) {
        CDxfPendingInsert insert;
        insert.blockName = CString("C" + std::to_string(i));
        ASSERT_TRUE(emitter.WriteInsert(insert, CString("0"), CString(), target));
    }
    const std::size_t lines = 336 * 65 + 64 * 65 / 2;
    ASSERT_EQ(LinesIn(DxfTest::Records(target)), lines);
    EXPECT_EQ(emitter.LeftOut(), 335u);
    EXPECT_LE(emitter.Planned(), 4 * (399 + lines));
    EXPECT_LE(emitter.Taken().bytes, 2 * target.ByteCount());
}

// The walk that finds loops follows a chain of blocks to its end, however
// long the file makes it, without a frame of the call stack per block.
TEST(InsertEmitter, ChainOfAHundredThousandBlocksIsWalkedToItsEnd) {
    constexpr int kBlocks = 100000;
    CDxfBlockList blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.Add(
            LineAnd("L" + std::to_string(i), {{"L" + std::to_string((i + 1) % kBlocks), 1}}));
    }
    CDxfHeader header;
    CDxfInsertEmitter emitter(header, blocks);
    CPorStream target;
    CDxfPendingInsert insert;
    insert.blockName = CString("L0");
    ASSERT_TRUE(emitter.WriteInsert(insert, CString("0"), CString(), target));
    EXPECT_EQ(LinesIn(DxfTest::Records(target)),
              static_cast<std::size_t>(PorInsert::MaxNesting) + 1);
    EXPECT_EQ(emitter.LeftOut(), 1u);
    EXPECT_LE(emitter.Planned(), 3u * kBlocks);
}

struct WorkBudgetCase {
    const char* name;
    std::size_t records;
    bool refused;
};

void PrintTo(const WorkBudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkBudget : public ::testing::TestWithParam<WorkBudgetCase> {};

// The work of planning counts against the records of the budget, before
// any copy is made: a placement whose planning goes beyond it is cut.
TEST_P(WorkBudget, CutsPlanningBeyondIt) {
    CDxfHeader header;
    const CDxfBlockList blocks = SelfPlacing();
    CDxfInsertEmitter emitter(header, blocks,
                              BytesAndRecords(std::size_t{1} << 20, GetParam().records));
    CPorStream target;
    CDxfPendingInsert insert;
    insert.blockName = CString("S");
    if (GetParam().refused) {
        EXPECT_FALSE(emitter.WriteInsert(insert, CString("0"), CString(), target));
        EXPECT_EQ(target.ByteCount(), 0u);
        EXPECT_EQ(emitter.LeftOut(), 1u);
    } else {
        EXPECT_TRUE(emitter.WriteInsert(insert, CString("0"), CString(), target));
    }
}

INSTANTIATE_TEST_SUITE_P(InsertEmitter, WorkBudget,
                         ::testing::Values(WorkBudgetCase{"Within", 4000, false},
                                           WorkBudgetCase{"Beyond", 1000, true}),
                         [](const ::testing::TestParamInfo<WorkBudgetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InsertEmitter, RotatedInsertIsBoundedByAllFourCorners) {
    CDxfHeader header;
    CDxfBlockList blocks;
    auto block = std::make_unique<CPorStream>();
    block->SetName(CString("B"));
    PorRecordBuilder line(PorLine::Type);
    block->AppendRecord(line);
    block->ExtendBounds(0, 0);
    block->ExtendBounds(2000, 1000);
    blocks.Add(std::move(block));
    CDxfInsertEmitter emitter(header, blocks);
    CPorStream target;
    CDxfPendingInsert insert;
    insert.blockName = CString("B");
    insert.rotation = 45.0;
    emitter.WriteInsert(insert, CString("0"), CString(), target);
    const CPorBounds& b = target.Bounds();
    // The corners (2, 0) and (0, 1) turn to (1.41, 1.41) and (-0.71, 0.71):
    // outside the box of the other two, (0, 0) and (0.71, 2.12).
    EXPECT_NEAR(b.minX, -707, 1);
    EXPECT_NEAR(b.maxX, 1414, 1);
    EXPECT_NEAR(b.minY, 0, 1);
    EXPECT_NEAR(b.maxY, 2121, 1);
}

} // namespace
