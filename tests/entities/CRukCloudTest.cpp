// The cloud: arcs along each edge, outward whatever the vertex order,
// degenerate sizes and ratios that must still end, archive bodies and the
// outline on an image.
#include "entities/CRukCloud.h"

#include "entities/EntityKinds.h"
#include "platform/mfc/CArchiveException.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/CapturingDC.h"
#include "tests/entities/DrawnImage.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

using Points = std::vector<POINT>;

// Clip rectangle handed to DrawA, covering 0 to 1000 on both axes.
constexpr RECT kClip{0, 0, 1000, 1000};

// Vertices are appended in the order given, and RecalcExtents runs once after the last one. The
// tests read m_outline and the extents only after that call.
CRukCloud CloudOf(const Points& vertices) {
    CRukCloud cloud;
    for (const POINT& vertex : vertices)
        cloud.AppendPoint(vertex.x, vertex.y);
    cloud.RecalcExtents();
    return cloud;
}

// Counts only exact coordinate matches. The tests use it to check that a joint appears twice, as
// the last point of one arc and the first of the next.
long CountOf(const Points& points, POINT wanted) {
    return std::count_if(points.begin(), points.end(),
                         [&](const POINT& p) { return p.x == wanted.x && p.y == wanted.y; });
}

TEST(CRukCloudTest, DefaultsAreThoseOfAHundredAndTenDegreeArc) {
    const CRukCloud cloud;
    EXPECT_EQ(cloud.GetKind(), kKindCloud);
    EXPECT_EQ(cloud.m_arcSize, 4000.0);
    EXPECT_EQ(cloud.m_arcRatio, 0.52056705);
    // 57.29577950560105 converts radians to degrees. atan(0.52056705) is about 27.5 degrees, and
    // four times that is 110, so the ratio is the tangent of a quarter of the arc angle.
    EXPECT_NEAR(4 * std::atan(cloud.m_arcRatio) * 57.29577950560105, 110.0, 1e-6);
}

// A counter-clockwise outline starts with the first edge, from the first
// vertex.
TEST(CRukCloudTest, EdgeOfTenThousandGetsArcsOfFourFourAndTwoThousand) {
    // The first edge is 10000 long with arc size 4000. That gives full arcs ending at 4000 and
    // 8000, and the 2000 left over forms the last arc, from 8000 to 10000. So 2000 is never a
    // joint.
    const CRukCloud cloud = CloudOf({{0, 0}, {10000, 0}, {10000, 10000}});
    const Points& outline = cloud.m_outline;
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front(), (POINT{0, 0}));
    // Each joint ends one arc and starts the next, the vertex too.
    EXPECT_EQ(CountOf(outline, {4000, 0}), 2);
    EXPECT_EQ(CountOf(outline, {8000, 0}), 2);
    EXPECT_EQ(CountOf(outline, {10000, 0}), 2);
    EXPECT_EQ(CountOf(outline, {2000, 0}), 0);
}

TEST(CRukCloudTest, EdgeNoLongerThanTheArcSizeGetsOneArc) {
    // The first edge is exactly 4000, the default arc size, so it takes a single arc. The 110
    // degrees in 5-degree steps give 22 steps, which is 23 points at indices 0 to 22.
    const CRukCloud cloud = CloudOf({{0, 0}, {4000, 0}, {2000, 3000}});
    const Points& outline = cloud.m_outline;
    // A 110-degree arc in 5-degree steps, then the next edge's first arc.
    ASSERT_GT(outline.size(), 24u);
    EXPECT_EQ(outline[0], (POINT{0, 0}));
    EXPECT_EQ(outline[22], (POINT{4000, 0}));
    EXPECT_EQ(outline[23], (POINT{4000, 0}));
    EXPECT_EQ(CountOf(outline, {4000, 0}), 2);
}

TEST(CRukCloudTest, ArcsBulgeOutwardsWhicheverWayTheVerticesRun) {
    // The same square, once counter-clockwise and once clockwise, must give the same set of
    // points. The set check ignores order, and the EXPECT_NE that follows shows the two sequences
    // really differ.
    const Points square{{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}};
    CRukCloud counterClockwise = CloudOf(square);
    CRukCloud clockwise = CloudOf({{0, 0}, {0, 8000}, {8000, 8000}, {8000, 0}});
    const auto asSet = [](const Points& points) {
        std::set<std::pair<LONG, LONG>> set;
        for (const POINT& p : points)
            set.insert({p.x, p.y});
        return set;
    };
    EXPECT_EQ(asSet(counterClockwise.m_outline), asSet(clockwise.m_outline));
    EXPECT_NE(counterClockwise.m_outline, clockwise.m_outline);
    // Arcs reach outside the square on all four sides, so the extents pass 0 and 8000.
    EXPECT_LT(counterClockwise.m_minY, 0);
    EXPECT_LT(counterClockwise.m_minX, 0);
    EXPECT_GT(counterClockwise.m_maxX, 8000);
    EXPECT_GT(counterClockwise.m_maxY, 8000);
    EXPECT_EQ(clockwise.m_minY, counterClockwise.m_minY);
}

TEST(CRukCloudTest, FewerThanThreeVerticesKeepThePreviousOutline) {
    CRukCloud cloud = CloudOf({{0, 0}, {100, 0}, {0, 100}});
    const Points previous = cloud.m_outline;
    // The vertex is removed straight from m_points, leaving two. RecalcExtents must then leave the
    // three-vertex outline as it was.
    cloud.m_points.RemoveAt(2);
    cloud.RecalcExtents();
    EXPECT_EQ(cloud.m_outline, previous);
    // A single vertex and no RecalcExtents: drawing emits no shapes, and a hit on the vertex
    // itself returns 0.
    CRukCloud empty;
    empty.m_points.Add(POINT{5, 5});
    FakeDocument document;
    CapturingDC dc;
    const CDrawDefaults settings;
    empty.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    EXPECT_TRUE(dc.m_shapes.empty());
    EXPECT_EQ(empty.HitTest(&dc, &document, 5, 5), 0);
}

// One parameter set: a printable name and the arc size and ratio to apply.
struct DegenerateCase {
    const char* name;
    double arcSize;
    double arcRatio;
};

// PrintToStringParamName prints the case through this operator, so each instantiation is named by
// its name field.
std::ostream& operator<<(std::ostream& out, const DegenerateCase& c) {
    return out << c.name;
}

class DegenerateCloud : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateCloud, FinishesWithABoundedOutlineMendsEndlessLoops) {
    // A repeated vertex gives a zero chord, which is skipped.
    CRukCloud cloud = CloudOf({{0, 0}, {100000, 0}, {100000, 0}, {100000, 100000}, {0, 100000}});
    // The test only passes if these setters and the checks after them return. Any size or ratio in
    // the list must not loop without end.
    cloud.SetArcSize(GetParam().arcSize);
    cloud.SetArcRatio(GetParam().arcRatio);
    EXPECT_FALSE(cloud.m_outline.empty());
    // At most 10000 arcs per edge, each of at most 74 points.
    EXPECT_LE(cloud.m_outline.size(), 4u * 10000u * 74u);
    FakeDocument document;
    CapturingDC dc;
    // (3, 0) lies on the bottom edge near the first vertex, and it must still hit with the
    // degenerate settings.
    EXPECT_EQ(cloud.HitTest(&dc, &document, 3, 0), 1);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sizes of zero, below one, negative, NaN and infinite, then ratios of zero, negative, NaN and
// huge, each with the other value at its default.
INSTANTIATE_TEST_SUITE_P(Sizes, DegenerateCloud,
                         testing::Values(DegenerateCase{"ArcSizeZero", 0.0, 0.52056705},
                                         DegenerateCase{"ArcSizeBelowOne", 0.4, 0.52056705},
                                         DegenerateCase{"ArcSizeNegative", -50.0, 0.52056705},
                                         DegenerateCase{"ArcSizeNaN", kNaN, 0.52056705},
                                         DegenerateCase{"ArcSizeInfinite",
                                                        std::numeric_limits<double>::infinity(),
                                                        0.52056705},
                                         DegenerateCase{"RatioZero", 4000.0, 0.0},
                                         DegenerateCase{"RatioNegative", 4000.0, -1.0},
                                         DegenerateCase{"RatioNaN", 4000.0, kNaN},
                                         DegenerateCase{"RatioHuge", 4000.0, 1e300}),
                         testing::PrintToStringParamName());

// The arcs were bounded per edge, so a control file's cloud of many long
// edges and a tiny arc size kept millions of outline points. The bound now
// holds for the cloud: about ten thousand arcs of at most 72 steps.
TEST(CRukCloudTest, ManyLongEdgesKeepABoundedOutline) {
    // Twenty vertices alternate x between plus and minus a billion, so each edge is about two
    // billion long. An arc size of 1 would ask for billions of arcs per edge.
    Points zigzag;
    for (LONG i = 0; i < 20; ++i)
        zigzag.push_back(POINT{i % 2 ? 1'000'000'000 : -1'000'000'000, i * 1000});
    CRukCloud cloud;
    for (const POINT& vertex : zigzag)
        cloud.AppendPoint(vertex.x, vertex.y);
    cloud.SetArcSize(1.0);
    cloud.RecalcExtents();
    // 360 / 5 + 2 is 74 points per arc at most. With 20 vertices the limit is 10020 times 74.
    EXPECT_LT(cloud.m_outline.size(), (10000u + zigzag.size()) * (360 / 5 + 2));
    // More than 10000 points shows the outline still carries many arcs rather than falling back to
    // bare edges.
    EXPECT_GT(cloud.m_outline.size(), 10000u);
}

TEST(CRukCloudTest, UsableSizeAndRatioAreClampedNotStored) {
    // Zero and NaN become 1. The second argument sets a floor: 1e9 / 1e5 is 10000 arcs, so 5 is
    // raised to 1e5. A size of 4000 on a 10000 length needs no change.
    EXPECT_EQ(CRukCloud::UsableArcSize(0.0, 100.0), 1.0);
    EXPECT_EQ(CRukCloud::UsableArcSize(kNaN, 100.0), 1.0);
    EXPECT_EQ(CRukCloud::UsableArcSize(5.0, 1e9), 1e5);
    EXPECT_EQ(CRukCloud::UsableArcSize(4000.0, 10000.0), 4000.0);
    // A valid ratio passes through unchanged, zero is raised above zero, and NaN falls back to the
    // default 0.52056705.
    EXPECT_EQ(CRukCloud::UsableArcRatio(0.52056705), 0.52056705);
    EXPECT_GT(CRukCloud::UsableArcRatio(0.0), 0.0);
    EXPECT_EQ(CRukCloud::UsableArcRatio(kNaN), 0.52056705);
    CRukCloud cloud;
    // The clamping applies only where the value is used, so m_arcSize keeps the zero.
    cloud.SetArcSize(0.0);
    EXPECT_EQ(cloud.m_arcSize, 0.0);
}

// ---- Archive bodies

Bytes CloudBody(UINT schema, std::uint16_t fillType, std::uint8_t flag) {
    // Three vertices: (0,0), (9000,0) and (0,9000). Schema 1 and later add a color and a flag byte
    // after the fill color. The two doubles are copied raw in host byte order.
    Bytes body;
    body.Word(3).Long(0).Long(0).Long(9000).Long(0).Long(0).Long(9000).Text("R");
    body.Word(1).Long(1000).Word(35).Long(0x0000FF).Word(fillType).Long(0x00FFFF);
    if (schema >= 1)
        body.Long(0xFF0000).Byte(flag);
    body.Byte(2).Text("m");
    const double size = 2500.0;
    const double ratio = 0.25;
    std::vector<BYTE> doubles(16);
    std::memcpy(doubles.data(), &size, 8);
    std::memcpy(doubles.data() + 8, &ratio, 8);
    body.Append(doubles);
    return body;
}

TEST(CRukCloudTest, SchemaOneRoundTripsAndSchemaZeroSettlesTheFlag) {
    CRukCloud cloud;
    // 2500 and 0.25 come from the trailing doubles, and 2 comes from the byte before "m". Storing
    // the loaded cloud must give back the same bytes.
    LoadBody(cloud, CloudBody(1, 5, 1).Get(), 1);
    EXPECT_EQ(cloud.m_arcSize, 2500.0);
    EXPECT_EQ(cloud.m_arcRatio, 0.25);
    EXPECT_EQ(cloud.m_fillType, 5);
    EXPECT_EQ(cloud.m_transparent, 1);
    EXPECT_EQ(cloud.m_thirdColor, 0xFF0000u);
    EXPECT_EQ(cloud.m_savedFillColor, 0x00FFFFu);
    EXPECT_EQ(cloud.m_childFlag, 2);
    EXPECT_FALSE(cloud.m_outline.empty());
    // The arcs bulge past the vertex at x = 0.
    EXPECT_LT(cloud.m_minX, 0);
    EXPECT_EQ(StoreBody(cloud), CloudBody(1, 5, 1).Get());

    CRukCloud old;
    // Schema 0 has no color or flag bytes, so the flag loads as 0 and the third color as 0xFFFFFF.
    LoadBody(old, CloudBody(0, 5, 0).Get(), 0);
    EXPECT_EQ(old.m_transparent, 0);
    EXPECT_EQ(old.m_thirdColor, 0xFFFFFFu);
    EXPECT_EQ(old.m_arcRatio, 0.25);
    // A class record with schema 2 must throw badSchema. Returning normally fails the test.
    try {
        const std::unique_ptr<CObject> loaded(
            LoadObject(ClassRecord(2, "CRukCloud").Append(CloudBody(1, 5, 1).Get()).Get()));
        FAIL() << "schema 2 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

// Mended: a cloud read with vertices at the edge of the coordinate range
// overflowed adding the radius to an arc's centre. Its outline now stops at
// the edge of the range.
TEST(CRukCloudTest, MendedOutlineAtTheEdgeOfTheRangeSaturates) {
    // Each triangle spans 20000 at either end of the LONG range, so adding a radius to a centre
    // would pass the limit.
    constexpr LONG kHigh = std::numeric_limits<LONG>::max();
    constexpr LONG kLow = std::numeric_limits<LONG>::min();
    for (const Points& corner :
         {Points{{kHigh - 20000, kHigh - 20000}, {kHigh, kHigh - 20000}, {kHigh, kHigh}},
          Points{{kLow + 20000, kLow + 20000}, {kLow, kLow + 20000}, {kLow, kLow}}}) {
        CRukCloud written = CloudOf(corner);
        CRukCloud read;
        // Storing and loading at schema 1 makes the read side build the outline itself.
        LoadBody(read, StoreBody(written), 1);
        ASSERT_FALSE(read.m_outline.empty());
        // The difference is widened to long long so it cannot overflow. The outline must still
        // span the vertices.
        EXPECT_GE(static_cast<long long>(read.m_maxX) - read.m_minX, 20000);
    }
}

// ---- Pixels

TEST(CRukCloudTest, DrawsBulgingArcsOnAnImage) {
    // Each 80-unit edge with arc size 40 gets two arcs, joined at the midpoint.
    CRukCloud cloud = CloudOf({{20, 20}, {100, 20}, {100, 100}, {20, 100}});
    cloud.SetArcSize(40.0);
    cloud.m_color = 0x000000;
    const QImage image = DrawnImage(120, 120, {&cloud});
    // The corners are on the outline; the straight edges between are not.
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
    // (40, 20) lies midway along the first arc of the top edge, where a straight edge would run,
    // so it stays white.
    EXPECT_EQ(image.pixel(40, 20), qRgb(255, 255, 255));
    // Black pixels above the top edge, where y is below 20, show that the arcs bulge outward.
    int outside = 0;
    for (int x = 20; x <= 100; ++x)
        for (int y = 0; y < 20; ++y)
            outside += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(outside, 20);
}

} // namespace
