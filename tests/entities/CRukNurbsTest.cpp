// The NURBS curves: records with their signed weights and knots, the
// refusal of curves that cannot be evaluated, the archive tail, bounded
// sampling and what they draw.
#include "entities/CRukNurbs.h"
#include "entities/CRukCNurbs.h"

#include "entities/EntityKinds.h"
#include "geometry/CurveMath.h"
#include "platform/mfc/CArchiveException.h"
#include "por/PorRecord.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/CapturingDC.h"
#include "tests/entities/DrawnImage.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Points = std::vector<POINT>;
using Values = std::vector<LONG>;
using Doubles = std::vector<double>;

// Default clip, large enough to hold every test curve.
constexpr RECT kClip{0, 0, 1000, 1000};

// Pen, degree and control points are set as fields; the weights and then the knots follow as a
// count and that many longs, each in thousandths of the document unit when the unit is 1000.
PorRecordBuilder NurbsRecord(LONG type, int degree, const Points& control, const Values& weights,
                             const Values& knots) {
    PorRecordBuilder record(type);
    record.Set(PorNurbs::Pen, PorPen{1, 1000, 20, 0x0000FF});
    record.Set(PorNurbs::Degree, degree);
    record.Set(PorNurbs::ControlPoints, control);
    record.AppendLong(static_cast<LONG>(weights.size()));
    record.AppendLongs(weights);
    record.AppendLong(static_cast<LONG>(knots.size()));
    record.AppendLongs(knots);
    record.Set(PorNurbs::Id, "N");
    // A closed curve reads its layer from another field, so the layer goes where the record type
    // expects it.
    record.Set(type == PorCNurbs::Type ? PorCNurbs::Layer : PorNurbs::Layer, "CURVES");
    return record;
}

// Returns CreateFromRecord's result, 1 when a curve was built and 0 when the record was refused;
// unit is the document unit the weights and knots are divided by.
template <class Curve> int Create(Curve& curve, const PorRecordBuilder& record, UINT unit = 1000) {
    FakeDocument document;
    document.m_unit = unit;
    const auto framed = PorRecord::Frame(record.Bytes());
    EXPECT_TRUE(framed.has_value());
    return curve.CreateFromRecord(&*framed, &document, 25);
}

const Points kLine{{0, 0}, {100, 0}};

// With unit 1000, weight 500 becomes 0.5 and knot 12000 becomes 12; m_scale keeps the unit and the
// pen width 20 becomes the line width.
TEST(CRukNurbsTest, RecordGivesDegreeWeightsAndKnotsOverTheUnit) {
    CRukNurbs nurbs;
    ASSERT_EQ(
        Create(nurbs, NurbsRecord(PorNurbs::Type, 1, kLine, {1000, 500}, {0, 0, 12000, 12000})), 1);
    EXPECT_EQ(nurbs.GetKind(), kKindNurbs);
    EXPECT_EQ(nurbs.m_degree, 1);
    EXPECT_EQ(nurbs.m_scale, 1000u);
    EXPECT_EQ(nurbs.m_weights, (Doubles{1.0, 0.5}));
    EXPECT_EQ(nurbs.m_knots, (Doubles{0, 0, 12, 12}));
    EXPECT_EQ(VerticesOf(nurbs), kLine);
    EXPECT_EQ(nurbs.m_layerName, "CURVES");
    EXPECT_EQ(nurbs.m_lineWidth, 20);
}

// Knots are read as signed longs: 0xFFFFFFFF is -1, so over 1000 it comes back as -0.001, and
// -5000 as -5.0.
TEST(CRukNurbsTest, NegativeKnotsComeBackNegativeMendsUnsignedReading) {
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 1, kLine, {1000, 1000},
                                        {-5000, -5000, static_cast<LONG>(0xFFFFFFFF), 2000})),
              1);
    EXPECT_EQ(nurbs.m_knots, (Doubles{-5.0, -5.0, -0.001, 2.0}));
}

// A degree-1 curve over two points is evaluated as its start and its last point only, whatever the
// tolerance; a closed curve over the same kind of span yields a single point.
TEST(CRukNurbsTest, StraightSpanIsItsStartThenTheLastPoint) {
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 1, {{0, 0}, {120, 0}}, {1000, 1000},
                                        {0, 0, 12000, 12000})),
              1);
    EXPECT_EQ(nurbs.EvaluatedPoints(0.25), (std::vector<DPOINT>{{0, 0}, {120, 0}}));
    EXPECT_EQ(nurbs.m_maxX, 120);
    CRukCNurbs closed;
    ASSERT_EQ(Create(closed, NurbsRecord(PorCNurbs::Type, 1, {{0, 0}, {50, 0}}, {1000, 1000},
                                         {0, 0, 5000, 5000})),
              1);
    EXPECT_EQ(closed.EvaluatedPoints(0.25).size(), 1u);
}

// The arch of a real file, knots 0 to 1: its box reaches the top of the
// curve, and on screen it is round, not one straight line.
TEST(CRukNurbsTest, ArchOfOneUnitKnotSpanIsDrawnRoundMendsStraightSplines) {
    // Knots 0..1000 over unit 1000 span 0 to 1. At the middle the cubic's basis weights are 1/8,
    // 3/8, 3/8 and 1/8, so the top is at x 50 and y 100 * 3/4 = 75, the m_maxY checked below.
    CRukNurbs nurbs;
    ASSERT_EQ(
        Create(nurbs, NurbsRecord(PorNurbs::Type, 3, {{0, 0}, {10, 100}, {90, 100}, {100, 0}},
                                  {1000, 1000, 1000, 1000}, {0, 0, 0, 0, 1000, 1000, 1000, 1000})),
        1);
    EXPECT_EQ(nurbs.m_maxY, 75);
    nurbs.m_color = 0;
    nurbs.m_lineWidth = 0;
    const QImage image = DrawnImage(110, 110, {&nurbs});
    // True when any pixel of column x from row fromY to row toY is black.
    const auto blackIn = [&image](int x, int fromY, int toY) {
        for (int y = fromY; y <= toY; ++y)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                return true;
        return false;
    };
    // The top of the arch at (50, 75) and a point on its flank, (13.3, 48).
    EXPECT_EQ(image.pixel(50, 75), qRgb(0, 0, 0));
    // At parameter 0.2 the basis weights are 0.512, 0.384, 0.096 and 0.008, giving the flank point
    // (13.28, 48).
    EXPECT_TRUE(blackIn(13, 47, 49));
    // Nothing on the chord between its ends.
    EXPECT_FALSE(blackIn(50, 0, 70));
}

// Every weight is 0, so the rational sum has no weight to divide by, and the first point evaluated
// comes out at the origin instead of at the first control point (40, 40).
TEST(CRukNurbsTest, AllWeightsZeroGiveTheOrigin) {
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 1, {{40, 40}, {140, 40}}, {0, 0},
                                        {0, 0, 10000, 10000})),
              1);
    const std::vector<DPOINT> points = nurbs.EvaluatedPoints(0.25);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (DPOINT{0, 0}));
}

// All knots 7 leave a span of zero length: the open curve evaluates to one point, and neither
// trace records any shape.
TEST(CRukNurbsTest, EqualKnotsDrawNothing) {
    CRukNurbs open;
    ASSERT_EQ(Create(open, NurbsRecord(PorNurbs::Type, 1, kLine, {1000, 1000}, {7, 7, 7, 7})), 1);
    EXPECT_EQ(open.EvaluatedPoints(0.25).size(), 1u);
    CRukCNurbs closed;
    ASSERT_EQ(Create(closed, NurbsRecord(PorCNurbs::Type, 1, kLine, {1000, 1000}, {7, 7, 7, 7})),
              1);
    const CDrawDefaults settings;
    CapturingDC dc;
    open.TraceA(&dc, 0, 0, 1.0, &settings, kClip, FALSE);
    closed.TraceA(&dc, 0, 0, 1.0, &settings, kClip, FALSE);
    closed.TraceB(&dc, 1000, 1.0, &settings);
    EXPECT_TRUE(dc.m_shapes.empty());
}

// Each case has one field that makes the curve unusable; unit 0 is the document unit the record is
// read over.
struct RefusedCase {
    const char* name;
    int degree;
    Values weights;
    Values knots;
    UINT unit;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name;
}

class RefusedRecord : public testing::TestWithParam<RefusedCase> {};

// Open and closed curves refuse the same records.
TEST_P(RefusedRecord, BuildsNothingMendsUnusableCurves) {
    const RefusedCase& c = GetParam();
    CRukNurbs open;
    EXPECT_EQ(
        Create(open, NurbsRecord(PorNurbs::Type, c.degree, kLine, c.weights, c.knots), c.unit), 0);
    CRukCNurbs closed;
    EXPECT_EQ(
        Create(closed, NurbsRecord(PorCNurbs::Type, c.degree, kLine, c.weights, c.knots), c.unit),
        0);
}

// Two control points at degree 1 need 2 + 1 + 1 = 4 knots, so degree 3 over four knots is too
// high, and two points need two weights.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecord,
    testing::Values(RefusedCase{"ScaleZero", 1, {1000, 1000}, {0, 0, 1000, 1000}, 0},
                    RefusedCase{"WeightMissing", 1, {1000}, {0, 0, 1000, 1000}, 1000},
                    RefusedCase{"NegativeDegree", -1, {1000, 1000}, {0, 0, 1000, 1000}, 1000},
                    RefusedCase{"DegreeBeyondKnots", 3, {1000, 1000}, {0, 0, 1000, 1000}, 1000},
                    RefusedCase{"NoKnots", 1, {1000, 1000}, {}, 1000}),
    testing::PrintToStringParamName());

// Without the weight and knot counts after the control points the record is refused, a closed
// curve refuses an open curve's record type, and a null record is refused.
TEST(CRukNurbsTest, RecordWithoutItsTailOrOfAnotherTypeIsRefused) {
    PorRecordBuilder record(PorNurbs::Type);
    record.Set(PorNurbs::Pen, PorPen{1, 1000, 20, 0});
    record.Set(PorNurbs::Degree, 1);
    record.Set(PorNurbs::ControlPoints, kLine);
    CRukNurbs nurbs;
    EXPECT_EQ(Create(nurbs, record), 0);
    CRukCNurbs closed;
    EXPECT_EQ(Create(closed, NurbsRecord(PorNurbs::Type, 1, kLine, {1, 1}, {0, 0, 1, 1})), 0);
    EXPECT_EQ(closed.CreateFromRecord(nullptr, nullptr, 0), 0);
}

// A point of a curve of degree 1 costs a few operations: the points
// evaluated are the work, bounded however wide the knot span.
TEST(CRukNurbsTest, HugeKnotSpansFinishQuicklyMendsUnboundedSampling) {
    // With unit 1 the knots run from INT32_MIN to INT32_MAX, a span of about 4.29e9, yet the point
    // count stays within 1002.
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs,
                     NurbsRecord(PorNurbs::Type, 1, kLine, {1, 1},
                                 {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}),
                     1),
              1);
    const std::vector<DPOINT> points = nurbs.EvaluatedPoints(0.25);
    EXPECT_LE(points.size(), 1002u);
    EXPECT_EQ(points.front(), (DPOINT{0, 0}));
}

// One curve of 30000 ordered knots and degree 29998 over two control points
// hung the program: one point of it costs some 1.5 x 29998^2 operations and
// the budget allowed at least one. A degree past any drawing's is drawn as
// the control polygon: no point of the curve is evaluated, for the extents
// or the drawing.
TEST(CRukNurbsTest, MendedADegreeNoDrawingUsesIsDrawnAsItsControlPolygon) {
    // 30000 knots spaced 1 apart over unit 1000, so the knot count meets 2 points + 29998 + 1 and
    // the record is accepted.
    Values knots;
    for (LONG i = 0; i < 30000; ++i)
        knots.push_back(i * 1000);
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 29998, kLine, {1000, 1000}, knots)), 1);
    // The control points themselves come back, and the extents, maxX 100 and maxY 0, are taken
    // from them.
    EXPECT_EQ(nurbs.EvaluatedPoints(0.01), (std::vector<DPOINT>{{0, 0}, {100, 0}}));
    EXPECT_EQ(nurbs.m_maxX, 100);
    EXPECT_EQ(nurbs.m_maxY, 0);
}

// A curve of degree 30, the highest sampled, over 3000 knots and a tight
// tolerance: many points, within the work budget of one curve.
TEST(CRukNurbsTest, TheWorkOfACurveOfTheHighestDegreeIsBounded) {
    // 3000 knots over 2969 control points at degree 30 satisfy 2969 + 30 + 1 = 3000; the points
    // zigzag between y 0 and y 100000, so a tight tolerance asks for many points.
    Values knots;
    Points control;
    Values weights;
    for (LONG i = 0; i < 3000; ++i)
        knots.push_back(i * 1000);
    // The loop stops at i = 2968, giving 2969 control points, each with weight 1000.
    for (LONG i = 0; i + 31 < 3000; ++i) {
        control.push_back({i * 100, (i % 2) * 100000});
        weights.push_back(1000);
    }
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 30, control, weights, knots)), 1);
    // A tolerance of 0.0001 pushes the sampling up to the work budget rather than to a fixed point
    // count.
    const std::vector<DPOINT> points = nurbs.EvaluatedPoints(0.0001);
    EXPECT_GT(points.size(), 1000u);
    // Each point evaluated costs its basis functions, some 1.5 x 31^2
    // operations: the points, the last control point aside, stay within
    // the work one curve may cost.
    EXPECT_LE(static_cast<double>(points.size() - 1) * 1.5 * 31 * 31, kNurbsCurveWork);
}

// ---- Archive bodies

Bytes OpenNurbsBody(std::uint32_t scale, std::int32_t knotCount, std::int32_t weightCount) {
    // Word(3) is read as the line type and the Long(0x0000FF) as the saved colour; Long(1) after
    // the empty text is the degree and the next long the scale.
    Bytes body;
    body.Word(2).Long(0).Long(0).Long(100).Long(0).Text("N").Word(3).Long(500).Word(20);
    body.Long(0x0000FF).Byte(0).Text("");
    body.Long(1).Long(static_cast<std::int32_t>(scale)).Long(knotCount);
    // Only the first knotCount knots of the four are written, and none when the count is 0 or
    // negative, so the count and the data can be made to disagree.
    for (std::int32_t knot : {-2000, -2000, 3000, 3000}) {
        if (knotCount-- > 0)
            body.Long(knot);
    }
    // Likewise only the first weightCount of the two weights are written.
    body.Long(weightCount);
    for (std::int32_t weight : {1000, 250}) {
        if (weightCount-- > 0)
            body.Long(weight);
    }
    return body;
}

// Knots -2000 and 3000 over scale 1000 give -2 and 3; storing writes the same words back, so the
// bytes match exactly.
TEST(CRukNurbsTest, BodyRoundTripsNegativeKnotsAsTheirWordsMendsOverflow) {
    CRukNurbs nurbs;
    LoadBody(nurbs, OpenNurbsBody(1000, 4, 2).Get(), 0);
    EXPECT_EQ(nurbs.m_knots, (Doubles{-2, -2, 3, 3}));
    EXPECT_EQ(nurbs.m_weights, (Doubles{1, 0.25}));
    EXPECT_EQ(nurbs.m_degree, 1);
    EXPECT_EQ(nurbs.m_scale, 1000u);
    EXPECT_EQ(nurbs.m_lineType, 3);
    EXPECT_EQ(nurbs.m_savedColor, 0x0000FFu);
    EXPECT_EQ(nurbs.m_maxX, 100);
    EXPECT_EQ(StoreBody(nurbs), OpenNurbsBody(1000, 4, 2).Get());
}

// StoredWord multiplies by the scale, drops the fraction toward zero and wraps into 32 bits: -2 *
// 1000 = -2000 is 0xFFFFF830, 1.9 becomes 1, -1.9 becomes -1 (0xFFFFFFFF), and 5e9 wraps; NaN and
// infinity store 0.
TEST(CRukNurbsTest, StoredWordsWrapModuloTwoToThe32) {
    EXPECT_EQ(CNurbsData::StoredWord(-2.0, 1000), 0xFFFFF830u);
    EXPECT_EQ(CNurbsData::StoredWord(3e6, 1000), 3000000000u);
    EXPECT_EQ(CNurbsData::StoredWord(5e6, 1000), static_cast<UINT>(5000000000ull % 4294967296ull));
    EXPECT_EQ(CNurbsData::StoredWord(0.0019, 1000), 1u);
    EXPECT_EQ(CNurbsData::StoredWord(-0.0019, 1000), 0xFFFFFFFFu);
    EXPECT_EQ(CNurbsData::StoredWord(std::numeric_limits<double>::quiet_NaN(), 1000), 0u);
    EXPECT_EQ(CNurbsData::StoredWord(std::numeric_limits<double>::infinity(), 1000), 0u);
}

// Each case breaks one part of OpenNurbsBody's body: the scale, the weight count, the knot count
// or a negative count.
struct BadBodyCase {
    const char* name;
    std::uint32_t scale;
    std::int32_t knots;
    std::int32_t weights;
};

std::ostream& operator<<(std::ostream& out, const BadBodyCase& c) {
    return out << c.name;
}

class RefusedBody : public testing::TestWithParam<BadBodyCase> {};

// Every bad body must throw CArchiveException with the generic cause; any other exception fails
// the test.
TEST_P(RefusedBody, ThrowsMendsUnusableCurves) {
    const BadBodyCase& c = GetParam();
    CRukNurbs nurbs;
    try {
        LoadBody(nurbs, OpenNurbsBody(c.scale, c.knots, c.weights).Get(), 0);
        FAIL() << "the body was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}

// Two knots are too few for degree 1 over two control points, which need four.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBody,
                         testing::Values(BadBodyCase{"ScaleZero", 0, 4, 2},
                                         BadBodyCase{"WeightMissing", 1000, 4, 1},
                                         BadBodyCase{"KnotsTooFewForTheDegree", 1000, 2, 2},
                                         BadBodyCase{"NegativeCount", 1000, -1, 2}),
                         testing::PrintToStringParamName());

// Five knots for three points at degree 1 (3 + 1 + 1) make a valid closed curve.
TEST(CRukNurbsTest, ClosedBodyCarriesTheFillAndNewerSchemasAreRefused) {
    CRukCNurbs closed;
    ASSERT_EQ(Create(closed, NurbsRecord(PorCNurbs::Type, 1, {{0, 0}, {10, 10}, {20, 0}},
                                         {1000, 1000, 1000}, {0, 0, 10000, 20000, 20000})),
              1);
    // The fill is set after creation so the round trip shows it is stored: the saved fill colour
    // written is read back into m_fillColor.
    closed.m_fillType = 3;
    closed.m_savedFillColor = 0x00FF00;
    // Storing the loaded curve again gives the same bytes.
    const std::vector<BYTE> bytes = StoreBody(closed);
    CRukCNurbs back;
    LoadBody(back, bytes, 0);
    EXPECT_EQ(back.m_fillType, 3);
    EXPECT_EQ(back.m_fillColor, 0x00FF00u);
    EXPECT_EQ(back.m_knots, closed.m_knots);
    EXPECT_EQ(StoreBody(back), bytes);
    // The same body under schema 1 is refused by both classes with badSchema, not read.
    for (const char* name : {"CRukNurbs", "CRukCNurbs"}) {
        try {
            const std::unique_ptr<CObject> loaded(
                LoadObject(ClassRecord(1, name).Append(bytes).Get()));
            FAIL() << name << " schema 1 was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        }
    }
}

// ---- Pixels

TEST(CRukNurbsTest, DrawsItsEvaluatedPolylineOnAnImage) {
    // A horizontal line at y 30 from x 10 to x 50, with knots 0..40 over unit 1000.
    CRukNurbs nurbs;
    ASSERT_EQ(Create(nurbs, NurbsRecord(PorNurbs::Type, 1, {{10, 30}, {50, 30}}, {1000, 1000},
                                        {0, 0, 40000, 40000})),
              1);
    nurbs.m_color = 0;
    const QImage image = DrawnImage(60, 60, {&nurbs});
    EXPECT_EQ(image.pixel(10, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 20), qRgb(255, 255, 255));
}

} // namespace
