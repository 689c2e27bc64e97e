/*
 * Tests the DXF polyline reader by feeding small DXF texts through DrawingOf and checking each
 * record's type and point list. Input units come out multiplied by 1000, so a vertex at (2, 0)
 * reads as (2000, 0). A bulge becomes an arc sampled every 10 degrees, and the tests check those
 * samples against the circle they should lie on. The last test calls BulgeArcPoints directly, with
 * no scaling.
 */
#include "plugins/dxf/CDxfPolylineReader.h"

#include "DxfTestSupport.h"
#include "plugins/dxf/DxfGeometry.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace {

using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;

// Points as x, y pairs, which compare and print.
std::vector<std::pair<LONG, LONG>> Pairs(const std::vector<POINT>& points) {
    std::vector<std::pair<LONG, LONG>> pairs;
    for (const POINT& p : points) {
        pairs.emplace_back(p.x, p.y);
    }
    return pairs;
}

std::vector<POINT> PointsOf(const PorRecord& record) {
    // A record with no Points value gives an empty vector, so the size checks fail instead of
    // throwing.
    return record.Get(PorPolyline::Points).value_or(std::vector<POINT>{});
}

// Builds a two-vertex LWPOLYLINE from (0, 0) to (2, 0), with the bulge on the first vertex; extra
// groups are placed after the flags and before the first vertex.
std::string LwPolyline(const std::string& bulge, const std::string& extra = "") {
    return "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n" + extra + " 10\n0\n 20\n0\n 42\n" + bulge +
           "\n 10\n2\n 20\n0\n";
}

// Each case gives a test name, the bulge as DXF text, and the side of the chord the arc must fall
// on.
struct HalfCircleCase {
    const char* name;
    const char* bulge;
    int side; // sign of y of the arc's inner points
};

class BulgeHalfCircles : public ::testing::TestWithParam<HalfCircleCase> {};

TEST_P(BulgeHalfCircles, LieOnTheCircleAboutTheChordsMiddle) {
    const auto drawing = DrawingOf(EntitiesSection(LwPolyline(GetParam().bulge)));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorPolyline::Type);
    const auto points = PointsOf(drawing.records[0]);
    // Both ends and a point every 10 degrees between them.
    ASSERT_EQ(points.size(), 19u);
    EXPECT_EQ(points.front().x, 0);
    EXPECT_EQ(points.back().x, 2000);
    // The chord runs from 0 to 2000, so its middle is (1000, 0) and the radius is 1000; the 1.5
    // tolerance allows for rounding to whole units.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_EQ(points[i].y > 0 ? 1 : -1, GetParam().side) << i;
        EXPECT_NEAR(std::hypot(points[i].x - 1000.0, points[i].y), 1000.0, 1.5) << i;
    }
    // Index 9 is 9 × 10 = 90 degrees from the start, the point of the half circle farthest from
    // the chord.
    EXPECT_NEAR(points[9].x, 1000, 1);
    EXPECT_NEAR(points[9].y, 1000 * GetParam().side, 1);
}

// A positive bulge puts the arc on the negative-y side of this chord, and a negative bulge puts it
// on the positive side.
INSTANTIATE_TEST_SUITE_P(PolylineReader, BulgeHalfCircles,
                         ::testing::Values(HalfCircleCase{"PlusOneRunsBelow", "1", -1},
                                           HalfCircleCase{"MinusOneRunsAbove", "-1", 1}),
                         [](const auto& info) { return info.param.name; });

struct StraightCase {
    const char* name;
    const char* bulge;
};

class StraightBulges : public ::testing::TestWithParam<StraightCase> {};

// A bulge of 0.0001 turns through 4·atan(0.0001) ≈ 0.023 degrees, less than one 10-degree step;
// nan and inf also keep only the two ends.
TEST_P(StraightBulges, LeaveTheSegmentStraight) {
    const auto drawing = DrawingOf(EntitiesSection(LwPolyline(GetParam().bulge)));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(PointsOf(drawing.records[0]).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(PolylineReader, StraightBulges,
                         ::testing::Values(StraightCase{"UnderADegree", "0.0001"},
                                           StraightCase{"NotANumber", "nan"},
                                           StraightCase{"Infinite", "inf"}),
                         [](const auto& info) { return info.param.name; });

// 129 includes the closed bit 1, so the result is a polygon, and the bulge on the last vertex
// shapes the closing segment.
TEST(PolylineReader, ClosedFlag129GetsTheClosingArc) {
    const auto drawing = DrawingOf(EntitiesSection("  0\nLWPOLYLINE\n 70\n129\n"
                                                   " 10\n0\n 20\n0\n 10\n2\n 20\n0\n 42\n1\n"));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorPolygon::Type);
    const auto points = PointsOf(drawing.records[0]);
    ASSERT_EQ(points.size(), 19u);
    // From (2, 0) back to (0, 0) counter-clockwise: over the top.
    EXPECT_NEAR(points[10].y, 1000, 1);
}

// Group 230 of -1 negates x first: (2, 0) and (3, 1) become (-2, 0) and (-3, 1). Subtracting the
// base (1, 0) then gives (-3, 0) and (-4, 1). Subtracting the base first would instead give (-1,
// 0) and (-2, 1).
TEST(PolylineReader, DownwardExtrusionMirrorsBeforeTheBlockBaseIsSubtracted) {
    const std::string dxf = "  0\nSECTION\n  2\nBLOCKS\n"
                            "  0\nBLOCK\n  2\nM\n 10\n1\n 20\n0\n"
                            "  0\nLWPOLYLINE\n230\n-1\n 10\n2\n 20\n0\n 10\n3\n 20\n1\n"
                            "  0\nENDBLK\n  0\nENDSEC\n" +
                            EntitiesSection("  0\nINSERT\n  2\nM\n 10\n0\n 20\n0\n");
    const auto drawing = DrawingOf(dxf);
    ASSERT_EQ(drawing.records.size(), 1u);
    const auto nested = DxfTest::Children(drawing.records[0]);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(Pairs(PointsOf(nested[0])),
              (std::vector<std::pair<LONG, LONG>>{{-3000, 0}, {-4000, 1000}}));
}

// Gives the polyline flags and the flag on the middle vertex that must be dropped.
struct VertexSkipCase {
    const char* name;
    int polylineFlags;
    int skippedVertexFlags;
};

class VertexSkips : public ::testing::TestWithParam<VertexSkipCase> {};

TEST_P(VertexSkips, LeaveOutPointsThatAreNotOnTheLine) {
    // The vertex text ends at group 70, so each use appends its own flag value. The first vertex
    // gets 0, the second the skip flag, and the third at (7, 5) has no flag.
    const std::string vertex = "  0\nVERTEX\n 10\n5\n 20\n5\n 70\n";
    const std::string dxf = EntitiesSection(
        "  0\nPOLYLINE\n 66\n1\n 70\n" + std::to_string(GetParam().polylineFlags) + "\n" + vertex +
        "0\n" + vertex + std::to_string(GetParam().skippedVertexFlags) + "\n" +
        "  0\nVERTEX\n 10\n7\n 20\n5\n  0\nSEQEND\n");
    const auto drawing = DrawingOf(dxf);
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(PointsOf(drawing.records[0]).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(PolylineReader, VertexSkips,
                         ::testing::Values(VertexSkipCase{"SplineFrame", 4, 16},
                                           VertexSkipCase{"PolyfaceFace", 64, 128}),
                         [](const auto& info) { return info.param.name; });

// With no SEQEND, the LINE ends the vertex list. The bulge on the first vertex still gives 19
// points, and the LINE becomes its own record.
TEST(PolylineReader, PolylineWithoutSeqendLeavesTheNextEntity) {
    const auto drawing = DrawingOf(
        EntitiesSection("  0\nPOLYLINE\n  5\nP1\n 70\n0\n"
                        "  0\nVERTEX\n 10\n0\n 20\n0\n 42\n1\n  0\nVERTEX\n 10\n2\n 20\n0\n"
                        "  0\nLINE\n  5\nL1\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"));
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(drawing.records[0].Type(), PorPolyline::Type);
    EXPECT_EQ(PointsOf(drawing.records[0]).size(), 19u);
    EXPECT_EQ(drawing.records[1].Type(), PorLine::Type);
    EXPECT_EQ(drawing.records[1].Get(PorLine::Id), "L1");
}

class PolylineNames : public ::testing::TestWithParam<const char*> {};

// "PLINE" is read as the POLYLINE it stands for (Mended: it was passed over),
// with its vertices and its end, and the entity after it is read too.
TEST_P(PolylineNames, ReadThePolylineWithItsVertices) {
    const auto drawing = DrawingOf(EntitiesSection(
        "  0\n" + std::string(GetParam()) +
        "\n  5\nP1\n  8\n0\n 66\n1\n  0\nVERTEX\n 10\n0\n 20\n0\n  0\nVERTEX\n 10\n9\n"
        " 20\n9\n  0\nSEQEND\n  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n"));
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(drawing.records[0].Type(), PorPolyline::Type);
    EXPECT_EQ(drawing.records[0].Get(PorPolyline::Id), "P1");
    EXPECT_EQ(Pairs(PointsOf(drawing.records[0])),
              (std::vector<std::pair<LONG, LONG>>{{0, 0}, {9000, 9000}}));
    EXPECT_EQ(drawing.records[1].Type(), PorLine::Type);
}

INSTANTIATE_TEST_SUITE_P(PolylineReader, PolylineNames, ::testing::Values("POLYLINE", "PLINE"),
                         [](const auto& info) { return std::string(info.param); });

// MLINE points come from the 11/21 groups only, so the start point in 10/20 is not added twice. A
// 71 value of 3 gives a polygon and a value of 1 an open polyline.
TEST(PolylineReader, MlineVerticesAndClosing) {
    const auto drawing = DrawingOf(EntitiesSection(
        "  0\nMLINE\n 71\n3\n 10\n0\n 20\n0\n 11\n0\n 21\n0\n 11\n4\n 21\n0\n 11\n4\n 21\n3\n"
        "  0\nMLINE\n 71\n1\n 11\n0\n 21\n0\n 11\n1\n 21\n0\n"));
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(drawing.records[0].Type(), PorPolygon::Type);
    EXPECT_EQ(Pairs(PointsOf(drawing.records[0])),
              (std::vector<std::pair<LONG, LONG>>{{0, 0}, {4000, 0}, {4000, 3000}}));
    EXPECT_EQ(drawing.records[1].Type(), PorPolyline::Type);
}

TEST(BulgeArcPoints, QuarterArcLeavesOutBothEnds) {
    std::vector<DPOINT> points;
    // tan(π/8) is a quarter arc, since 4·atan gives π/2. Steps of 10 degrees then give inner
    // points at 10 through 80 degrees, which is 8 points, and the return value is that count.
    EXPECT_EQ(BulgeArcPoints(points, {0, 0}, {0, 2}, std::tan(std::numbers::pi / 8), 10.0), 8);
    ASSERT_EQ(points.size(), 8u);
    // Counter-clockwise from (0, 0) to (0, 2) about (-1, 1): it bulges to the right.
    for (const DPOINT& p : points) {
        EXPECT_NEAR(std::hypot(p.x + 1.0, p.y - 1.0), std::sqrt(2.0), 1e-9);
        // Every inner point lies right of the chord on x = 0.
        EXPECT_GT(p.x, 0.0);
    }
    // The start (0, 0) sits at -45 degrees about the centre, so the first point at -35 degrees has
    // y = 1 - √2·sin 35°.
    EXPECT_NEAR(points[0].y, 1.0 - std::sqrt(2.0) * std::sin(35 * std::numbers::pi / 180), 1e-9);
}

} // namespace
