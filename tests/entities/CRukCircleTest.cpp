// Circles and arcs: the point rings and arc chains, construction from
// records and by mouse, the archive bodies of every schema, hit tests,
// grips, and what they put on an image.
#include "entities/CRukCircle.h"
#include "entities/CRukArc.h"

#include "entities/CRukEArc.h"
#include "entities/CRukEllipse.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/win/Cursors.h"
#include "por/PorRecord.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"
#include "por/PorWord.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/CapturingDC.h"
#include "tests/entities/DrawnImage.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Points = std::vector<POINT>;

// View clip for the traces and draws below. The CircleRing circles around (1000, 2000) lie partly
// outside it and are still traced in full.
constexpr RECT kClip{0, 0, 1000, 1000};

// A circle made as the mouse makes it: centre, then a point on it.
template <class Shape> Shape Around(int cx, int cy, int radius) {
    Shape shape;
    // The second point sets the radius: AppendPoint stores the four corners of the square of side
    // 2r. For example, (100, 100) with radius 10 gives (90,90), (110,90), (110,110), (90,110).
    shape.SetFirstPoint(cx, cy);
    shape.AppendPoint(cx + radius, cy);
    return shape;
}

CRukArc ArcOf(int cx, int cy, int radius, POINT start, POINT end) {
    CRukArc arc = Around<CRukArc>(cx, cy, radius);
    arc.SetStartPoint(start.x, start.y);
    arc.SetEndPoint(end.x, end.y);
    // Extents are recomputed after both ends are set. The checks below expect them to cover only
    // the chain between the ends, not the whole square.
    arc.RecalcExtents();
    return arc;
}

// Traces at scale 1 with no offset, so the captured points can be compared with drawing
// coordinates.
std::vector<CapturedShape> Traced(CRukEntity& entity) {
    const CDrawDefaults settings;
    CapturingDC dc;
    entity.TraceA(&dc, 0, 0, 1.0, &settings, kClip, FALSE);
    return dc.m_shapes;
}

int Create(CRukEntity& entity, const PorRecordBuilder& record, int defaultWidth = 25) {
    const auto framed = PorRecord::Frame(record.Bytes());
    EXPECT_TRUE(framed.has_value());
    // A record whose pen width is -1 takes defaultWidth instead: CircleRecord with 13 yields
    // m_lineWidth 13. The arc record's width of 35 is kept over the default of 25.
    return entity.CreateFromRecord(&*framed, nullptr, defaultWidth);
}

// ---- Rings and chains

struct RingCase {
    const char* name;
    int radius;
    std::size_t points;
};

std::ostream& operator<<(std::ostream& out, const RingCase& c) {
    return out << c.name;
}

class CircleRing : public testing::TestWithParam<RingCase> {};

// The ring is a closed Polygon. Up to radius 180 it steps 5 degrees, giving 72 points; above that
// it steps 1 degree, giving 360. Index points / 4 is 90 degrees: 18 at five degrees a step, 90 at
// one degree.
TEST_P(CircleRing, HasFiveDegreeStepsUpToRadius180) {
    CRukCircle circle = Around<CRukCircle>(1000, 2000, GetParam().radius);
    const auto shapes = Traced(circle);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].call, "Polygon");
    ASSERT_EQ(shapes[0].points.size(), GetParam().points);
    const int r = GetParam().radius;
    EXPECT_EQ(shapes[0].points[0], (POINT{1000 + r, 2000}));
    // A quarter of the way round: straight up in drawing coordinates.
    EXPECT_EQ(shapes[0].points[GetParam().points / 4], (POINT{1000, 2000 + r}));
}

INSTANTIATE_TEST_SUITE_P(Radii, CircleRing,
                         testing::Values(RingCase{"Radius1", 1, 72}, RingCase{"Radius180", 180, 72},
                                         RingCase{"Radius181", 181, 360},
                                         RingCase{"Radius50000", 50000, 360}),
                         testing::PrintToStringParamName());

// Corners (0,0) to (11,11) give a side of 11. Integer division gives radius 11 / 2 = 5 and centre
// (5, 5).
TEST(CRukCircleTest, RadiusIsHalfTheSideByIntegerDivision) {
    CRukCircle circle;
    for (const POINT& corner : Points{{0, 0}, {11, 0}, {11, 11}, {0, 11}})
        circle.m_points.Add(corner);
    EXPECT_EQ(circle.GetRadius(), 5);
    EXPECT_EQ(circle.GetCircleCenter(), (POINT{5, 5}));
}

TEST(CRukCircleTest, AppendPointAddsFourCornersEachTimeAndTheFirstFourCount) {
    CRukCircle circle = Around<CRukCircle>(100, 100, 10);
    EXPECT_EQ(VerticesOf(circle), (Points{{90, 90}, {110, 90}, {110, 110}, {90, 110}}));
    // SetFirstPoint does not clear the corners, so the next AppendPoint adds four more, for 8 in
    // all. Radius and extents still come from the first four: radius 10, minX 90, maxY 110.
    circle.SetFirstPoint(0, 0);
    EXPECT_EQ(circle.AppendPoint(0, 50), 1);
    EXPECT_EQ(circle.m_points.GetSize(), 8);
    EXPECT_EQ(circle.GetRadius(), 10);
    EXPECT_EQ(circle.m_minX, 90);
    EXPECT_EQ(circle.m_maxY, 110);
}

TEST(CRukCircleTest, RadiusZeroDrawsNothing) {
    CRukCircle circle = Around<CRukCircle>(10, 10, 0);
    EXPECT_TRUE(Traced(circle).empty());
}

// With three corners the radius is 0, but the extents still cover the points given. Tracing, hit
// tests, grips, DrawA, DrawGrips and DrawMoved all put nothing on the context.
TEST(CRukCircleTest, FewerThanFourCornersDrawNothingAndHitNothingMendsMissingVertices) {
    CRukCircle circle;
    circle.m_points.Add(POINT{0, 0});
    circle.m_points.Add(POINT{100, 0});
    circle.m_points.Add(POINT{100, 100});
    circle.m_fillType = 3;
    circle.RecalcExtents();
    EXPECT_EQ(circle.GetRadius(), 0);
    EXPECT_EQ(circle.m_maxX, 100);
    EXPECT_TRUE(Traced(circle).empty());
    FakeDocument document;
    CapturingDC dc;
    EXPECT_EQ(circle.HitTest(&dc, &document, 50, 50), 0);
    int grip = -1;
    EXPECT_EQ(circle.HitGrip(&dc, &document, 50, 0, &grip), 0);
    const CDrawDefaults settings;
    circle.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    circle.DrawGrips(&dc, 0, 0, 1.0, &settings);
    circle.DrawMoved(&document, &dc, 5, 5, &settings);
    EXPECT_TRUE(dc.m_shapes.empty());

    // An arc with only its end set and no ring neither traces nor hits.
    CRukArc arc;
    arc.SetEndPoint(10, 10);
    arc.RecalcExtents();
    EXPECT_TRUE(Traced(arc).empty());
    EXPECT_EQ(arc.HitTest(&dc, &document, 10, 10), 0);
}

// From 0 to 90 degrees at 5-degree steps there are 19 points, 0, 5, ..., 90, and index 9 is 45
// degrees. The extents cover only this quarter, not the square from -100 to 100.
TEST(CRukArcTest, ChainRunsCounterClockwiseFromStartToEnd) {
    CRukArc arc = ArcOf(0, 0, 100, {100, 0}, {0, 100});
    const auto shapes = Traced(arc);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].call, "Polyline");
    // 0 and 90 degrees themselves, and 17 points between at 5-degree steps.
    ASSERT_EQ(shapes[0].points.size(), 19u);
    EXPECT_EQ(shapes[0].points.front(), (POINT{100, 0}));
    EXPECT_EQ(shapes[0].points[9], (POINT{71, 71}));
    EXPECT_EQ(shapes[0].points.back(), (POINT{0, 100}));
    EXPECT_EQ(arc.m_minX, 0);
    EXPECT_EQ(arc.m_minY, 0);
    EXPECT_EQ(arc.m_maxX, 100);
    EXPECT_EQ(arc.m_maxY, 100);
}

TEST(CRukArcTest, SameWholeDegreeGivesTheFullCircle) {
    // Both ends round to 0 degrees.
    CRukArc arc = ArcOf(0, 0, 10000, {10000, 0}, {10000, 50});
    const auto shapes = Traced(arc);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].points.size(), 361u);
    // rnd() truncates toward zero, so the far side lies a unit or two inside.
    const POINT far = arc.CirclePoint(180);
    EXPECT_EQ(shapes[0].points[180], ToViewPoint(far.x, far.y, 0, 0, 1.0));
    EXPECT_LT(shapes[0].points[180].x, -9990);
    EXPECT_EQ(shapes[0].points.back(), (POINT{10000, 50}));
    EXPECT_EQ(arc.m_minX, arc.CirclePoint(180).x);
    EXPECT_EQ(arc.m_minY, arc.CirclePoint(270).y);
}

TEST(CRukArcTest, ChainOfALargeArcTakesOneDegreeStepsButExtentsFive) {
    // The chain runs from 90 to 180 degrees: 91 points at one degree, 19 at five. At radius 1000
    // the trace takes the one-degree chain, while the radius-100 quarter above was traced with 19
    // points.
    CRukArc arc = ArcOf(0, 0, 1000, {0, 1000}, {-1000, 0});
    EXPECT_EQ(arc.Chain(1).size(), 91u);
    EXPECT_EQ(arc.Chain(5).size(), 19u);
    EXPECT_EQ(Traced(arc)[0].points.size(), 91u);
}

TEST(CRukArcTest, ScaleAboutMovesCornersAndEnds) {
    CRukArc arc = ArcOf(100, 100, 50, {150, 100}, {100, 150});
    // Each coordinate moves by its offset from (100, 100) times the factor. Corner x 50 becomes
    // 100 - 50 * 2 = 0, corner y 50 becomes 100 - 50 * 0.5 = 75, start (150, 100) becomes (200,
    // 100), and end (100, 150) becomes (100, 125).
    arc.ScaleAbout(100, 100, 2.0, 0.5);
    EXPECT_EQ(VerticesOf(arc), (Points{{0, 75}, {200, 75}, {200, 125}, {0, 125}}));
    EXPECT_EQ(arc.m_x1, 200);
    EXPECT_EQ(arc.m_y1, 100);
    EXPECT_EQ(arc.m_x2, 100);
    EXPECT_EQ(arc.m_y2, 125);
}

// ---- Records

PorRecordBuilder CircleRecord() {
    // Corners are listed lower-left, upper-left, upper-right, lower-right. The pen's width -1
    // leaves the width to the caller's default, and the fill colour is the by-block value.
    PorRecordBuilder record(PorCircle::Type);
    const Points corners{{0, 0}, {0, 200}, {200, 200}, {200, 0}};
    record.Set(PorCircle::Corners, corners);
    record.Set(PorCircle::Pen, PorPen{2, 500, -1, 0x0000FF});
    record.Set(PorCircle::Fill, PorFill{4, PorByBlockColor});
    record.Set(PorCircle::Transparent, 0);
    record.Set(PorCircle::Id, "2B");
    record.Set(PorCircle::Layer, "HOLES");
    return record;
}

TEST(CRukCircleTest, RecordFillsTheCircle) {
    CRukCircle circle;
    ASSERT_EQ(Create(circle, CircleRecord(), 13), 1);
    EXPECT_EQ(circle.GetKind(), kKindCircle);
    EXPECT_EQ(circle.m_id, "2B");
    EXPECT_EQ(circle.m_layerName, "HOLES");
    EXPECT_EQ(circle.m_sourceLayer, "HOLES");
    EXPECT_EQ(VerticesOf(circle), (Points{{0, 0}, {0, 200}, {200, 200}, {200, 0}}));
    EXPECT_EQ(circle.m_lineType, 2);
    EXPECT_EQ(circle.m_lineTypeScale, 500);
    EXPECT_EQ(circle.m_lineWidth, 13);
    EXPECT_EQ(circle.m_savedColor, 0x0000FFu);
    EXPECT_EQ(circle.m_fillType, 4);
    // The by-block fill colour reads as white, both for the fill and for its saved copy.
    EXPECT_EQ(circle.m_fillColor, 0xFFFFFFu);
    EXPECT_EQ(circle.m_savedFillColor, 0xFFFFFFu);
    EXPECT_EQ(circle.m_transparent, 0);
    EXPECT_EQ(circle.GetRadius(), 100);
    EXPECT_EQ(circle.m_maxY, 200);
}

// Three refusals: an ellipse record, a null record, and a record cut to 40 bytes. The cut record
// has the word at offset 4 rewritten to 40, so framing accepts it while its fields run short. A
// refused record leaves no corners behind.
TEST(CRukCircleTest, ForeignOrShortRecordsAreRefused) {
    CRukCircle circle;
    EXPECT_EQ(Create(circle, PorRecordBuilder(PorEllipse::Type)), 0);
    EXPECT_EQ(circle.CreateFromRecord(nullptr, nullptr, 0), 0);
    const PorRecordBuilder record = CircleRecord();
    std::vector<BYTE> bytes(record.Bytes().begin(), record.Bytes().end());
    bytes.resize(40);
    StorePorWord(bytes.data() + 4, 40);
    const auto framed = PorRecord::Frame(bytes);
    ASSERT_TRUE(framed.has_value());
    EXPECT_EQ(circle.CreateFromRecord(&*framed, nullptr, 0), 0);
    EXPECT_EQ(circle.m_points.GetSize(), 0);
}

// Start (50, 0) and end (-50, 0) run counter-clockwise over the upper half, so minY is 0. The
// by-block pen colour reads as white. A circle refuses the arc record's type.
TEST(CRukArcTest, RecordTakesBothEnds) {
    PorRecordBuilder record(PorArc::Type);
    const Points corners{{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};
    record.Set(PorArc::Corners, corners);
    record.Set(PorArc::Start, POINT{50, 0});
    record.Set(PorArc::End, POINT{-50, 0});
    record.Set(PorArc::Pen, PorPen{1, 1000, 35, PorByBlockColor});
    record.Set(PorArc::Id, "7");
    record.Set(PorArc::Layer, "A");
    CRukArc arc;
    ASSERT_EQ(Create(arc, record), 1);
    EXPECT_EQ(arc.GetKind(), kKindArc);
    EXPECT_EQ(arc.m_x1, 50);
    EXPECT_EQ(arc.m_x2, -50);
    EXPECT_EQ(arc.m_color, 0xFFFFFFu);
    EXPECT_EQ(arc.m_lineWidth, 35);
    // The upper half only.
    EXPECT_EQ(arc.m_minY, 0);
    EXPECT_EQ(arc.m_maxY, 50);
    CRukCircle circle;
    EXPECT_EQ(Create(circle, record), 0);
}

// ---- Archive bodies

struct CircleBodyCase {
    const char* name;
    UINT schema;
    std::uint16_t lineType;
    std::uint16_t fillType;
    // Transparent byte as stored; the expected fields give what loading makes of it.
    std::uint8_t storedTransparent;
    int expectedLineType;
    int expectedScale;
    int expectedFill;
    COLORREF expectedFillColor;
    // The third colour expected after loading. Schemas before 3 store none, and the line colour
    // 0x0000FF is taken instead.
    COLORREF expectedThird;
    int expectedTransparent;
};

std::ostream& operator<<(std::ostream& out, const CircleBodyCase& c) {
    return out << c.name;
}

Bytes CircleBodyBytes(UINT schema, std::uint16_t lineType, std::uint16_t fillType,
                      std::uint8_t transparent, COLORREF fillColor = 0x00FF00,
                      COLORREF third = 0xFF0000, int scale = 350) {
    // Body layout: a corner count of 4 and eight longs for the corners of a square of side 20,
    // then the layer and line type. Schema 1 adds the scale after the line type, followed by width
    // 25 and the line colour. Schema 2 adds fill type and fill colour, and schema 3 adds the third
    // colour and the transparent byte. A child flag of 2 and the tag end the body.
    Bytes body;
    body.Word(4).Long(0).Long(0).Long(20).Long(0).Long(20).Long(20).Long(0).Long(20);
    body.Text("C").Word(lineType);
    if (schema >= 1)
        body.Long(scale);
    body.Word(25).Long(0x0000FF);
    if (schema >= 2)
        body.Word(fillType).Long(static_cast<std::int32_t>(fillColor));
    if (schema >= 3)
        body.Long(static_cast<std::int32_t>(third)).Byte(transparent);
    body.Byte(2).Text("t");
    return body;
}

class CircleBody : public testing::TestWithParam<CircleBodyCase> {};

TEST_P(CircleBody, LoadsEverySchemaAndStoresSchemaThree) {
    const CircleBodyCase& c = GetParam();
    CRukCircle circle;
    LoadBody(circle, CircleBodyBytes(c.schema, c.lineType, c.fillType, c.storedTransparent).Get(),
             c.schema);
    EXPECT_EQ(circle.GetRadius(), 10);
    EXPECT_EQ(circle.m_layerName, "C");
    EXPECT_EQ(circle.m_lineType, c.expectedLineType);
    EXPECT_EQ(circle.m_lineTypeScale, c.expectedScale);
    EXPECT_EQ(circle.m_lineWidth, 25);
    EXPECT_EQ(circle.m_color, 0x0000FFu);
    EXPECT_EQ(circle.m_savedColor, 0x0000FFu);
    EXPECT_EQ(circle.m_fillType, c.expectedFill);
    EXPECT_EQ(circle.m_fillColor, c.expectedFillColor);
    EXPECT_EQ(circle.m_savedFillColor, c.expectedFillColor);
    EXPECT_EQ(circle.m_thirdColor, c.expectedThird);
    EXPECT_EQ(circle.m_transparent, c.expectedTransparent);
    EXPECT_EQ(circle.m_childFlag, 2);
    EXPECT_EQ(circle.m_tag, "t");
    EXPECT_EQ(circle.m_maxX, 20);
    // Stores go back out in the schema 3 layout, built from the values read. An older body
    // therefore returns with its defaults written out in full.
    EXPECT_EQ(StoreBody(circle),
              CircleBodyBytes(3, static_cast<std::uint16_t>(c.expectedLineType),
                              static_cast<std::uint16_t>(c.expectedFill),
                              static_cast<std::uint8_t>(c.expectedTransparent), c.expectedFillColor,
                              c.expectedThird, c.expectedScale)
                  .Get());
}

// Schema 3 forces transparency from the fill: opaque fill 3 gives 0 and no fill gives 1, even
// against the stored byte, while hatch 4 keeps it. A stored line type 0 reads as 1 before schema
// 3. Without a fill the fill colour is white; without a scale it is 1000.
INSTANTIATE_TEST_SUITE_P(
    Schemas, CircleBody,
    testing::Values(
        CircleBodyCase{"Schema3HatchKeepsItsFlag", 3, 0, 4, 1, 0, 350, 4, 0x00FF00, 0xFF0000, 1},
        CircleBodyCase{"Schema3OpaqueFillIsNeverTransparent", 3, 1, 3, 1, 1, 350, 3, 0x00FF00,
                       0xFF0000, 0},
        CircleBodyCase{"Schema3NoFillIsTransparent", 3, 1, 0, 0, 1, 350, 0, 0x00FF00, 0xFF0000, 1},
        CircleBodyCase{"Schema2HatchTakesTheColourAsThird", 2, 1, 4, 0, 1, 350, 4, 0x00FF00,
                       0x0000FF, 0},
        CircleBodyCase{"Schema1HasNoFill", 1, 0, 0, 0, 1, 350, 0, 0xFFFFFF, 0x0000FF, 1},
        CircleBodyCase{"Schema0HasNoScale", 0, 0, 0, 0, 1, 1000, 0, 0xFFFFFF, 0x0000FF, 1}),
    testing::PrintToStringParamName());

TEST(CRukArcTest, BodiesOfEverySchemaAndTheStoredOne) {
    // Arc body: the same corner block, then start (20, 10) and end (0, 10) as longs, the layer and
    // line type. Schema 1 onwards adds the scale, followed by width, colour, child flag 1 and tag.
    const auto body = [](UINT schema, std::uint16_t lineType) {
        Bytes bytes;
        bytes.Word(4).Long(0).Long(0).Long(20).Long(0).Long(20).Long(20).Long(0).Long(20);
        bytes.Long(20).Long(10).Long(0).Long(10).Text("A").Word(lineType);
        if (schema >= 1)
            bytes.Long(schema >= 1 ? 700 : 1000);
        bytes.Word(5).Long(0x123456).Byte(1).Text("g");
        return bytes;
    };
    for (UINT schema = 0; schema <= 2; ++schema) {
        SCOPED_TRACE(schema);
        CRukArc arc;
        LoadBody(arc, body(schema, 0).Get(), schema);
        EXPECT_EQ(arc.m_x1, 20);
        EXPECT_EQ(arc.m_y2, 10);
        // A stored line type 0 reads as 1 in schemas 0 and 1 and stays 0 in schema 2.
        EXPECT_EQ(arc.m_lineType, schema == 2 ? 0 : 1);
        EXPECT_EQ(arc.m_lineTypeScale, schema == 0 ? 1000 : 700);
        EXPECT_EQ(arc.m_savedColor, 0x123456u);
        EXPECT_EQ(arc.m_childFlag, 1);
        EXPECT_EQ(arc.m_maxY, 20);
        // The stored arc body always carries the scale, using what was read: 1000 for schema 0.
        Bytes stored;
        stored.Word(4).Long(0).Long(0).Long(20).Long(0).Long(20).Long(20).Long(0).Long(20);
        stored.Long(20).Long(10).Long(0).Long(10).Text("A");
        stored.Word(static_cast<std::uint16_t>(arc.m_lineType)).Long(arc.m_lineTypeScale);
        stored.Word(5).Long(0x123456).Byte(1).Text("g");
        EXPECT_EQ(StoreBody(arc), stored.Get());
    }
}

// ---- Hit tests, grips and cursors

TEST(CRukCircleTest, FilledCircleIsHitInsideOutlineOnlyNearTheRing) {
    CRukCircle circle = Around<CRukCircle>(500, 500, 200);
    FakeDocument document;
    CapturingDC dc;
    // Radius 200 about (500, 500): the ring point (700, 500) hits. The centre hits only once fill
    // type 3 is set, and (900, 900) outside the ring never does.
    EXPECT_EQ(circle.HitTest(&dc, &document, 700, 500), 1);
    EXPECT_EQ(circle.HitTest(&dc, &document, 500, 500), 0);
    circle.m_fillType = 3;
    EXPECT_EQ(circle.HitTest(&dc, &document, 500, 500), 1);
    EXPECT_EQ(circle.HitTest(&dc, &document, 900, 900), 0);
}

TEST(CRukArcTest, IsHitOnItsChainOnly) {
    // From (700, 500) to (300, 500) counter-clockwise, the chain passes through the larger y. So
    // (500, 700) hits and (500, 300) does not.
    CRukArc arc = ArcOf(500, 500, 200, {700, 500}, {300, 500});
    FakeDocument document;
    CapturingDC dc;
    EXPECT_EQ(arc.HitTest(&dc, &document, 500, 700), 1);
    EXPECT_EQ(arc.HitTest(&dc, &document, 500, 300), 0);
}

TEST(CRukCircleTest, GripsSitMidSideAndChooseTheirCursors) {
    CRukCircle circle = Around<CRukCircle>(500, 500, 200);
    FakeDocument document;
    CapturingDC dc;
    int grip = -1;
    // Grips sit at the mid-sides of the square: the right one, (700, 500), is grip 1, and the one
    // at (500, 300) is grip 0. The centre is no grip.
    ASSERT_EQ(circle.HitGrip(&dc, &document, 700, 500, &grip), 1);
    EXPECT_EQ(grip, 1);
    ASSERT_EQ(circle.HitGrip(&dc, &document, 500, 300, &grip), 1);
    EXPECT_EQ(grip, 0);
    EXPECT_EQ(circle.HitGrip(&dc, &document, 500, 500, &grip), 0);

    // Grip 1 takes the west-east sizing cursor; grips 2 and 4 take the north-south one.
    circle.SetGripCursor(1);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_SIZEWE));
    circle.SetGripCursor(2);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_SIZENS));
    circle.SetGripCursor(4);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_SIZENS));

    const CDrawDefaults settings;
    CRecordingDC boxes;
    circle.DrawGrips(&boxes, 0, 0, 1.0, &settings);
    const auto& calls = boxes.Calls();
    // At scale 1 each grip box spans 10 units about its mid-side point.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Rectangle(695,495,705,505)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Rectangle(495,295,505,305)"), calls.end());
}

// ---- Pixels

COLORREF At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    // Repacks a pixel with the RGB macro so it compares with COLORREF values such as the shapes'
    // colours.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

TEST(CRukCircleTest, DrawsItsRingAndFillOnAnImage) {
    // The ring of radius 30 about (40, 40) marks x 70 and y 70, but the left side lands at 11.
    // Without a fill the middle stays white. The arc from (50, 40) to (30, 40) paints only its
    // lower-y-larger half, (40, 50).
    CRukCircle circle = Around<CRukCircle>(40, 40, 30);
    circle.m_color = 0x0000FF;
    circle.m_savedColor = 0x0000FF;
    CRukArc arc = ArcOf(40, 40, 10, {50, 40}, {30, 40});
    arc.m_color = 0xFF0000;
    const QImage image = DrawnImage(80, 80, {&circle, &arc});
    EXPECT_EQ(At(image, 70, 40), 0x0000FFu);
    // rnd() truncates toward zero: the left side is a pixel inside.
    EXPECT_EQ(At(image, 11, 40), 0x0000FFu);
    EXPECT_EQ(At(image, 40, 70), 0x0000FFu);
    EXPECT_EQ(At(image, 40, 40), 0xFFFFFFu);
    // The arc's half on the larger y only.
    EXPECT_EQ(At(image, 40, 50), 0xFF0000u);
    EXPECT_EQ(At(image, 40, 30), 0xFFFFFFu);
}

// A context that draws every figure, as one that cannot tell which leave
// the device alone.
class DrawingEveryFigure : public CImageDC {
public:
    using CImageDC::CImageDC;

protected:
    // Returning false makes the context draw every figure. Images from this context and a plain
    // one must then match pixel for pixel.
    bool IgnoresEmptySegments(bool) override { return false; }
};

// Rings and arcs from under a pixel to the whole image across, at many
// offsets to the pixel edges, arcs from every quarter to every other,
// painted at view scales that shrink and grow them. With more than one view
// unit to a pixel, the context maps view units to pixels as the view does,
// so that many view points share a pixel.
QImage Conics(double scale, bool everyFigure, int unitsPerPixel = 1) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    FakeDocument document;
    CDrawDefaults settings;
    settings.m_bkColor = 0xFFFFFF;
    std::unique_ptr<CImageDC> dc = everyFigure ? std::make_unique<DrawingEveryFigure>(image)
                                               : std::make_unique<CImageDC>(image);
    // Window extent 240 * u over a viewport of 240 maps u view units to each pixel; the clip below
    // is given in view units to match.
    if (unitsPerPixel > 1) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(240 * unitsPerPixel, 240 * unitsPerPixel);
        dc->SetViewportExt(240, 240);
    }
    const RECT viewClip{0, 0, 240 * unitsPerPixel, 240 * unitsPerPixel};
    // Point at the given whole degrees on the circle, each coordinate rounded by lround.
    const auto on = [](int cx, int cy, int radius, int degrees) {
        const double angle = degrees * kDegToRad;
        return POINT{cx + static_cast<LONG>(std::lround(radius * std::cos(angle))),
                     cy + static_cast<LONG>(std::lround(radius * std::sin(angle)))};
    };
    for (int i = 0; i < 300; ++i) {
        // Centres step 29 units on a 20-wide grid, with i % 7 and i % 5 shifting them off the
        // pixel edges.
        const int cx = 7 + (i % 20) * 29 + i % 7;
        const int cy = 7 + (i / 20) * 29 + i % 5;
        if (i % 3 == 0) {
            // Every third shape is an arc, with ends at i * 53 and i * 97 degrees, so the ends
            // fall in every pair of quarters.
            const int radius = 5 + i * 37 % 300;
            CRukArc arc =
                ArcOf(cx, cy, radius, on(cx, cy, radius, i * 53), on(cx, cy, radius, i * 97));
            arc.DrawA(&document, dc.get(), 0, 0, scale, 1.0, &settings, FALSE, viewClip);
        } else {
            // Among circles, every fourth index is large (radius 150 + 3i); the rest range from 1
            // to 13 units.
            const int radius = i % 4 == 0 ? 150 + i * 3 : 1 + i % 13;
            CRukCircle circle = Around<CRukCircle>(cx, cy, radius);
            circle.DrawA(&document, dc.get(), 0, 0, scale, 1.0, &settings, FALSE, viewClip);
        }
    }
    // Short arcs across each quarter's turn, where a column or row is met
    // only for some degrees.
    for (int i = 0; i < 800; ++i) {
        const int cx = 11 + (i % 40) * 31 + i % 9;
        const int cy = 13 + (i / 40) * 43 + i % 11;
        const int radius = 20 + i * 13 % 90;
        // turn is 0, 90, 180 or 270 degrees, and the arc reaches 10 to 39 degrees before it and 10
        // to 49 after.
        const int turn = i % 4 * 90;
        CRukArc arc = ArcOf(cx, cy, radius, on(cx, cy, radius, turn - 10 - i % 30),
                            on(cx, cy, radius, turn + 10 + i % 40));
        arc.DrawA(&document, dc.get(), 0, 0, scale, 1.0, &settings, FALSE, viewClip);
    }
    return image;
}

// Shortening figures must change no pixel at any scale. The blank check keeps two empty images
// from passing.
TEST(CRukCircleTest, RingsAndArcsPaintAsEveryPointOfTheirOutline) {
    for (const double scale : {0.05, 0.1, 0.3, 0.5, 1.0, 2.5}) {
        SCOPED_TRACE(scale);
        const QImage shortened = Conics(scale, false);
        EXPECT_EQ(shortened, Conics(scale, true));
        QImage blank(shortened.size(), shortened.format());
        blank.fill(Qt::white);
        EXPECT_NE(shortened, blank);
    }
}

TEST(CRukCircleTest, RingsAndArcsUnderAViewMappingPaintAsEveryPointOfTheirOutline) {
    for (const int unitsPerPixel : {3, 10, 37}) {
        for (const double scale : {0.5, 2.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << unitsPerPixel << " units a pixel, scale " << scale);
            const QImage shortened = Conics(scale, false, unitsPerPixel);
            EXPECT_EQ(shortened, Conics(scale, true, unitsPerPixel));
            QImage blank(shortened.size(), shortened.format());
            blank.fill(Qt::white);
            EXPECT_NE(shortened, blank);
        }
    }
}

// ---- Boxes a placement stretched

// A block's circle and its upper half arc about the block origin, placed as
// an insert places them: each corner and end scaled, turned and moved, and
// truncated to whole units. Drawn at 0.01 view units a unit.
constexpr double kBlockRadius = 5000;
// At kViewScale a block radius of 5000 scaled by 2 spans 10000 * 0.01 = 100 view units on each
// side of the insert point.
constexpr POINT kInsertAt{20000, 15000};
constexpr double kViewScale = 0.01;

// The corners of the block's square.
enum BlockCorner { LowerLeft, LowerRight, UpperRight, UpperLeft };
using BlockCorners = std::array<BlockCorner, 4>;

// How a circle record and an arc record list the corners of their square.
constexpr BlockCorners kCircleRecordOrder{LowerLeft, UpperLeft, UpperRight, LowerRight};
// Arc records list the corners starting from the upper left, which differs from circle records.
constexpr BlockCorners kArcRecordOrder{UpperLeft, LowerLeft, LowerRight, UpperRight};

// One insert placement: per-axis scales, a turn in degrees, and the order in which an ellipse
// record would list the same box.
struct Placement {
    const char* name;
    double sx;
    double sy;
    double degrees;
    // The same box as an ellipse record lists it: its longer side first,
    // counter-clockwise on the drawing.
    BlockCorners ellipseOrder;
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.name;
}

// Scales, then turns about the block origin, then moves to kInsertAt, truncating each coordinate.
// For example, Wide maps (5000, 5000) to (10000, 2500) + (20000, 15000) = (30000, 17500).
POINT Placed(const Placement& p, double x, double y) {
    const double angle = p.degrees * kDegToRad;
    const double px = x * p.sx;
    const double py = y * p.sy;
    return POINT{TruncInt(px * std::cos(angle) - py * std::sin(angle) + kInsertAt.x),
                 TruncInt(px * std::sin(angle) + py * std::cos(angle) + kInsertAt.y)};
}

POINT Placed(const Placement& p, BlockCorner corner) {
    const bool right = corner == LowerRight || corner == UpperRight;
    const bool upper = corner == UpperLeft || corner == UpperRight;
    return Placed(p, right ? kBlockRadius : -kBlockRadius, upper ? kBlockRadius : -kBlockRadius);
}

// The placed corners in the given order, so one box yields the corner list of a circle, arc or
// ellipse record.
Points PlacedBox(const Placement& p, const BlockCorners& order) {
    Points corners;
    for (const BlockCorner corner : order)
        corners.push_back(Placed(p, corner));
    return corners;
}

// Exactly one negative scale mirrors the block; MirroredTurned30 has sx -2.
bool Mirrors(const Placement& p) {
    return (p.sx < 0) != (p.sy < 0);
}

// Unfilled and transparent, with a one-unit blue pen, so only the outline reaches any output.
PorRecordBuilder ConicRecord(LONG type, const Points& corners) {
    PorRecordBuilder record(type);
    record.Set(PorConic::Corners, corners);
    record.Set(PorConic::Pen, PorPen{1, 1000, 0, 0x0000FF});
    record.Set(PorConic::Fill, PorFill{0, 0});
    record.Set(PorConic::Transparent, 1);
    record.Set(PorConic::Layer, "0");
    return record;
}

// The upper half from 0 to 180 degrees in the block; a mirroring insert
// swaps the ends so that the arc still runs counter-clockwise.
PorRecordBuilder ArcRecord(LONG type, const Placement& p, const Points& corners) {
    POINT start = Placed(p, kBlockRadius, 0);
    POINT end = Placed(p, -kBlockRadius, 0);
    if (Mirrors(p))
        std::swap(start, end);
    PorRecordBuilder record(type);
    record.Set(PorArcBase::Corners, corners);
    record.Set(PorArcBase::Start, start);
    record.Set(PorArcBase::End, end);
    record.Set(PorArcBase::Pen, PorPen{1, 1000, 0, 0xFF0000});
    record.Set(PorArcBase::Layer, "0");
    return record;
}

// What a shape puts on the screen, and the figures it puts into a metafile
// (image export and the clipboard) and on a printer: an arc sets up its pen
// alone, an elliptic arc as the closed shapes do.
struct Output {
    QImage screen;
    std::vector<std::string> metafile;
    std::vector<std::string> printer;
};

// Keeps only calls starting with "Poly", so pen and brush set-up calls may differ while the drawn
// figures must match.
std::vector<std::string> Figures(const std::vector<std::string>& calls) {
    std::vector<std::string> figures;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(figures),
                 [](const std::string& call) { return call.starts_with("Poly"); });
    return figures;
}

// One entity drawn three ways: onto a 400 by 300 image at kViewScale, into a metafile context, and
// through DrawB onto a recording context set to print. The last two keep only their figures.
Output OutputOf(CRukEntity& entity) {
    FakeDocument document;
    CDrawDefaults settings;
    settings.m_bkColor = 0xFFFFFF;
    const RECT clip{0, 0, 400, 300};
    Output output{QImage(400, 300, QImage::Format_RGB32), {}, {}};
    output.screen.fill(Qt::white);
    CImageDC screen(output.screen);
    entity.DrawA(&document, &screen, 0, 0, kViewScale, 1.0, &settings, FALSE, clip);
    CMetaFileDC metafile;
    entity.DrawA(&document, &metafile, 0, 0, kViewScale, 1.0, &settings, FALSE, clip);
    output.metafile = Figures(metafile.Calls());
    CRecordingDC printer;
    printer.m_bPrinting = TRUE;
    entity.DrawB(&document, &printer, 1000, 1.0, 1.0, &settings, FALSE);
    output.printer = Figures(printer.Calls());
    return output;
}

// A point that far from the vertex towards the centre: inside the band
// about the outline, not on its edge.
POINT Inward(POINT vertex, int distance) {
    // Moves the vertex the given distance toward the insert point, which is the centre of every
    // placed shape, and rounds the result.
    const double dx = static_cast<double>(kInsertAt.x) - vertex.x;
    const double dy = static_cast<double>(kInsertAt.y) - vertex.y;
    const double length = std::hypot(dx, dy);
    return POINT{RndInt(vertex.x + dx * distance / length),
                 RndInt(vertex.y + dy * distance / length)};
}

void ExpectSameOutput(CRukEntity& shape, CRukEntity& ellipse) {
    const Output drawn = OutputOf(shape);
    const Output expected = OutputOf(ellipse);
    QImage blank(drawn.screen.size(), drawn.screen.format());
    blank.fill(Qt::white);
    // The ellipse's own image must show something, or equal images would prove nothing.
    EXPECT_TRUE(expected.screen != blank);
    EXPECT_TRUE(drawn.screen == expected.screen) << "the screen differs from the ellipse's";
    EXPECT_EQ(drawn.metafile, expected.metafile);
    EXPECT_EQ(drawn.printer, expected.printer);
}

class StretchedBox : public testing::TestWithParam<Placement> {
protected:
    void SetUp() override {
        // All four shapes come from the same placed corners. Circle and ellipse differ only in how
        // their records list them, and likewise arc and elliptic arc.
        const Placement& p = GetParam();
        const Points ellipseBox = PlacedBox(p, p.ellipseOrder);
        ASSERT_EQ(Create(m_circle, ConicRecord(PorCircle::Type, PlacedBox(p, kCircleRecordOrder))),
                  1);
        ASSERT_EQ(Create(m_ellipse, ConicRecord(PorEllipse::Type, ellipseBox)), 1);
        ASSERT_EQ(Create(m_arc, ArcRecord(PorArc::Type, p, PlacedBox(p, kArcRecordOrder))), 1);
        ASSERT_EQ(Create(m_earc, ArcRecord(PorEArc::Type, p, ellipseBox)), 1);
    }

    CRukCircle m_circle;
    CRukEllipse m_ellipse;
    CRukArc m_arc;
    CRukEArc m_earc;
};

TEST_P(StretchedBox, DrawsTheEllipseOfTheBoxEverywhere_Mended) {
    {
        SCOPED_TRACE("circle");
        ExpectSameOutput(m_circle, m_ellipse);
    }
    SCOPED_TRACE("arc");
    ExpectSameOutput(m_arc, m_earc);
}

TEST_P(StretchedBox, ExtentsHitsAndGripsFollowTheEllipse_Mended) {
    const auto extents = [](const CRukEntity& e) {
        return std::array<LONG, 4>{e.m_minX, e.m_minY, e.m_maxX, e.m_maxY};
    };
    // A circle or arc on a stretched box must span what the ellipse or elliptic arc does.
    EXPECT_EQ(extents(m_circle), extents(m_ellipse));
    EXPECT_EQ(extents(m_arc), extents(m_earc));

    const Placement& p = GetParam();
    FakeDocument document;
    CapturingDC dc;
    // The ends of both axes lie on the ring; the block's top on the arc,
    // its bottom not.
    for (const POINT vertex : {Placed(p, kBlockRadius, 0), Placed(p, 0, kBlockRadius),
                               Placed(p, -kBlockRadius, 0), Placed(p, 0, -kBlockRadius)}) {
        // Ten units inward from each axis end lies within the band about the outline, so each must
        // hit.
        const POINT near = Inward(vertex, 10);
        EXPECT_EQ(m_circle.HitTest(&dc, &document, near.x, near.y), 1)
            << testing::PrintToString(vertex);
    }
    // The unfilled circle's centre is not hit.
    EXPECT_EQ(m_circle.HitTest(&dc, &document, kInsertAt.x, kInsertAt.y), 0);
    const POINT top = Placed(p, 0, kBlockRadius);
    const POINT bottom = Placed(p, 0, -kBlockRadius);
    EXPECT_EQ(m_arc.HitTest(&dc, &document, top.x, top.y), 1);
    EXPECT_EQ(m_arc.HitTest(&dc, &document, bottom.x, bottom.y), 0);

    // Each grip sits on the ring it moves.
    const CDrawDefaults settings;
    CRecordingDC boxes;
    m_circle.DrawGrips(&boxes, 0, 0, 1.0, &settings);
    for (const std::string& call : boxes.Calls()) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Only grip rectangles are parsed; other recorded calls are skipped.
        if (std::sscanf(call.c_str(), "Rectangle(%d,%d,%d,%d)", &left, &top, &right, &bottom) != 4)
            continue;
        // The box centre, 10 units inward, must hit the ring, so each grip sits on the stretched
        // outline, not on the unstretched circle.
        const POINT near = Inward(POINT{(left + right) / 2, (top + bottom) / 2}, 10);
        EXPECT_EQ(m_circle.HitTest(&dc, &document, near.x, near.y), 1) << call;
    }
}

// The ellipse order starts along the longer side. For Wide and its turns that is lower-left to
// lower-right; for Tall it is upper-left to lower-left. The mirror reverses the turning sense, so
// the order goes upper-left to upper-right.
INSTANTIATE_TEST_SUITE_P(
    Placements, StretchedBox,
    testing::Values(
        Placement{"Wide", 2.0, 0.5, 0, {LowerLeft, LowerRight, UpperRight, UpperLeft}},
        Placement{"WideTurned30", 2.0, 0.5, 30, {LowerLeft, LowerRight, UpperRight, UpperLeft}},
        Placement{"WideTurned90", 2.0, 0.5, 90, {LowerLeft, LowerRight, UpperRight, UpperLeft}},
        Placement{"TallTurned30", 0.5, 2.0, 30, {UpperLeft, LowerLeft, LowerRight, UpperRight}},
        Placement{
            "MirroredTurned30", -2.0, 0.5, 30, {UpperLeft, UpperRight, LowerRight, LowerLeft}}),
    testing::PrintToStringParamName());

TEST(CRukCircleTest, SquareThatTurningTruncatedKeepsItsRing) {
    // A circle of radius 5000 placed at (1000, -2000) turned 30 degrees:
    // truncation toward zero leaves sides of 10000 and 9999 units.
    CRukCircle circle;
    ASSERT_EQ(
        Create(circle, ConicRecord(PorCircle::Type,
                                   {{-830, -8830}, {-5830, -169}, {2830, 4830}, {7830, -3830}})),
        1);
    const Points corners = VerticesOf(circle);
    // Checks the premise: the truncated sides differ, 10000 against 9999.
    ASSERT_NE(GetDistance(corners[0], corners[1]), GetDistance(corners[0], corners[3]));
    const auto shapes = Traced(circle);
    ASSERT_EQ(shapes.size(), 1u);
    const int radius = circle.GetRadius();
    ASSERT_EQ(shapes[0].points.size(), 360u);
    // Each of the 360 traced points must be the ring point at that degree about GetCircleCenter
    // with GetRadius, despite the unequal sides.
    for (int degrees = 0; degrees < 360; ++degrees) {
        const POINT ring = CRukCircle::RingPoint(circle.GetCircleCenter(), radius, degrees);
        ASSERT_EQ(shapes[0].points[static_cast<std::size_t>(degrees)],
                  ToViewPoint(ring.x, ring.y, 0, 0, 1.0))
            << degrees;
    }
    // The extents come from the given corners: leftmost x -5830, highest y 4830.
    EXPECT_EQ(circle.m_minX, -5830);
    EXPECT_EQ(circle.m_maxY, 4830);
}

} // namespace
