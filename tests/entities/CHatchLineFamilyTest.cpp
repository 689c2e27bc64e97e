// The pattern line families and the tile lattice: which segments and dots
// a family draws over a box, the normalised angles, the thinning of lines
// finer than a device pixel, and data that would never end.
#include "entities/CHatchLineFamily.h"
#include "entities/CHatchMapping.h"
#include "entities/CHatchTileLattice.h"

#include "tests/entities/HatchTestSupport.h"
#include "tests/entities/PointPrinting.h"
#include "tests/support/WorkBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using HatchTest::Segment;
using HatchTest::SegmentDC;
using HatchTest::SilentDC;

// The default box, 1000 units square at the origin.
constexpr CHatchBox kBox{0, 0, 1000, 1000};

// Dashes clamped to a box edge from both ends leave nothing to see.
std::vector<Segment> NonEmpty(const std::vector<Segment>& segments) {
    // Keeps only segments whose ends differ in x or y.
    std::vector<Segment> kept;
    for (const Segment& segment : segments)
        if (segment.from.x != segment.to.x || segment.from.y != segment.to.y)
            kept.push_back(segment);
    return kept;
}

// Draws one family through a view mapping at the origin with the given units-to-pixel scale and
// returns the segments SegmentDC recorded; dots land in its pixel list instead.
std::vector<Segment> Drawn(double angle, POINT base, POINT offset, std::vector<LONG> dashes = {},
                           double scale = 1.0, CHatchBox box = kBox) {
    SegmentDC dc;
    CHatchLineFamily family(angle, base, offset, std::move(dashes));
    family.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, scale), box, 0x00FF00);
    return dc.m_segments;
}

// lines is the expected number of segments; first and last are checked in drawing order.
struct FamilyCase {
    const char* name;
    double angle;
    POINT base;
    POINT offset;
    std::size_t lines;
    Segment first;
    Segment last;
};

void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.name;
}

class Families : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Families, CoverTheBoxLineByLine) {
    const FamilyCase& c = GetParam();
    const std::vector<Segment> segments = Drawn(c.angle, c.base, c.offset);
    ASSERT_EQ(segments.size(), c.lines);
    EXPECT_EQ(segments.front(), c.first);
    EXPECT_EQ(segments.back(), c.last);
}

// Horizontal starts at y = 30, and the offset's 100 across the lines spaces them 100 apart: y = 30
// to 930, ten lines. The last four cases give angles of a full turn, minus a quarter, a turn and a
// quarter, and a hair under 360. Each expects exactly the segments of 0 or 90, so angles are
// reduced to one turn and a near-axis angle is drawn as the axis.
INSTANTIATE_TEST_SUITE_P(
    HatchPattern, Families,
    ::testing::Values(
        FamilyCase{
            "Horizontal", 0, {0, 30}, {1, 100}, 10, {{0, 30}, {1000, 30}}, {{0, 930}, {1000, 930}}},
        FamilyCase{
            "Vertical", 90, {30, 0}, {100, 1}, 10, {{30, 0}, {30, 1000}}, {{930, 0}, {930, 1000}}},
        FamilyCase{"Rising",
                   45,
                   {0, 30},
                   {-100, 100},
                   10,
                   {{0, 830}, {170, 1000}},
                   {{970, 0}, {1000, 30}}},
        FamilyCase{"Falling",
                   135,
                   {0, 30},
                   {100, 100},
                   10,
                   {{830, 1000}, {1000, 830}},
                   {{0, 30}, {30, 0}}},
        FamilyCase{"FullTurnIsHorizontalMendsSlantedCase",
                   360,
                   {0, 30},
                   {1, 100},
                   10,
                   {{0, 30}, {1000, 30}},
                   {{0, 930}, {1000, 930}}},
        FamilyCase{"MinusNinetyIsVerticalMendsSlantedCase",
                   -90,
                   {30, 0},
                   {100, 1},
                   10,
                   {{30, 0}, {30, 1000}},
                   {{930, 0}, {930, 1000}}},
        FamilyCase{"FourFiftyIsVerticalMendsSlantedCase",
                   450,
                   {30, 0},
                   {100, 1},
                   10,
                   {{30, 0}, {30, 1000}},
                   {{930, 0}, {930, 1000}}},
        FamilyCase{"NearAxisIsHorizontalMendsSlantedCase",
                   359.9999999,
                   {0, 30},
                   {1, 100},
                   10,
                   {{0, 30}, {1000, 30}},
                   {{0, 930}, {1000, 930}}}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// -360.0000000001 reduces to 0 rather than to just under 360.
TEST(HatchPattern, NormalisedAngleIsInAFullTurn) {
    EXPECT_EQ(CHatchLineFamily::NormalisedAngle(-45), 315);
    EXPECT_EQ(CHatchLineFamily::NormalisedAngle(720), 0);
    EXPECT_EQ(CHatchLineFamily::NormalisedAngle(-360.0000000001), 0);
    EXPECT_DOUBLE_EQ(CHatchLineFamily::NormalisedAngle(405.5), 45.5);
}

TEST(HatchPattern, DashedVerticalLinesClampTheirDashesToTheBox) {
    SegmentDC dc;
    // The pattern is 300 + 100 + 0 + 100 = 500 long. The dash at 0 to 300 is clipped to 100 to
    // 300, a dot falls at 400, the next dash runs 500 to 800, and the next dot falls at 900, as
    // expected below.
    CHatchLineFamily family(90, {0, 0}, {500, 1}, {300, -100, 0, -100});
    family.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), CHatchBox{0, 100, 400, 900}, 0x00FF00);
    // One line, at x = 0 (500 is past the box); its pattern of 500 starts
    // at y = 0, before the box, and is walked twice.
    const std::vector<Segment> expected{{{0, 100}, {0, 300}}, {{0, 500}, {0, 800}}};
    EXPECT_EQ(dc.m_segments, expected);
    const std::vector<POINT> dots{{0, 400}, {0, 900}};
    EXPECT_EQ(dc.m_pixels, dots);
}

TEST(HatchPattern, TwoSeventyWalksTheDashesBackward) {
    // An offset of 2000 across the lines leaves only the line through the base inside the box;
    // NonEmpty drops dashes flattened against a box edge.
    const std::vector<Segment> up = NonEmpty(Drawn(90, {0, 0}, {2000, 1}, {100, -50, 200, -650}));
    const std::vector<Segment> down =
        NonEmpty(Drawn(270, {0, 0}, {2000, 1}, {100, -50, 200, -650}));
    ASSERT_FALSE(up.empty());
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(up.front(), (Segment{{0, 0}, {0, 100}}));
    // Backward: the gap of 650 first, then the dash of 200.
    EXPECT_EQ(down.front(), (Segment{{0, 650}, {0, 850}}));
}

TEST(HatchPattern, OffsetAlongTheLinesDrawsNothingWhenDashed) {
    // The offset (100, 100) lies along a 45 degree line, so it gives no spacing between lines;
    // nothing is drawn, dashed or solid.
    EXPECT_TRUE(Drawn(45, {0, 0}, {100, 100}, {50, -50}).empty());
    EXPECT_TRUE(Drawn(45, {0, 0}, {100, 100}).empty());
}

TEST(HatchPattern, DotsOnlyDrawNothingWithoutDividingByZero) {
    SegmentDC dc;
    // Both values are 0, so the pattern has a total length of zero.
    CHatchLineFamily family(30, {0, 0}, {10, 100}, {0, 0});
    family.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), kBox, 0);
    EXPECT_TRUE(dc.m_segments.empty());
    EXPECT_TRUE(dc.m_pixels.empty());
}

TEST(HatchPattern, LinesCloserThanAPixelAreThinnedMendsLineByLineDrawing) {
    // A hundred drawing units to the pixel: lines one unit apart are drawn
    // a hundred apart, ten over the box.
    EXPECT_EQ(Drawn(0, {0, 0}, {1, 1}, {}, 0.01).size(), 10u);
    EXPECT_EQ(Drawn(90, {0, 0}, {1, 1}, {}, 0.01).size(), 10u);
    // A slanted family does not fall on the pixel grid exactly, so only a range around ten is
    // required.
    const std::size_t slanted = Drawn(45, {0, 0}, {-1, 1}, {}, 0.01).size();
    EXPECT_GT(slanted, 5u);
    EXPECT_LT(slanted, 20u);
}

TEST(HatchPattern, DashesShorterThanAPixelDrawThePlainLine) {
    // At 0.01 the box is 10 pixels wide, and the dashes of 1 are shorter than a pixel. The lines
    // at y = 0 and 500 map to pixel rows 0 and 5, each drawn solid from x 0 to 10.
    EXPECT_EQ(Drawn(0, {0, 0}, {1, 500}, {1, -1}, 0.01),
              (std::vector<Segment>{{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}}));
}

struct Pathological {
    const char* name;
    double angle;
    POINT offset;
    std::vector<LONG> dashes;
};

void PrintTo(const Pathological& c, std::ostream* os) {
    *os << c.name;
}

// INT_MAX / 2 - INT_MIN / 2 = 1073741823 + 1073741824 = 2147483647, so the width of this box still
// fits in an int.
constexpr CHatchBox kWidestBox{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// A family or a lattice stops at 200,000 lines, dashes or tiles, each drawn
// as a move and a line.
constexpr std::size_t kMostCallsDrawing = 2 * 200000;

// A context that draws nothing and spends the budget for each call that
// would draw.
class CountingDC : public SilentDC {
public:
    // Each drawing call charges one unit before passing on to SilentDC, which draws nothing.
    explicit CountingDC(WorkBudget& calls) : m_calls(calls) {}
    CPoint MoveTo(int x, int y) override {
        m_calls.Spend();
        return SilentDC::MoveTo(x, y);
    }
    BOOL LineTo(int x, int y) override {
        m_calls.Spend();
        return SilentDC::LineTo(x, y);
    }
    COLORREF SetPixel(int x, int y, COLORREF color) override {
        m_calls.Spend();
        return SilentDC::SetPixel(x, y, color);
    }

private:
    WorkBudget& m_calls;
};

class PathologicalFamilies : public ::testing::TestWithParam<Pathological> {};

// With offsets of one unit across a box about 2^31 wide, a walk that drew each line would exceed
// the 400,000 calls the budget allows.
TEST_P(PathologicalFamilies, EndQuicklyOverTheWidestBox) {
    const Pathological& c = GetParam();
    WorkBudget calls(kMostCallsDrawing, "calls drawing the family");
    CountingDC dc(calls);
    CHatchLineFamily family(c.angle, {7, 3}, c.offset, c.dashes);
    EXPECT_NO_THROW(family.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), kWidestBox, 0));
}

// HugeSteps puts the offset and dash lengths at the ends of the int range; the other cases combine
// unit offsets with flat, vertical, slanted and near-vertical angles.
INSTANTIATE_TEST_SUITE_P(
    HatchPattern, PathologicalFamilies,
    ::testing::Values(Pathological{"Horizontal", 0, {1, 1}, {}},
                      Pathological{"VerticalDashed", 90, {1, 1}, {1, -1}},
                      Pathological{"Slanted", 30, {1, 1}, {}},
                      Pathological{"SlantedDashed", 30, {1, 1}, {2, -1, 0}},
                      Pathological{"AlmostVertical", 89.99, {1, 1}, {1, -1}},
                      Pathological{"HugeSteps", 10, {INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}}),
    [](const ::testing::TestParamInfo<Pathological>& info) {
        return std::string(info.param.name);
    });

// Dashes that are all gaps draw nothing, so no count of what is drawn sees
// their walk; the family counts its steps, drawn or not. Without the stop it
// would walk 2^31 lines of 2^30 gaps each.
TEST(HatchPattern, AFamilyOfGapsOnlyEndsQuicklyOverTheWidestBox) {
    SilentDC dc;
    CHatchLineFamily family(60, {7, 3}, {1, 1}, {-1, -1});
    family.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), kWidestBox, 0);
    // The walk ends exactly at the family's step cap.
    EXPECT_EQ(family.StepsTaken(), CHatchLineFamily::kMaxSteps);
}

// A tile at the origin with the given row and offset steps, unit scales, no turn, and a motif of
// one segment 10 units long.
CHatchTileShape Shape(LONG rowStep, double rowAngle, LONG offsetLength, double offsetAngle) {
    return CHatchTileShape{{0, 0}, rowStep, rowAngle, offsetLength,     offsetAngle,
                           1.0,    1.0,     0.0,      {{0, 0}, {10, 0}}};
}

// The default box is 100 units square.
std::vector<Segment> Tiles(const CHatchTileShape& shape,
                           CHatchBox box = CHatchBox{0, 0, 100, 100}) {
    SegmentDC dc;
    CHatchTileLattice lattice(shape);
    lattice.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), box);
    return dc.m_segments;
}

TEST(HatchTile, RowsOfTilesCoverTheBox) {
    // Rows 50 apart along x, tiles 50 apart in each row: rows at y = 0, 50, 100.
    const std::vector<Segment> segments = Tiles(Shape(50, 0, 50, 90));
    // Three rows of three tiles, with one segment each, make 9.
    EXPECT_EQ(segments.size(), 9u);
    EXPECT_NE(std::find(segments.begin(), segments.end(), Segment{{50, 50}, {60, 50}}),
              segments.end());
}

TEST(HatchTile, ColumnsOfTilesCoverTheBox) {
    const std::vector<Segment> segments = Tiles(Shape(50, 90, 50, 0));
    EXPECT_EQ(segments.size(), 9u);
    // A tile starting at (100, 100) on the box corner is drawn, so tiles on the box edge count as
    // inside.
    EXPECT_NE(std::find(segments.begin(), segments.end(), Segment{{100, 100}, {110, 100}}),
              segments.end());
}

TEST(HatchTile, SegmentOutsideTheBoxIsSkipped) {
    CHatchTileShape shape = Shape(1000, 0, 1000, 90);
    shape.motif = {{0, 0}, {10, 0}, {500, 500}, {510, 500}};
    // Steps of 1000 leave one tile in the box; its second segment, at (500, 500), lies outside the
    // box.
    EXPECT_EQ(Tiles(shape), (std::vector<Segment>{{{0, 0}, {10, 0}}}));
}

TEST(HatchTile, MotifIsScaledAndTurned) {
    CHatchTileShape shape = Shape(1000, 0, 1000, 90);
    shape.scaleX = 2.0;
    shape.motifAngle = 90.0;
    // scaleX 2 stretches the 10-unit segment to 20, and the 90 degree turn lays it along y.
    EXPECT_EQ(Tiles(shape), (std::vector<Segment>{{{0, 0}, {0, 20}}}));
}

struct TileCase {
    const char* name;
    CHatchTileShape shape;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class PathologicalTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(PathologicalTiles, EndQuicklyMendsEndlessWalks) {
    WorkBudget calls(kMostCallsDrawing, "calls drawing the tiles");
    CountingDC dc(calls);
    CHatchTileLattice lattice(GetParam().shape);
    EXPECT_NO_THROW(lattice.Draw(&dc, CHatchMapping::ForView(&dc, 0, 0, 1.0), kWidestBox));
}

// Zero, negative, backward and parallel steps, and unit steps, each over the widest box; every
// lattice must finish within the same budget of drawing calls.
INSTANTIATE_TEST_SUITE_P(HatchTile, PathologicalTiles,
                         ::testing::Values(TileCase{"ZeroRowStep", Shape(0, 30, 10, 60)},
                                           TileCase{"ZeroOffset", Shape(10, 0, 0, 90)},
                                           TileCase{"ColumnsWithoutXOffset", Shape(10, 90, 10, 90)},
                                           TileCase{"NegativeRowStep", Shape(-10, 90, 10, 0)},
                                           TileCase{"BackwardRows", Shape(1, 200, 1, 300)},
                                           TileCase{"RowsParallelToOffset", Shape(10, 30, 10, 30)},
                                           TileCase{"UnitSteps", Shape(1, 45, 1, 135)}),
                         [](const ::testing::TestParamInfo<TileCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
