#include "plugins/dxf/CDxfSplineReader.h"

#include "DxfTestSupport.h"
#include "entities/CRukCNurbs.h"
#include "entities/CRukHatch.h"
#include "entities/CRukHatchBoundary.h"
#include "entities/CRukHatchEdgeNurbs.h"
#include "entities/CRukNurbs.h"
#include "geometry/CurveMath.h"
#include "plugins/dxf/CDxfCurveBudget.h"
#include "por/PorRecords.h"
#include "tests/entities/FakeDocument.h"
#include "tests/support/HeapCount.h"
#include "tests/support/HostileDxf.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;
using DxfTest::Fixture;
using DxfTest::ReadBytes;
using Doubles = std::vector<double>;

std::string Group(int code, const std::string& value) {
    return std::to_string(code) + "\n" + value + "\n";
}

std::string Points(int xCode, const std::vector<std::pair<int, int>>& points) {
    std::string text;
    for (const auto& [x, y] : points)
        text += Group(xCode, std::to_string(x)) + Group(xCode + 10, std::to_string(y));
    return text;
}

TEST(DxfSplineReader, FitPointsAloneGiveAFitSpline) {
    const auto drawing = DrawingOf(EntitiesSection(
        "  0\nSPLINE\n" + Group(8, "0") + Group(70, "8") + Points(11, {{0, 0}, {1, 2}, {3, 1}})));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorSpline::Type);
    const auto points = drawing.records[0].Get(PorSpline::Points).value_or(std::vector<POINT>{});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 1000);
    EXPECT_EQ(points[1].y, 2000);
}

TEST(DxfSplineReader, ClosedFitSplineTakesTheClosedType) {
    const auto drawing = DrawingOf(EntitiesSection(
        "  0\nSPLINE\n" + Group(8, "0") + Group(70, "11") + Points(11, {{0, 0}, {2, 0}, {1, 2}})));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorCSpline::Type);
}

// Fewer weights than control points: the rest stay 1; a weight before the
// count of control points has no slot and is dropped; the fit points go.
TEST(DxfSplineReader, ControlPointsGiveANurbsWithTheirWeights) {
    std::string groups = "  0\nSPLINE\n" + Group(8, "0") + Group(41, "9") + Group(70, "8") +
                         Group(71, "3") + Group(73, "4");
    for (int knot : {0, 0, 0, 0, 1, 1, 1, 1})
        groups += Group(40, std::to_string(knot));
    groups += Group(41, "0.5") + Group(41, "2");
    groups += Points(10, {{0, 0}, {1, 1}, {2, -1}, {3, 0}}) + Points(11, {{0, 0}, {3, 0}});
    const auto drawing = DrawingOf(EntitiesSection(groups));
    ASSERT_EQ(drawing.records.size(), 1u);
    ASSERT_EQ(drawing.records[0].Type(), PorNurbs::Type);

    FakeDocument document;
    document.m_unit = 1000;
    CRukNurbs nurbs;
    ASSERT_EQ(nurbs.CreateFromRecord(&drawing.records[0], &document, 25), 1);
    EXPECT_EQ(nurbs.m_degree, 3);
    EXPECT_EQ(nurbs.m_knots, (Doubles{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(nurbs.m_weights, (Doubles{0.5, 2, 1, 1}));
    const auto controls =
        drawing.records[0].Get(PorNurbs::ControlPoints).value_or(std::vector<POINT>{});
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[2].y, -1000);
}

struct FewerWeightsCase {
    const char* name;
    std::string entity;
    // The weights the program reads from the curve's record.
    Doubles (*read)(const PorRecord& record);
};

void PrintTo(const FewerWeightsCase& c, std::ostream* out) {
    *out << c.name;
}

Doubles SplineWeights(const PorRecord& record) {
    FakeDocument document;
    document.m_unit = 1000;
    CRukNurbs nurbs;
    if (nurbs.CreateFromRecord(&record, &document, 25) != 1)
        return {};
    return nurbs.m_weights;
}

// The weights of the first edge of the first loop.
Doubles HatchEdgeWeights(const PorRecord& record) {
    const auto edge = record.Part(PorHatch::FixedSize + PorHatchLoop::HeadSize);
    CRukHatchEdgeNurbs nurbs;
    if (!edge || !nurbs.ReadGeometry(*edge, 1000))
        return {};
    return nurbs.m_weights;
}

// A cubic over four control points, counted by the group that makes their
// weights, with weights for the first two only, as each entity lays them out.
std::string SplineWithTwoWeights() {
    std::string groups = "  0\nSPLINE\n" + Group(8, "0") + Group(70, "8") + Group(71, "3") +
                         Group(72, "8") + Group(73, "4") + Group(74, "0");
    for (int knot : {0, 0, 0, 0, 1, 1, 1, 1})
        groups += Group(40, std::to_string(knot));
    return groups + Group(41, "0.5") + Group(41, "2") +
           Points(10, {{0, 0}, {1, 1}, {2, -1}, {3, 0}});
}

std::string HatchEdgeWithTwoWeights() {
    std::string groups = "  0\nHATCH\n" + Group(8, "0") + Group(2, "SOLID") + Group(70, "1") +
                         Group(91, "1") + Group(92, "1") + Group(93, "1") + Group(72, "4") +
                         Group(94, "3") + Group(73, "1") + Group(74, "0") + Group(95, "8") +
                         Group(96, "4");
    for (int knot : {0, 0, 0, 0, 1, 1, 1, 1})
        groups += Group(40, std::to_string(knot));
    groups += Points(10, {{0, 0}}) + Group(42, "0.5") + Points(10, {{1, 1}}) + Group(42, "2") +
              Points(10, {{2, -1}, {3, 0}});
    return groups + Group(97, "0") + Group(75, "0") + Group(76, "1") + Group(98, "0");
}

class FewerWeightsThanControlPoints : public ::testing::TestWithParam<FewerWeightsCase> {};

// Those the file leaves out are 1, one for each control point, in a SPLINE
// and in a hatch's spline edge alike: the program draws both curves.
TEST_P(FewerWeightsThanControlPoints, AreMadeUpWithOnes) {
    const auto drawing = DrawingOf(EntitiesSection(GetParam().entity));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(GetParam().read(drawing.records[0]), (Doubles{0.5, 2, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Entities, FewerWeightsThanControlPoints,
    ::testing::Values(FewerWeightsCase{"Spline", SplineWithTwoWeights(), SplineWeights},
                      FewerWeightsCase{"HatchEdge", HatchEdgeWithTwoWeights(), HatchEdgeWeights}),
    [](const ::testing::TestParamInfo<FewerWeightsCase>& info) {
        return std::string(info.param.name);
    });

TEST(DxfSplineReader, ClosedNurbsWithoutWeightCountIsUnweighted) {
    std::string groups = "  0\nSPLINE\n" + Group(8, "0") + Group(70, "1") + Group(71, "2");
    for (int knot : {0, 0, 0, 1, 1, 1})
        groups += Group(40, std::to_string(knot));
    groups += Group(41, "3") + Points(10, {{0, 0}, {1, 1}, {2, 0}});
    const auto drawing = DrawingOf(EntitiesSection(groups));
    ASSERT_EQ(drawing.records.size(), 1u);
    ASSERT_EQ(drawing.records[0].Type(), PorCNurbs::Type);
    FakeDocument document;
    document.m_unit = 1000;
    CRukCNurbs nurbs;
    ASSERT_EQ(nurbs.CreateFromRecord(&drawing.records[0], &document, 25), 1);
    EXPECT_EQ(nurbs.m_degree, 2);
    EXPECT_EQ(nurbs.m_weights, (Doubles{1, 1, 1}));
}

struct WeightCountCase {
    const char* name;
    const char* count;
};

void PrintTo(const WeightCountCase& c, std::ostream* out) {
    *out << c.name;
}

class SplineWeightCountTest : public ::testing::TestWithParam<WeightCountCase> {};

// Group 73 sized the weights as given: 16 GiB for 2147483647, 800 MB and
// ten seconds for 100000000, from a file of some 300 bytes. Only as many
// slots as the rest of the file could fill are made now.
TEST_P(SplineWeightCountTest, MendedSizesNoMoreThanTheRestOfTheFileHolds) {
    std::string text = ReadBytes(Fixture("spline_weight_count.dxf"));
    const std::size_t at = text.find("2147483647");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, GetParam().count);
    const long before = MarkPeakKilobytes();
    const HeapCount heap;
    const auto drawing = DrawingOf(text);
    EXPECT_LT(heap.Bytes(), 1u << 20);
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
    ASSERT_EQ(drawing.records.size(), 1u);
    ASSERT_EQ(drawing.records[0].Type(), PorNurbs::Type);
    FakeDocument document;
    document.m_unit = 1000;
    CRukNurbs nurbs;
    ASSERT_EQ(nurbs.CreateFromRecord(&drawing.records[0], &document, 25), 1);
    EXPECT_EQ(nurbs.m_weights, (Doubles{1, 1, 1, 1}));
}

// Each group 73 filled as many slots as the rest of the file could hold, so
// a spline repeating it cost time with the square of the file's size. A
// count sizes nothing now, so there are no slots to fill again: the
// repeated counts allocate no more than the spline without them.
TEST(DxfSplineReader, MendedRepeatedWeightCountsCostLinearTime) {
    const std::string plain = ReadBytes(Fixture("spline_weight_count.dxf"));
    const std::size_t at = plain.find(" 73\n2147483647\n");
    ASSERT_NE(at, std::string::npos);
    std::string repeated;
    for (int i = 0; i < 50000; ++i)
        repeated += " 73\n2147483647\n";
    std::string text = plain;
    text.insert(at, repeated);
    std::size_t plainBytes = 0;
    {
        std::string copy = plain;
        const HeapCount heap;
        DrawingOf(std::move(copy));
        plainBytes = heap.Bytes();
    }
    const HeapCount heap;
    const auto drawing = DrawingOf(std::move(text));
    // Slots for the 50,000 groups that follow the first count would be
    // 400 kB; a few kB allow for what the first conversion of a test
    // program may set up once.
    EXPECT_LT(heap.Bytes(), plainBytes + 4096) << "bytes allocated, against " << plainBytes
                                               << " for the spline without the repeated counts";
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorNurbs::Type);
}

INSTANTIATE_TEST_SUITE_P(Counts, SplineWeightCountTest,
                         ::testing::Values(WeightCountCase{"Int32Max", "2147483647"},
                                           WeightCountCase{"HundredMillion", "100000000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sampling work a NURBS record costs the program on each paint, read as
// the program reads it; a degree-1 curve, a control polygon, costs a point
// a side.
double PaintWorkOf(const PorRecord& record) {
    FakeDocument document;
    document.m_unit = 1000;
    CRukNurbs nurbs;
    if (nurbs.CreateFromRecord(&record, &document, 25) != 1 || nurbs.m_degree == 1)
        return 0.0;
    return NurbsSamplingWork(static_cast<std::size_t>(nurbs.m_points.GetSize()), nurbs.m_knots,
                             nurbs.m_degree);
}

// Every curve cost its full sampling on each paint, however many there were.
// Beyond the drawing's budget they are written as their control polygons
// and counted as left out; curves of a degree past the bound cost nothing
// to sample and all stay curves.
TEST(DxfSplineReader, MendedCurvesBeyondTheDrawingsBudgetBecomeTheirControlPolygons) {
    const auto costly = DrawingOf(HostileDxf::Drawing(HostileDxf::Splines(200, 25, 300)));
    ASSERT_EQ(costly.records.size(), 200u);
    std::size_t curves = 0;
    for (const PorRecord& record : costly.records)
        curves += record.Type() == PorNurbs::Type ? 1 : 0;
    EXPECT_GT(curves, 0u);
    // The curves are alike: what those kept cost each paint together.
    EXPECT_LE(static_cast<double>(curves) * PaintWorkOf(costly.records.front()),
              CDxfCurveBudget::DefaultWork);
    EXPECT_EQ(costly.leftOut, static_cast<LONG>(200 - curves));
    // The first curves keep their form; the polygon has every control point.
    EXPECT_EQ(costly.records.front().Type(), PorNurbs::Type);
    ASSERT_EQ(costly.records.back().Type(), PorPolyline::Type);
    EXPECT_EQ(costly.records.back().Get(PorPolyline::Points)->size(), 274u);

    const auto steep = DrawingOf(HostileDxf::Drawing(HostileDxf::Splines(100, 2997, 3000)));
    ASSERT_EQ(steep.records.size(), 100u);
    EXPECT_EQ(steep.records.back().Type(), PorNurbs::Type);
    EXPECT_EQ(steep.leftOut, 0);
}

// A block's curves were counted once, however often the block was placed:
// 2,000 placements of one costly curve cost 2,000 samplings each paint.
// Each placement now takes its curves' work from the drawing's budget; the
// placements beyond it draw the control polygon, as a degree-1 curve
// through every control point, and count as left out.
TEST(DxfSplineReader, MendedABlocksCurvesCostTheBudgetOncePerPlacement) {
    const auto drawing =
        DrawingOf(HostileDxf::BlockPlaced(HostileDxf::Spline("2A", 25, 300, 274), 2000));
    ASSERT_EQ(drawing.records.size(), 2000u);
    double work = 0.0;
    LONG polygons = 0;
    for (const PorRecord& insert : drawing.records) {
        ASSERT_EQ(insert.Type(), PorInsert::Type);
        const auto children = DxfTest::Children(insert);
        ASSERT_EQ(children.size(), 1u);
        ASSERT_EQ(children[0].Type(), PorNurbs::Type);
        ASSERT_EQ(children[0].Get(PorNurbs::ControlPoints)->size(), 274u);
        work += PaintWorkOf(children[0]);
        polygons += children[0].Get(PorNurbs::Degree) == 1 ? 1 : 0;
    }
    EXPECT_EQ(DxfTest::Children(drawing.records.front())[0].Get(PorNurbs::Degree), 25);
    EXPECT_GT(polygons, 1000);
    EXPECT_EQ(drawing.leftOut, polygons);
    // Reading every curve back samples it once: the budget's 0.7 s in the
    // release build; minutes before.
    EXPECT_LE(work, CDxfCurveBudget::DefaultWork);
}

// The spline edges of a hatch cost their sampling whenever the hatch was
// read or drawn, and the drawing's budget never saw them: 200 costly edges
// took seconds. The edges beyond the budget are now their control polygons
// and count as left out.
TEST(DxfSplineReader, MendedHatchSplineEdgesCostTheBudget) {
    const auto drawing =
        DrawingOf(HostileDxf::Drawing(HostileDxf::HatchOfSplineEdges(200, 25, 300)));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_GT(drawing.leftOut, 100);
    EXPECT_LT(drawing.leftOut, 200);
    FakeDocument document;
    document.m_unit = 1000;
    CRukHatch hatch;
    ASSERT_EQ(hatch.CreateFromRecord(&drawing.records[0], &document, 25), 1);
    // What sampling the edges that stay curves costs the hatch: the whole
    // budget is some 0.7 s of one core in the release build.
    double work = 0.0;
    std::size_t curves = 0;
    for (POSITION loops = hatch.m_boundaries.GetHeadPosition(); loops;) {
        const auto* loop =
            dynamic_cast<const CRukHatchBoundary*>(hatch.m_boundaries.GetNext(loops));
        ASSERT_NE(loop, nullptr);
        for (POSITION edges = loop->Edges().GetHeadPosition(); edges;) {
            const auto* edge =
                dynamic_cast<const CRukHatchEdgeNurbs*>(loop->Edges().GetNext(edges));
            if (!edge || edge->m_degree == 1)
                continue;
            ++curves;
            work += NurbsSamplingWork(static_cast<std::size_t>(edge->m_points.GetSize()),
                                      edge->m_knots, edge->m_degree);
        }
    }
    EXPECT_GT(curves, 0u);
    EXPECT_LE(work, CDxfCurveBudget::DefaultWork);
}

// The fixtures the fuzz target starts from convert.
TEST(DxfSplineReader, HostileCurveFixturesConvert) {
    for (const char* name : {"spline_high_degree", "spline_many_mid_degree", "block_costly_curve",
                             "hatch_costly_spline_edges"}) {
        const auto drawing = DrawingOf(ReadBytes(Fixture(std::string(name) + ".dxf")));
        EXPECT_FALSE(drawing.records.empty()) << name;
        EXPECT_EQ(drawing.leftOut, 0) << name;
    }
}

} // namespace
