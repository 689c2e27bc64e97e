// Placement bombs against the budget of what the program can hold and draw:
// what the budget keeps of them, built into the program's objects, takes no
// more than the memory the budget is for, its points no more than the paint
// it allows; what is cut is counted in the elements it would have drawn,
// with the reason in the header.
#include "DxfTestSupport.h"
#include "entities/CEntityFactory.h"
#include "plugins/dxf/CDxfInsertEmitter.h"
#include "por/PorRecords.h"
#include "tests/entities/FakeDocument.h"
#include "tests/support/LiveHeap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using DxfTest::Children;
using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;

std::string Number(double value) {
    return std::to_string(value) + "\n";
}

std::string Block(const std::string& name, const std::string& entities) {
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" +
           name + "\n" + entities + "  0\nENDBLK\n  8\n0\n";
}

std::string Blocks(const std::string& blocks) {
    return "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n";
}

std::string Insert(const std::string& name, double x, double y) {
    return "  0\nINSERT\n  8\n0\n  2\n" + name + "\n 10\n" + Number(x) + " 20\n" + Number(y) +
           " 30\n0.0\n";
}

std::string Line() {
    return "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n0.5\n 21\n0.5\n 31\n0.0\n";
}

// A solid hatch of one polyline loop of so many vertices round a circle,
// laid out as writers lay it out.
std::string SolidHatch(int vertices) {
    std::string hatch = "  0\nHATCH\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n210\n0.0\n220\n0.0\n"
                        "230\n1.0\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n"
                        " 93\n" +
                        std::to_string(vertices) + "\n";
    for (int i = 0; i < vertices; ++i) {
        const double angle = 6.283185307179586 * i / vertices;
        hatch += " 10\n" + Number(0.4 * std::cos(angle)) + " 20\n" + Number(0.4 * std::sin(angle));
    }
    return hatch + " 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
}

// An open polyline of so many vertices zigzagging along x.
std::string Polyline(int vertices) {
    std::string polyline =
        "  0\nLWPOLYLINE\n  8\n0\n 90\n" + std::to_string(vertices) + "\n 70\n0\n";
    for (int i = 0; i < vertices; ++i) {
        polyline += " 10\n" + Number(i) + " 20\n" + Number(i % 2);
    }
    return polyline;
}

// The leaf L placed 10 x 10 times by two blocks, that placed so many times.
std::string Grid(const std::string& leaf, int placements) {
    std::string row;
    std::string grid;
    for (int i = 0; i < 10; ++i) {
        row += Insert("L", i, 0);
        grid += Insert("ROW", 0, i);
    }
    std::string entities;
    for (int i = 0; i < placements; ++i) {
        entities += Insert("GRID", 11.0 * i, 0);
    }
    return Blocks(Block("L", leaf) + Block("ROW", row) + Block("GRID", grid)) +
           EntitiesSection(entities);
}

// A polyline of so many vertices placed ten times by a block, that placed
// so many times.
std::string Polylines(int vertices, int placements) {
    std::string ten;
    for (int i = 0; i < 10; ++i) {
        ten += Insert("V", 0, 2.0 * i);
    }
    std::string entities;
    for (int i = 0; i < placements; ++i) {
        entities += Insert("P", 0, 30.0 * i);
    }
    return Blocks(Block("V", Polyline(vertices)) + Block("P", ten)) + EntitiesSection(entities);
}

// The leaf L placed so many times.
std::string Placed(const std::string& leaf, int placements) {
    std::string entities;
    for (int i = 0; i < placements; ++i) {
        entities += Insert("L", i, 0);
    }
    return Blocks(Block("L", leaf)) + EntitiesSection(entities);
}

// The memory the test budgets are sized for.
constexpr std::size_t kMemory = std::size_t{8} << 20;

// Every record of the drawing, nested ones first as the import meets them.
void Flatten(const PorRecord& record, std::vector<PorRecord>& all) {
    if (record.Type() == PorInsert::Type) {
        for (const PorRecord& child : Children(record)) {
            Flatten(child, all);
        }
    }
    all.push_back(record);
}

struct BombCase {
    const char* name;
    std::string (*dxf)();
};

void PrintTo(const BombCase& c, std::ostream* out) {
    *out << c.name;
}

class PlacementBomb : public ::testing::TestWithParam<BombCase> {};

// The objects the program makes of what a budget keeps take no more than
// the memory the budget is sized for (it gives them half, the sanitizers'
// build takes more for each than the program). A hatch becomes an object of
// well over a kilobyte, and a budget that priced every record as a line
// kept objects of several times that memory.
TEST_P(PlacementBomb, KeepsObjectsWithinTheMemoryOfTheBudget_Mended) {
    const auto drawing = DrawingOf(GetParam().dxf(), CDxfInsertEmitter::BudgetOf(kMemory));
    ASSERT_FALSE(drawing.records.empty());
    std::vector<PorRecord> all;
    for (const PorRecord& record : drawing.records) {
        Flatten(record, all);
    }
    FakeDocument document;
    document.m_unit = 1000;
    std::size_t made = 0;
    const LiveHeap heap;
    for (const PorRecord& record : all) {
        made += CEntityFactory::CreateEntityFromRecord(&record, &document, 25) ? 1 : 0;
    }
    const std::size_t bytes = heap.Bytes();
    EXPECT_EQ(made, all.size());
    EXPECT_LE(bytes, kMemory);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, PlacementBomb,
    ::testing::Values(BombCase{"SolidHatches", [] { return Grid(SolidHatch(4), 400); }},
                      BombCase{"Lines", [] { return Grid(Line(), 400); }},
                      BombCase{"LongPolylines", [] { return Polylines(2000, 100); }},
                      BombCase{"ManyVertexHatches", [] { return Placed(SolidHatch(5000), 100); }}),
    [](const ::testing::TestParamInfo<BombCase>& info) { return std::string(info.param.name); });

// The points a paint walks over what was kept.
std::size_t PointsOf(const PorRecord& record) {
    if (record.Type() == PorInsert::Type) {
        std::size_t points = 0;
        for (const PorRecord& child : Children(record)) {
            points += PointsOf(child);
        }
        return points;
    }
    return record.Type() == PorPolyline::Type ? record.Get(PorPolyline::Points)->size() : 0;
}

// However few bytes its records take, a budget keeps no more points than its
// paint allows.
TEST(PlacementBudget, KeepsNoMorePointsThanItsPaintAllows) {
    CDxfInsertEmitter::Copies budget = CDxfInsertEmitter::BudgetOf(std::size_t{1} << 30);
    budget.drawn = 100'000;
    const auto drawing = DrawingOf(Polylines(1000, 40), budget);
    std::size_t points = 0;
    for (const PorRecord& record : drawing.records) {
        points += PointsOf(record);
    }
    EXPECT_LE(points, budget.drawn);
    // Polylines are kept whole.
    EXPECT_EQ(points % 1'000, 0u);
    EXPECT_GT(points, 0u);
}

// The elements a cut placement would have drawn are what is counted, its
// references included: a grid block holds ten rows of ten references to a
// line. The count was of placements, one for each 211 elements lost.
TEST(PlacementBudget, CountsWhatIsCutInElements_Mended) {
    // Two placements of the grid, each of 211 records, and 50 records of
    // the third.
    CDxfInsertEmitter::Copies budget = CDxfInsertEmitter::BudgetOf(std::size_t{1} << 30);
    budget.records = 2 * 211 + 50;
    const auto drawing = DrawingOf(Grid(Line(), 5), budget);
    ASSERT_EQ(drawing.records.size(), 3u);
    EXPECT_EQ(drawing.leftOut, 3 * 211 - 50);
    EXPECT_EQ(drawing.partial, PorHeader::PlacesTooMuch);
}

// A placement too large for the whole budget keeps what fits of it, in the
// block's order, down to the references inside it: the drawing opens with
// part of it instead of being refused. Each placement of the grid holds ten
// rows, each row ten references to a line: 211 records. It was cut whole.
TEST(PlacementBudget, KeepsWhatFitsOfAPlacementTooLargeForIt_Mended) {
    CDxfInsertEmitter::Copies budget = CDxfInsertEmitter::BudgetOf(std::size_t{1} << 30);
    budget.records = 100;
    const auto drawing = DrawingOf(Grid(Line(), 3), budget);
    ASSERT_EQ(drawing.records.size(), 1u);
    // The grid's reference, four whole rows of 21 records, and the fifth
    // row's reference with seven of its references to the line.
    const std::vector<PorRecord> rows = Children(drawing.records[0]);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(Children(rows[row]).size(), 10u) << "row " << row;
    }
    EXPECT_EQ(Children(rows[4]).size(), 7u);
    EXPECT_EQ(drawing.leftOut, 3 * 211 - 100);
    EXPECT_EQ(drawing.partial, PorHeader::PlacesTooMuch);
}

// A chain of blocks deeper than the references the program draws: the
// header says why the references beyond it are left out. It counted them
// and said nothing of why.
TEST(PlacementBudget, SaysWhenBlocksNestTooDeep_Mended) {
    std::string blocks;
    const int depth = PorInsert::MaxNesting + 5;
    for (int i = 0; i < depth; ++i) {
        blocks +=
            Block("C" + std::to_string(i), Line() + Insert("C" + std::to_string(i + 1), 0, 1));
    }
    blocks += Block("C" + std::to_string(depth), Line());
    const auto drawing = DrawingOf(Blocks(blocks) + EntitiesSection(Insert("C0", 0, 0)));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.leftOut, 1);
    EXPECT_EQ(drawing.partial, PorHeader::NestsTooDeep);
}

} // namespace
